// What the bar says of its keys for the desktops: the set of modifiers in use and the keys of it
// that another program holds.
#pragma once

#include "desktops/DesktopKeys.h"

#include <string>

// The keys' entry in the menu for the set in use (MOD_... bits), with the keys taken named after
// it: "Go to a desktop with Win+Alt+Shift+nu&mber (2 is used by another program)".
std::wstring DesktopKeysEntryText(UINT Modifiers, const TTakenKeys& Taken);
// The message that names the keys taken of the set in use; "" when none is taken.
std::wstring TakenKeysMessageText(UINT Modifiers, const TTakenKeys& Taken);
// Text followed by the keys taken, as in "... (2 and 5 are used by another program)"; "" when
// none is taken.
std::wstring TakenKeysText(const wchar_t* Text, const TTakenKeys& Taken);
