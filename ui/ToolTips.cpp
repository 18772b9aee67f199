#include "ui/ToolTips.h"

#include "common/SystemLibrary.h"
#include "ui/Application.h"
#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/MouseTracking.h"

#include <commctrl.h>

#include <climits>

namespace Ui {

namespace {

// Loads the common controls and registers the tooltip class once; the library stays for the
// process, since a tooltip subclasses the window of its tools.
bool RegisterToolTipClass() noexcept {
  static const Win::TSystemLibrary Library{L"comctl32.dll"};
  static const bool Registered = [] {
    const auto Init = Library.Entry<BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*)>("InitCommonControlsEx");
    const INITCOMMONCONTROLSEX Classes{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    return Init && Init(&Classes);
  }();
  return Registered;
}

// A tool's id is its control, so tools can come and go without renumbering the others.
TTTOOLINFOW ToolInfo(HWND Owner, const TControl& Control) noexcept {
  TTTOOLINFOW Info{};
  Info.cbSize = sizeof(Info);
  Info.uFlags = TTF_SUBCLASS;
  Info.hwnd = Owner;
  Info.uId = reinterpret_cast<UINT_PTR>(&Control);
  Info.rect = Control.BoundsRect();
  return Info;
}

// Wide enough for any line of a tip, so a line breaks only where its text has "\r\n".
constexpr LPARAM MaxTipWidth = SHRT_MAX;

}  // namespace

void TToolTips::Add(const TControl& Control, std::wstring Text) {
  FTools.push_back({&Control, std::move(Text)});
  if (FWindow) AddTool(FTools.back());
}

void TToolTips::RemoveLast() {
  if (FTools.empty()) return;
  if (FWindow) {
    TTTOOLINFOW Info = ToolInfo(FOwner.Handle(), *FTools.back().Control);
    SendMessageW(FWindow.Get(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&Info));
  }
  FTools.pop_back();
}

void TToolTips::SetText(const TControl& Control, std::wstring Text) {
  for (TTool& Tool : FTools) {
    if (Tool.Control != &Control) continue;
    if (Tool.Text == Text) return;
    Tool.Text = std::move(Text);
    if (!FWindow) return;
    TTTOOLINFOW Info = ToolInfo(FOwner.Handle(), Control);
    Info.lpszText = Tool.Text.data();
    SendMessageW(FWindow.Get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&Info));
    return;
  }
}

void TToolTips::MouseMove() {
  if (!FWindow) TrackMouse(FOwner.Handle(), TME_HOVER);
}

void TToolTips::MouseHover(WPARAM WParam, LPARAM LParam) {
  if (FWindow) return;
  Create();
  if (!FWindow) return;
  // The system's hover delay has passed already, so this first tip shows at once; later ones
  // wait for the same delay, timed by the tooltip itself.
  SendMessageW(FWindow.Get(), TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(0, 0));
  const DWORD At = GetMessagePos();
  MSG Move{};
  Move.hwnd = FOwner.Handle();
  Move.message = WM_MOUSEMOVE;
  Move.wParam = WParam;
  Move.lParam = LParam;
  Move.time = static_cast<DWORD>(GetMessageTime());
  Move.pt = {static_cast<short>(LOWORD(At)), static_cast<short>(HIWORD(At))};
  SendMessageW(FWindow.Get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&Move));
  UINT HoverTime = 0;
  if (SystemParametersInfoW(SPI_GETMOUSEHOVERTIME, 0, &HoverTime, 0))
    SendMessageW(FWindow.Get(), TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(HoverTime, 0));
}

void TToolTips::Realign() {
  if (!FWindow) return;
  SendMessageW(FWindow.Get(), TTM_SETMAXTIPWIDTH, 0, MaxTipWidth);
  for (const TTool& Tool : FTools) {
    TTTOOLINFOW Info = ToolInfo(FOwner.Handle(), *Tool.Control);
    SendMessageW(FWindow.Get(), TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&Info));
  }
}

void TToolTips::Hide() {
  if (FWindow) SendMessageW(FWindow.Get(), TTM_POP, 0, 0);
}

void TToolTips::Create() {
  if (!RegisterToolTipClass()) return;
  // Topmost above the topmost form, and never activated: the form keeps the foreground.
  FWindow.Reset(CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, TOOLTIPS_CLASSW, nullptr,
                                WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, FOwner.Handle(), nullptr, FOwner.Application().Instance(), nullptr));
  if (!FWindow) return;
  SendMessageW(FWindow.Get(), TTM_SETMAXTIPWIDTH, 0, MaxTipWidth);
  for (TTool& Tool : FTools) AddTool(Tool);
}

void TToolTips::AddTool(TTool& Tool) {
  TTTOOLINFOW Info = ToolInfo(FOwner.Handle(), *Tool.Control);
  Info.lpszText = Tool.Text.data();
  SendMessageW(FWindow.Get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&Info));
}

}  // namespace Ui
