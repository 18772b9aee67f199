// A form's tooltips in process: made when the pointer first rests on the form, one tool on
// each button, kept on the buttons when the DPI changes; the form still tells when the pointer
// leaves it.
#include "AssistedTestForm.h"

#include "tests/support/Pointer.h"
#include "tests/support/TestProcess.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <climits>
#include <vector>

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
  // The tip that shows once the pointer has rested on a button; null when none shows.
  HWND RestOn(const Ui::TVirtualImage& Image) {
    const RECT& Cell = Image.BoundsRect();
    TestSupport::MovePointerTo(Form.ScreenPoint(Cell.left + 20, 20));
    TestSupport::MovePointerTo(Form.ScreenPoint(Cell.left + 22, 22));
    TestSupport::PumpMessages(1500);
    HWND Tip = Form.ToolTips.Handle();
    return Tip && IsWindowVisible(Tip) ? Tip : nullptr;
  }
  static std::wstring ShownText(HWND Tip) {
    wchar_t Text[256] = {};
    SendMessageW(Tip, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(Text));
    return Text;
  }
  static int Height(HWND Wnd) {
    RECT Rect{};
    GetWindowRect(Wnd, &Rect);
    return Rect.bottom - Rect.top;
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

TEST_F(ToolTipsTest, ATextChangedBeforeAndAfterTheTipIsMadeIsTheOneShown) {
  Form.ToolTips.SetText(Form.Image2, L"Second, changed early");
  RestOnTheForm();
  ASSERT_NE(Form.ToolTips.Handle(), nullptr);
  EXPECT_EQ(ReadTool(Form.ToolTips.Handle(), 1)->Text, L"Second, changed early");
  Form.ToolTips.SetText(Form.Image2, L"Second, changed late");
  EXPECT_EQ(ReadTool(Form.ToolTips.Handle(), 1)->Text, L"Second, changed late");
  EXPECT_EQ(ReadTool(Form.ToolTips.Handle(), 0)->Text, L"First tip") << "the other tools keep theirs";
  HWND Tip = RestOn(Form.Image2);
  ASSERT_NE(Tip, nullptr);
  EXPECT_EQ(ShownText(Tip), L"Second, changed late");
  Form.ToolTips.SetText(Form.Image2, L"Second, changed while it shows");
  TestSupport::PumpMessages(100);
  EXPECT_EQ(ShownText(Tip), L"Second, changed while it shows");
}

// Windows breaks a tip's lines at "\r\n" only with a maximum width, and then also at that
// width; Wine breaks at "\r\n" either way, so the width is read back as well.
TEST_F(ToolTipsTest, ATextOfTwoLinesShowsAsTwoAndALongLineStaysWhole) {
  const std::wstring Long(120, L'w');
  Form.ToolTips.SetText(Form.Image1, Long);
  Form.ToolTips.SetText(Form.Image3, L"Third tip\r\nDesktop 2 of 3: Mail");
  HWND Tip = RestOn(Form.Image1);
  ASSERT_NE(Tip, nullptr);
  const int OneLine = Height(Tip);
  EXPECT_EQ(ShownText(Tip), Long);
  EXPECT_GE(SendMessageW(Tip, TTM_GETMAXTIPWIDTH, 0, 0), GetSystemMetrics(SM_CXVIRTUALSCREEN));
  ASSERT_EQ(RestOn(Form.Image3), Tip);
  EXPECT_EQ(ShownText(Tip), L"Third tip\r\nDesktop 2 of 3: Mail");
  TEXTMETRICW Metrics{};
  {
    Win::WindowDC DC(Tip);
    Win::DCSelection Font(DC.Get(), reinterpret_cast<HGDIOBJ>(SendMessageW(Tip, WM_GETFONT, 0, 0)));
    GetTextMetricsW(DC.Get(), &Metrics);
  }
  const int Line = Metrics.tmHeight + Metrics.tmExternalLeading;
  EXPECT_NEAR(Height(Tip) - OneLine, Line, 2) << "one line more than the long line, whose height is " << OneLine;
}

// The tooltips ask for the hover and the form for the leave, and under Wine each request of a
// thread replaces the one before: the leave must come all the same, and once.
TEST_F(ToolTipsTest, TheFormTellsOnceWhenThePointerLeavesItAlsoWhereItRestedForATip) {
  UINT HoverTime = 400;
  SystemParametersInfoW(SPI_GETMOUSEHOVERTIME, 0, &HoverTime, 0);
  const int Caption = -GetSystemMetricsForDpi(SM_CYCAPTION, GetDpiForWindow(Form.Handle())) / 2;
  struct TStep {
    int X;
    int Y;  // below 0 on the caption; Away: off the form
    bool Rest;
    int Leaves;  // told so far in this case
  };
  constexpr int Away = INT_MIN;
  const struct {
    const char* Name;
    std::vector<TStep> Steps;
  } Cases[] = {
      {"passing over", {{30, 20, false, 0}, {90, 20, false, 0}, {Away, Away, false, 1}}},
      {"resting on a button", {{30, 20, true, 0}, {32, 22, true, 0}, {Away, Away, false, 1}}},
      {"from the buttons to the caption and back",
       {{90, 20, false, 0},
        {90, Caption, true, 0},
        {100, 20, true, 0},
        {100, Caption, false, 0},
        {Away, Away, false, 1}}},
      {"in again and out again",
       {{150, 20, false, 0}, {Away, Away, false, 1}, {150, 20, false, 1}, {Away, Away, false, 2}}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Form.Leaves = 0;
    for (const TStep& Step : Case.Steps) {
      TestSupport::MovePointerTo(Step.X == Away ? POINT{1000, 900} : Form.ScreenPoint(Step.X, Step.Y));
      TestSupport::PumpMessages(Step.Rest ? HoverTime + 600 : 100);
      if (Step.X == Away) {
        const ULONGLONG Deadline = GetTickCount64() + 1500;
        while (Form.Leaves < Step.Leaves && GetTickCount64() < Deadline) TestSupport::PumpMessages(20);
        // Long enough for a second report of the same leave to arrive.
        TestSupport::PumpMessages(HoverTime + 200);
      }
      EXPECT_EQ(Form.Leaves, Step.Leaves) << "at " << Step.X << ", " << Step.Y;
    }
  }
}

}  // namespace
