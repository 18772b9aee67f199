// The test form with tooltips and an accessible object, wired to its messages as the bar
// wires its own.
#pragma once

#include "TestForm.h"

#include "ui/ToolBarAccessibility.h"
#include "ui/ToolTips.h"

namespace UiTest {

extern const wchar_t ToolBarName[];
extern const wchar_t ButtonAction[];

class TAssistedTestForm : public TTestForm {
 public:
  explicit TAssistedTestForm(Ui::TApplication& Application);

  Ui::TToolTips ToolTips;
  Ui::TToolBarAccessibility Accessibility;

 protected:
  LRESULT HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) override;
};

}  // namespace UiTest
