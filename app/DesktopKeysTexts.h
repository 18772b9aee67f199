// What the bar says of the keys of Ctrl+Win+Alt+number that another program holds.
#pragma once

#include "desktops/DesktopKeys.h"

#include <string>

// Text followed by the keys taken, as in "... (2 and 5 are used by another program)"; "" when
// none is taken.
std::wstring TakenKeysText(const wchar_t* Text, const TTakenKeys& Taken);
