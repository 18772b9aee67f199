#include "desktops/KeyboardHandOff.h"

#include "desktops/KeyboardTarget.h"
#include "desktops/WholeShortcut.h"
#include "helpers/Ovix.h"

#include <utility>

namespace {

// A press of any button on the client area or the frame, a key, a menu or a drag of the bar.
bool ChoosesTheBar(UINT Msg) {
  switch (Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDOWN:
    case WM_XBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
    case WM_NCXBUTTONDOWN:
    case WM_NCXBUTTONDBLCLK:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_ENTERMENULOOP:
    case WM_ENTERSIZEMOVE:
      return true;
    default:
      return false;
  }
}

}  // namespace

void TKeyboardHandOff::SeeMessage(UINT Msg) noexcept {
  if (Msg == WM_ENTERMENULOOP || Msg == WM_ENTERSIZEMOVE) ++FModalLoops;
  if ((Msg == WM_EXITMENULOOP || Msg == WM_EXITSIZEMOVE) && FModalLoops > 0) --FModalLoops;
  // The bar's own keys reach it too while it is in front.
  if (!ChoosesTheBar(Msg) ||
      ((Msg == WM_KEYDOWN || Msg == WM_SYSKEYDOWN) && GetMessageExtraInfo() == SynthesisedKeyMark))
    return;
  // The bar keeps the foreground it was given.
  FBeforeHover = nullptr;
  FHandOn = false;
}

// The window in front is noted whatever the activation answers: under Wine the bar can turn
// foreground after the call has reported that it did not, and the next move finds it in front.
// The bar has the user's last input, which lets it take the foreground by asking; forced, it
// would join its input to the front program's for a moment, and under Wine the input waiting or
// coming meanwhile, the press on the button among it, is lost.
void TKeyboardHandOff::Hovered() {
  const HWND Before = GetForegroundWindow();
  if (Before && Before != FBar) FBeforeHover = Before;
  if (!SetForegroundWindow(FBar)) Ovix::ForceForegroundWindow(FBar);
}

void TKeyboardHandOff::PointerLeft() {
  const HWND Previous = std::exchange(FBeforeHover, nullptr);
  if (Previous && GivesForegroundBack(ReadWindowFacts(Previous), FBar, GetForegroundWindow()))
    SetForegroundWindow(Previous);
}

// A dialog of the bar's own disables it.
void TKeyboardHandOff::SwitchLanded() {
  FBeforeHover = nullptr;
  if (!std::exchange(FHandOn, false) || FModalLoops > 0 || (GetWindowLongPtrW(FBar, GWL_STYLE) & WS_DISABLED) ||
      GetForegroundWindow() != FBar)
    return;
  if (const HWND Front = ChooseKeyboardWindow(ReadTopLevelWindows(), FBar)) SetForegroundWindow(Front);
}
