// What the icon's callbacks ask for, as the shell tells them: at version 4 by events of its own
// (NIN_SELECT, NIN_KEYSELECT, WM_CONTEXTMENU) besides the mouse's messages, where a shell that
// refused version 4 tells the mouse's messages only. A double click is one click: its second
// press comes as WM_LBUTTONDBLCLK, and once the first click has selected, the end of the second
// asks for nothing more.
#pragma once

#include <windows.h>

enum TNotifyIconAction { naNone, naSelect, naMenu };

class TNotifyIconClicks {
 public:
  // MenuKeyDown: the menu key is held, which makes the keyboard's selection open the menu.
  TNotifyIconAction Decide(bool Version4, UINT Event, bool MenuKeyDown) noexcept;

 private:
  // The click under way (from its press) has ended in a select.
  bool FClickSelected = false;
  // The click under way is the second of a double click whose first selected.
  bool FSecondClick = false;
};
