#include "desktops/ModifierWait.h"

#include <initializer_list>

bool HotKeyModifiersDown() noexcept {
  for (const int Key : {VK_CONTROL, VK_LWIN, VK_RWIN, VK_MENU})
    if (GetAsyncKeyState(Key) < 0) return true;
  return false;
}
