// Where the keyboard goes around the bar: back to the window that had it after a hover that only
// passed over the bar, and on to the window in front once a switch has landed.
#pragma once

#include <windows.h>

class TKeyboardHandOff {
 public:
  explicit TKeyboardHandOff(HWND Bar) noexcept : FBar(Bar) {}

  // The pointer moves over a button: the bar comes to the front, so that a click lands on an
  // active window, and notes the window it took the foreground from.
  void Hovered();
  // The pointer left the bar: a hover that only passed over it gives the keyboard back.
  void PointerLeft();
  // The user chose the bar (a press, a key, a menu, a drag), or another program took the
  // foreground: the bar no longer gives anything back.
  void Forget() noexcept { FBeforeHover = nullptr; }
  // A switch has landed: the keyboard goes to the window in front on the desktop now shown,
  // unless something else took the foreground meanwhile.
  void SwitchLanded();

 private:
  HWND FBar;
  HWND FBeforeHover = nullptr;
};
