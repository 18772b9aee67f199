// Where the keyboard goes around the bar: back to the window that had it after a hover that only
// passed over the bar, and on to the window in front once a switch has landed.
#pragma once

#include <windows.h>

class TKeyboardHandOff {
 public:
  explicit TKeyboardHandOff(HWND Bar) noexcept : FBar(Bar) {}

  // Every message of the bar's window: a press of a button, a key, a menu or a drag of the bar
  // means the user chose the bar, and a menu or a drag runs a modal loop of the system's.
  void SeeMessage(UINT Msg) noexcept;
  // The pointer moves over a button: the bar comes to the front, so that a click lands on an
  // active window, and notes the window it took the foreground from.
  void Hovered();
  // The pointer left the bar: a hover that only passed over it gives the keyboard back.
  void PointerLeft();
  // Another program took the foreground: a later hover starts afresh from it.
  void Forget() noexcept { FBeforeHover = nullptr; }
  // In a menu or a drag of the bar's own, which runs a modal loop of the system's.
  bool InModalLoop() const noexcept { return FModalLoops > 0; }
  // A command that switches desktops starts: once it lands, the keyboard may go on.
  void SwitchStarted() noexcept { FHandOn = true; }
  // A switch has landed: the keyboard goes to the window in front on the desktop now shown,
  // unless something else took the foreground meanwhile, the user chose the bar again since
  // the command, or the bar is in a menu, a drag or a dialog of its own.
  void SwitchLanded();

 private:
  HWND FBar;
  HWND FBeforeHover = nullptr;
  bool FHandOn = false;
  int FModalLoops = 0;
};
