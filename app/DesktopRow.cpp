#include "app/DesktopRow.h"

#include "app/DesktopRowLayout.h"
#include "app/Texts.h"
#include "common/DecimalText.h"
#include "helpers/Ovix.h"
#include "ui/Form.h"
#include "ui/ToolBarAccessibility.h"
#include "ui/ToolTips.h"

namespace {

// "Desktop 3: Mail" for a renamed desktop, "Desktop 3" for another.
std::wstring ButtonText(const TDesktop& Desktop, int Index) {
  std::wstring Text = Desktop.Renamed ? MorvaneTexts::RenamedDesktopButtonTip : MorvaneTexts::DesktopButtonTip;
  Text.replace(Text.find(L"%1"), 2, DecimalText(Index + 1));
  if (Desktop.Renamed) Text.replace(Text.find(L"%2"), 2, Desktop.Name);
  return Text;
}

}  // namespace

TDesktopRow::TDesktopRow(Ui::TForm& Bar, int BarWidth, Ui::TToolTips& ToolTips,
                         Ui::TToolBarAccessibility& Accessibility)
    : FBar(Bar), FBarWidth(BarWidth), FToolTips(ToolTips), FAccessibility(Accessibility) {}

TDesktopRow::~TDesktopRow() {
  while (FShown > 0) HideButton();
}

void TDesktopRow::Show(const TDesktopFacts& Facts, bool On) {
  const TDesktopRowLayout Layout = LayOutDesktopRow(On, Facts.Count(), Facts.Current);
  const auto Count = static_cast<std::size_t>(Layout.Count);
  while (FShown > Count) HideButton();
  while (FShown < Count) ShowButton();
  FDesktops.clear();
  for (std::size_t I = 0; I < Count; ++I) {
    const int Index = Layout.First + static_cast<int>(I);
    const TDesktop& Desktop = Facts.Desktops[static_cast<std::size_t>(Index)];
    Ui::TTextButton& Button = *FButtons[I];
    const bool Current = Index == Facts.Current;
    if (Current) FCurrent = I;
    FDesktops.push_back(Desktop.Id);
    Button.SetCaption(DecimalText(Index + 1));
    Button.SetMarked(Current);
    std::wstring Text = ButtonText(Desktop, Index);
    FToolTips.SetText(Button, Text);
    FAccessibility.SetButton(Button, std::move(Text), Current);
  }
  FitBar(Layout.Width);
}

// A button, once made, stays for the life of the row and only leaves the bar while not shown:
// a click that changes the row may run while its own button is being taken away. Each one shown
// docks at the left, after the arrows and the buttons before it.
void TDesktopRow::ShowButton() {
  const std::size_t Index = FShown++;
  if (Index == FButtons.size()) {
    auto& Made = *FButtons.emplace_back(
        std::make_unique<Ui::TTextButton>(FBar, Ui::TBounds{0, 0, DesktopButtonWidth, 0}, Ui::alLeft));
    Made.OnClick = [this, Index] { ButtonClick(Index); };
    Made.OnMouseMove = [this](Ui::TControl&, UINT, int, int) {
      if (OnMouseMove) OnMouseMove();
    };
  } else {
    FBar.InsertControl(*FButtons[Index]);
  }
  const Ui::TTextButton& Button = *FButtons[Index];
  FToolTips.Add(Button, std::wstring());
  FAccessibility.Add(Button, std::wstring(), std::wstring());
}

void TDesktopRow::HideButton() {
  Ui::TTextButton& Button = *FButtons[--FShown];
  FToolTips.Remove(Button);
  FAccessibility.Remove(Button);
  FBar.RemoveControl(Button);
}

void TDesktopRow::ButtonClick(std::size_t Index) {
  if (Index == FCurrent || Index >= FDesktops.size() || !OnGoTo) return;
  // Going there reads the facts anew, which may lay the row out again.
  const GUID Desktop = FDesktops[Index];
  OnGoTo(Desktop);
}

void TDesktopRow::FitBar(int RowWidth) {
  const int Designed = FBarWidth + RowWidth;
  if (Designed == FBar.ClientWidth()) return;
  RECT Bar{};
  GetWindowRect(FBar.Handle(), &Bar);
  MONITORINFO Monitor{};
  Monitor.cbSize = sizeof(Monitor);
  const int NewWidth = FBar.WindowWidthFor(Designed);
  const int Left = GetMonitorInfoW(MonitorFromWindow(FBar.Handle(), MONITOR_DEFAULTTONEAREST), &Monitor)
                       ? ResizedBarLeft(Bar, NewWidth, Monitor.rcWork)
                       : Bar.left;
  FBar.SetClientWidth(Designed, Left);
  // The buttons that moved, Task View's among them, are painted where they are now.
  InvalidateRect(FBar.Handle(), nullptr, TRUE);
  Ovix::EnsureWindowOnScreen(FBar.Handle());
}
