// The row of desktop buttons between the right arrow and the Task View button: one narrow
// numbered button for each desktop the layout shows, the current one marked, each with its
// tooltip and its place in the accessible tool bar. A click goes to its desktop; the bar's width
// follows the row.
#pragma once

#include "app/DesktopRowLayout.h"
#include "desktops/DesktopFacts.h"
#include "ui/TextButton.h"

#include <array>
#include <memory>

namespace Ui {
class TForm;
class TToolTips;
class TToolBarAccessibility;
}  // namespace Ui
class TDesktopSwitcher;
class TKeyboardHandOff;

struct TDesktopRowParts {
  Ui::TForm& Bar;
  int BarWidth;  // the bar's client width without the row, at 96 DPI
  Ui::TToolTips& ToolTips;
  Ui::TToolBarAccessibility& Accessibility;
  TDesktopSwitcher& Switcher;
  TKeyboardHandOff& Keyboard;  // told of a hover over a button, as for the bar's others
};

class TDesktopRow {
 public:
  explicit TDesktopRow(const TDesktopRowParts& Parts) : F(Parts) {}
  TDesktopRow(const TDesktopRow&) = delete;
  TDesktopRow& operator=(const TDesktopRow&) = delete;
  ~TDesktopRow();

  // Lays the row out for these facts, none while it is off, and sizes the bar for it.
  void Show(const TDesktopFacts& Facts, bool On);

 private:
  void ShowButton();
  void HideButton();
  void ButtonClick(std::size_t Index);
  // The bar at its width for the row, kept on its monitor.
  void FitBar(int RowWidth);

  TDesktopRowParts F;
  // Made as first needed; the first FShown are on the bar.
  std::array<std::unique_ptr<Ui::TTextButton>, MaxDesktopButtons> FButtons;
  std::size_t FShown = 0;
  std::array<GUID, MaxDesktopButtons> FDesktops{};  // the desktop of each button shown
  std::size_t FCurrent = 0;                         // the current desktop's button
};
