// What the bar says of the keys of Ctrl+Win+Alt+number that another program holds.
#pragma once

#include "desktops/DesktopKeys.h"

#include <string>

// The option's entry, naming the keys taken: "... (2 and 5 are used by another program)".
std::wstring DesktopKeysItemText(const TTakenKeys& Taken);
// The message when some are taken; "" when none is.
std::wstring DesktopKeysTakenText(const TTakenKeys& Taken);
