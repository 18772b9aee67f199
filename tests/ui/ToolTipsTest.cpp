// A form's tooltips in process: made when the pointer first rests on the form, one tool on
// each button, kept on the buttons when the DPI changes.
#include "AssistedTestForm.h"

#include "tests/support/Pointer.h"
#include "tests/support/TestProcess.h"

#include <commctrl.h>

#include <gtest/gtest.h>

using namespace UiTest;

namespace {

struct TTool {
  RECT Rect;
  std::wstring Text;
};

std::optional<TTool> ReadTool(HWND Tips, UINT Index) {
  wchar_t Text[80] = {};
  TTTOOLINFOW Info{};
  Info.cbSize = sizeof(Info);
  Info.lpszText = Text;
  if (!SendMessageW(Tips, TTM_ENUMTOOLSW, Index, reinterpret_cast<LPARAM>(&Info))) return std::nullopt;
  return TTool{Info.rect, Text};
}

bool SameRect(const RECT& A, const RECT& B) {
  return A.left == B.left && A.top == B.top && A.right == B.right && A.bottom == B.bottom;
}

class ToolTipsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestSupport::MovePointerTo({1000, 900});
    Form.ShowInFront();
  }
  // Each tool, in order, lies on its button and carries its text.
  void ExpectToolsOnTheButtons() {
    const Ui::TVirtualImage* Images[] = {&Form.Image1, &Form.Image2, &Form.Image3};
    const wchar_t* Texts[] = {L"First tip", L"Second tip", L"Third tip"};
    ASSERT_EQ(SendMessageW(Form.ToolTips.Handle(), TTM_GETTOOLCOUNT, 0, 0), 3);
    for (UINT I = 0; I < 3; ++I) {
      const auto Tool = ReadTool(Form.ToolTips.Handle(), I);
      ASSERT_TRUE(Tool) << "tool " << I;
      EXPECT_TRUE(SameRect(Tool->Rect, Images[I]->BoundsRect())) << "tool " << I;
      EXPECT_EQ(Tool->Text, Texts[I]) << "tool " << I;
    }
  }
  // Moves onto the form and lets the pointer rest there past the system's hover delay.
  void RestOnTheForm() {
    TestSupport::MovePointerTo(Form.ScreenPoint(30, 20));
    UINT HoverTime = 400;
    SystemParametersInfoW(SPI_GETMOUSEHOVERTIME, 0, &HoverTime, 0);
    TestSupport::PumpMessages(HoverTime + 300);
  }
  Ui::TApplication Application{ApplicationTitle};
  TAssistedTestForm& Form = Application.CreateForm<TAssistedTestForm>();
};

TEST_F(ToolTipsTest, TheTipWindowIsMadeWhenThePointerFirstRestsOnTheForm) {
  TestSupport::MovePointerTo(Form.ScreenPoint(20, 20));
  TestSupport::MovePointerTo(Form.ScreenPoint(90, 20));
  EXPECT_EQ(Form.ToolTips.Handle(), nullptr) << "a pointer passing over makes nothing";
  RestOnTheForm();
  ASSERT_NE(Form.ToolTips.Handle(), nullptr);
  EXPECT_EQ(GetWindow(Form.ToolTips.Handle(), GW_OWNER), Form.Handle());
  ExpectToolsOnTheButtons();
}

// Wine never sends WM_DPICHANGED, so the test sends what Windows sends on a move to a 144-DPI monitor.
TEST_F(ToolTipsTest, TheToolsFollowTheButtonsWhenTheDpiChanges) {
  RestOnTheForm();
  ASSERT_NE(Form.ToolTips.Handle(), nullptr);
  const RECT Before = Form.Image3.BoundsRect();
  RECT Suggested{500, 320, 500 + 300, 320 + 110};
  SendMessageW(Form.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&Suggested));
  ASSERT_FALSE(SameRect(Form.Image3.BoundsRect(), Before)) << "the change moved the buttons";
  ExpectToolsOnTheButtons();
}

}  // namespace
