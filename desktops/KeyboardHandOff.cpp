#include "desktops/KeyboardHandOff.h"

#include "desktops/KeyboardTarget.h"
#include "helpers/Ovix.h"

#include <utility>

// The window in front is noted whatever the activation answers: under Wine the bar can turn
// foreground after the call has reported that it did not, and the next move finds it in front.
void TKeyboardHandOff::Hovered() {
  const HWND Before = GetForegroundWindow();
  if (Before && Before != FBar) FBeforeHover = Before;
  Ovix::ForceForegroundWindow(FBar);
}

void TKeyboardHandOff::PointerLeft() {
  const HWND Previous = std::exchange(FBeforeHover, nullptr);
  if (Previous && GivesForegroundBack(ReadWindowFacts(Previous), FBar, GetForegroundWindow()))
    SetForegroundWindow(Previous);
}

void TKeyboardHandOff::SwitchLanded() {
  FBeforeHover = nullptr;
  if (GetForegroundWindow() != FBar) return;
  if (const HWND Front = ChooseKeyboardWindow(ReadTopLevelWindows(), FBar)) SetForegroundWindow(Front);
}
