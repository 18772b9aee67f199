/*
 * Presses each shortcut through a THeldKeys that stays in scope until the function returns, so
 * every wait runs with the keys down: a fixed sleep for a desktop switch, and window polling for
 * Task View.
 */
#include "desktops/DesktopCommands.h"

#include "desktops/DesktopTexts.h"
#include "desktops/HeldKeys.h"
#include "helpers/Ovix.h"

#include <string>

namespace {

// The keys of a desktop switch are held this long, so the system sees the shortcut.
constexpr DWORD DesktopSwitchHoldMs = 500;
constexpr DWORD TaskViewPollMs = 500;
constexpr int TaskViewPolls = 10;
constexpr int CaptionTextLength = 260;

std::wstring WindowCaption(HWND Wnd) {
  if (!Wnd) return {};
  wchar_t Text[CaptionTextLength + 1] = {};
  GetWindowTextW(Wnd, Text, CaptionTextLength + 1);
  return Text;
}

}  // namespace

void SwitchDesktop(BYTE Arrow) {
  THeldKeys Keys;
  Keys.Press(VK_LWIN);
  Keys.Press(VK_CONTROL);
  Keys.Press(Arrow);
  Sleep(DesktopSwitchHoldMs);
}

void OpenTaskView(HWND Bar) {
  THeldKeys Keys;
  Keys.Press(VK_LWIN);
  Keys.Press(VK_TAB);
  WaitForTaskView(Bar);
}

bool WaitForTaskView(HWND Bar) {
  int Countdown = TaskViewPolls;
  bool Shown = false;
  // A hit sets Countdown to 0 and the decrement makes it -1, so the loop ends after one more
  // sleep; with no hit, 10 polls of 500 ms give about five seconds.
  do {
    HWND Foreground = GetForegroundWindow();
    if (WindowCaption(Ovix::WindowUnderCursor()) == DesktopTexts::TaskViewTitle ||
        WindowCaption(Foreground) == DesktopTexts::TaskViewTitle || Foreground != Bar) {
      Countdown = 0;
      Shown = true;
    }
    --Countdown;
    Sleep(TaskViewPollMs);
  } while (Countdown >= 1);
  return Shown;
}
