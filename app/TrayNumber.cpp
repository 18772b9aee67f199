#include "app/TrayNumber.h"

#include "app/Texts.h"
#include "resources/ResourceNames.h"
#include "ui/NumberIcon.h"

namespace {

// The program's own name for its icon, which Windows ties to the program's path.
constexpr GUID TrayIconId = {0x6efdf92e, 0x0b18, 0x438a, {0xb7, 0xe5, 0x00, 0x37, 0x83, 0x92, 0x62, 0xd4}};
// The bar's window has no other message of its own in this range.
constexpr UINT TrayCallbackMessage = WM_APP + 1;
constexpr int HighestDrawnNumber = 99;

}  // namespace

TTrayNumber::TTrayNumber(HINSTANCE Instance, HWND Owner, TNotifyIconShell& Shell)
    : FInstance(Instance), FOwner(Owner), FShell(Shell) {}

void TTrayNumber::Turn(bool On) {
  if (On == this->On()) return;
  if (!On) {
    FIcon.reset();
    return;
  }
  FIcon.emplace(FOwner, TrayIconId, TrayCallbackMessage, FShell);
  FIcon->OnSelect = [this] {
    if (OnSelect) OnSelect();
  };
  FIcon->OnMenu = [this](POINT At) {
    if (OnMenu) OnMenu(At);
  };
  FIcon->OnTaskbarCreated = [this] { Redraw(); };
  Redraw();
}

void TTrayNumber::Show(const TDesktopFacts& Facts, Ui::TColor Ink) {
  FNumber = Facts.Known() ? Facts.Current + 1 : 0;
  const std::wstring Line = DesktopLine(Facts);
  FTip = Line.empty() ? std::wstring(MorvaneTexts::Title) : MorvaneTexts::Title + (L"\n" + Line);
  FInk = Ink;
  if (On()) Redraw();
}

std::optional<LRESULT> TTrayNumber::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (!FIcon) return std::nullopt;
  return FIcon->HandleMessage(Msg, WParam, LParam);
}

void TTrayNumber::Redraw() {
  const int Size = NotifyIconSize();
  Win::IconHandle Picture;
  if (FNumber >= 1 && FNumber <= HighestDrawnNumber) Picture = Ui::CreateNumberIcon(FNumber, Size, FInk.Value());
  if (!Picture)
    Picture.Reset(static_cast<HICON>(LoadImageW(FInstance, MorvaneResources::MainIcon, IMAGE_ICON, Size, Size, 0)));
  FIcon->Show(std::move(Picture), FTip);
}
