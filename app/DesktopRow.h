// The row of desktop buttons between the right arrow and the Task View button: one narrow
// numbered button for each desktop the layout shows, the current one marked, each with its
// tooltip and its place in the accessible tool bar. The bar's width follows the row.
#pragma once

#include "desktops/DesktopFacts.h"
#include "ui/TextButton.h"

#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class TForm;
class TToolTips;
class TToolBarAccessibility;
}  // namespace Ui

class TDesktopRow {
 public:
  // BarWidth is the bar's client width without the row, at 96 DPI.
  TDesktopRow(Ui::TForm& Bar, int BarWidth, Ui::TToolTips& ToolTips, Ui::TToolBarAccessibility& Accessibility);
  TDesktopRow(const TDesktopRow&) = delete;
  TDesktopRow& operator=(const TDesktopRow&) = delete;
  ~TDesktopRow();

  // Lays the row out for these facts, none while it is off, and sizes the bar for it.
  void Show(const TDesktopFacts& Facts, bool On);

  // A click on the button of a desktop other than the current one.
  std::function<void(const GUID& Desktop)> OnGoTo;
  // Every movement of the mouse over a button of the row.
  std::function<void()> OnMouseMove;

 private:
  void ShowButton();
  void HideButton();
  void ButtonClick(std::size_t Index);
  // The bar at its width for the row, kept on its monitor.
  void FitBar(int RowWidth);

  Ui::TForm& FBar;
  int FBarWidth;
  Ui::TToolTips& FToolTips;
  Ui::TToolBarAccessibility& FAccessibility;
  std::vector<std::unique_ptr<Ui::TTextButton>> FButtons;  // the first FShown are on the bar
  std::size_t FShown = 0;
  std::vector<GUID> FDesktops;  // the desktop of each button shown
  std::size_t FCurrent = 0;     // the current desktop's button
};
