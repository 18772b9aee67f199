// Reads an accessible object as a screen reader does: child ids as VARIANTs, each property
// as an optional that is empty when the call fails.
#pragma once

#include "common/WinHandle.h"

#include <oleacc.h>

#include <optional>
#include <string>

namespace TestSupport {

// The object oleacc gets for a window, here or in another process; null on failure.
Win::com_ptr<IAccessible> AccessibleOf(HWND Wnd, LONG ObjectId);

VARIANT ChildId(long Id);

std::optional<std::wstring> ReadName(IAccessible* Object, long Child);
std::optional<std::wstring> ReadShortcut(IAccessible* Object, long Child);
std::optional<std::wstring> ReadValue(IAccessible* Object, long Child);
std::optional<std::wstring> ReadDefaultAction(IAccessible* Object, long Child);
std::optional<long> ReadRole(IAccessible* Object, long Child);
std::optional<long> ReadState(IAccessible* Object, long Child);
std::optional<long> ReadChildCount(IAccessible* Object);
// On the screen, as a RECT.
std::optional<RECT> ReadLocation(IAccessible* Object, long Child);
// The child id at a screen point: CHILDID_SELF for the object itself, empty outside it.
std::optional<long> HitTest(IAccessible* Object, POINT ScreenPoint);

}  // namespace TestSupport
