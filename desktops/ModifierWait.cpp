#include "desktops/ModifierWait.h"

bool HotKeyModifiersDown() noexcept {
  return GetAsyncKeyState(VK_CONTROL) < 0 || GetAsyncKeyState(VK_LWIN) < 0 || GetAsyncKeyState(VK_RWIN) < 0 ||
         GetAsyncKeyState(VK_MENU) < 0;
}
