#include "app/DesktopRow.h"

#include "desktops/DesktopSwitcher.h"
#include "desktops/KeyboardHandOff.h"
#include "helpers/Ovix.h"
#include "ui/Form.h"
#include "ui/ToolBarAccessibility.h"
#include "ui/ToolTips.h"

TDesktopRow::~TDesktopRow() {
  while (FShown > 0) HideButton();
}

void TDesktopRow::Show(const TDesktopFacts& Facts, bool On) {
  const TDesktopRowLayout Layout = LayOutDesktopRow(On, Facts.Count(), Facts.Current);
  const auto Count = static_cast<std::size_t>(Layout.Count);
  while (FShown > Count) HideButton();
  while (FShown < Count) ShowButton();
  for (std::size_t I = 0; I < Count; ++I) {
    const int Index = Layout.First + static_cast<int>(I);
    Ui::TTextButton& Button = *FButtons[I];
    const bool Current = Index == Facts.Current;
    if (Current) FCurrent = I;
    FDesktops[I] = Facts.Desktops[static_cast<std::size_t>(Index)].Id;
    Button.SetCaption(DesktopPlace(Index));
    Button.SetMarked(Current);
    const std::wstring Text = DesktopPlaceText(Facts, Index);
    F.ToolTips.SetText(Button, Text);
    F.Accessibility.SetButton(Button, Text, Current);
  }
  FitBar(Layout.Width);
}

// A button, once made, stays for the life of the row and only leaves the bar while not shown:
// a click that changes the row may run while its own button is being taken away. Each one shown
// docks at the left, after the arrows and the buttons before it.
void TDesktopRow::ShowButton() {
  const std::size_t Index = FShown++;
  auto& Button = FButtons[Index];
  if (Button) {
    F.Bar.InsertControl(*Button);
  } else {
    Button = std::make_unique<Ui::TTextButton>(F.Bar, Ui::TBounds{0, 0, DesktopButtonWidth, 0}, Ui::alLeft);
    Button->OnClick = [this, Index] { ButtonClick(Index); };
    Button->OnMouseMove = [this](Ui::TControl&, UINT, int, int) { F.Keyboard.Hovered(); };
  }
  F.ToolTips.Add(*Button, std::wstring());
  F.Accessibility.Add(*Button, std::wstring(), std::wstring());
}

void TDesktopRow::HideButton() {
  Ui::TTextButton& Button = *FButtons[--FShown];
  F.ToolTips.RemoveLast();
  F.Accessibility.RemoveLast();
  F.Bar.RemoveControl(Button);
}

// Going there reads the facts anew, which may lay the row out again.
void TDesktopRow::ButtonClick(std::size_t Index) {
  if (Index == FCurrent || Index >= FShown) return;
  F.ToolTips.Hide();
  F.Keyboard.SwitchStarted();
  F.Switcher.GoTo(GUID(FDesktops[Index]));
}

void TDesktopRow::FitBar(int RowWidth) {
  const int Designed = F.BarWidth + RowWidth;
  if (Designed == F.Bar.ClientWidth()) return;
  RECT Bar{};
  GetWindowRect(F.Bar.Handle(), &Bar);
  MONITORINFO Monitor{};
  Monitor.cbSize = sizeof(Monitor);
  const int NewWidth = F.Bar.WindowWidthFor(Designed);
  const int Left = GetMonitorInfoW(MonitorFromWindow(F.Bar.Handle(), MONITOR_DEFAULTTONEAREST), &Monitor)
                       ? ResizedBarLeft(Bar, NewWidth, Monitor.rcWork)
                       : Bar.left;
  F.Bar.SetClientWidth(Designed, Left);
  // The buttons that moved, Task View's among them, are painted where they are now.
  InvalidateRect(F.Bar.Handle(), nullptr, TRUE);
  Ovix::EnsureWindowOnScreen(F.Bar.Handle());
}
