// The current desktop's number in the notification area while the option is on: drawn in the
// taskbar's ink at the size the taskbar shows, Morvane's own icon while the desktops are unknown
// (and past 99, more than the square holds legibly), with the program's name and the desktop
// line as its tooltip.
#pragma once

#include "desktops/DesktopFacts.h"
#include "system/NotifyIcon.h"
#include "ui/Colors.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

class TTrayNumber {
 public:
  // Owner gets the icon's callbacks; Shell takes the icon's calls.
  TTrayNumber(HINSTANCE Instance, HWND Owner, TNotifyIconShell& Shell);

  // On, the icon shows what it was last told; off, it goes.
  void Turn(bool On);
  bool On() const noexcept { return FIcon.has_value(); }
  // What the icon is to show, kept while it is off.
  void Show(const TDesktopFacts& Facts, Ui::TColor Ink);

  // The icon's callbacks and Explorer's new start; nothing for any other message.
  std::optional<LRESULT> HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam);

  std::function<void()> OnSelect;
  std::function<void(POINT At)> OnMenu;

 private:
  void Redraw();

  HINSTANCE FInstance;
  HWND FOwner;
  TNotifyIconShell& FShell;
  int FNumber = 0;  // the current desktop's from 1; 0 while unknown
  std::wstring FTip;
  Ui::TColor FInk = Ui::TColor::Fixed(RGB(255, 255, 255));
  std::optional<TNotifyIcon> FIcon;
};
