// Forms driven by the real pointer and by window messages: cells, clicks, mouse moves,
// the setters, translucency, snapping and the close handshake.
#include "TestForm.h"

#include "tests/support/Pointer.h"
#include "tests/support/TestProcess.h"
#include "tests/support/WindowProbe.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace UiTest;
using TestSupport::PumpMessages;

namespace {

// Each test gets a fresh application and one TTestForm made through it. Form is a reference
// returned by Application, so Application must be declared first, since members are built in
// declaration order.
class FormTest : public ::testing::Test {
 protected:
  Ui::TApplication Application{ApplicationTitle};
  TTestForm& Form = Application.CreateForm<TTestForm>();
};

// The form's client area is 194 x 47. Image1 (alLeft) covers x 0..63, Image2 (alLeft) covers
// 64..127, and Image3 (alRight) starts at 194 - 64 = 130. That leaves columns 128 and 129 as the
// bare form, where a click must reach no image.
TEST_F(FormTest, CellsAreDockedAndAClickHitsOnlyItsCell) {
  Form.ShowInFront();
  EXPECT_EQ(TestSupport::ReadWindowFacts(Form.Handle()).ClientWidth, 194);
  EXPECT_EQ(TestSupport::ReadWindowFacts(Form.Handle()).ClientHeight, 47);
  struct Case {
    int X;
    int Image;  // 0: the background strip
  };
  // The cases sit on each boundary: 63 and 64 on either side of the first join, 127 as the last
  // column of Image2, 128 and 129 as the gap, and 130 and 193 as the first and last columns of
  // Image3.
  const Case Cases[] = {{0, 1}, {63, 1}, {64, 2}, {127, 2}, {128, 0}, {129, 0}, {130, 3}, {193, 3}};
  for (const auto& C : Cases) {
    Form.Clicks.clear();
    Sleep(GetDoubleClickTime() + 50);  // so two clicks close together are not a double-click
    TestSupport::ClickAt(Form.ScreenPoint(C.X, 20));
    PumpMessages(50);
    // Image 0 stands for the strip, which records nothing, so the expected list is empty.
    const std::vector<int> Expected = C.Image ? std::vector<int>{C.Image} : std::vector<int>{};
    EXPECT_EQ(Form.Clicks, Expected) << "client x " << C.X;
  }
}

// A click counts only when the press and the release land on the same image. Moving from x 30
// (Image1) to 90 (Image2) gives nothing. Leaving Image1 and returning to x 30 before release still
// counts as 1. Releasing at y 200, below the 47-pixel client, gives nothing. A press in the strip
// at 128 and a release on Image3 gives nothing.
TEST_F(FormTest, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
  Form.ShowInFront();
  struct Case {
    const char* Name;
    std::vector<POINT> Path;  // pressed at the first point, released at the last
    std::vector<int> Expected;
  };
  const std::vector<Case> Cases = {
      {"press on one, release on the next", {{30, 20}, {90, 20}}, {}},
      {"leave and come back while pressed", {{30, 20}, {90, 20}, {30, 25}}, {1}},
      {"release outside the form", {{150, 20}, {150, 200}}, {}},
      {"press on the strip, release on a button", {{128, 20}, {150, 20}}, {}},
  };
  for (const auto& C : Cases) {
    Form.Clicks.clear();
    Sleep(GetDoubleClickTime() + 50);
    // The pointer reaches the first point before the button goes down, so the press starts there.
    // The middle points are visited while the button is held.
    TestSupport::MovePointerTo(Form.ScreenPoint(C.Path.front().x, C.Path.front().y));
    TestSupport::PressLeft();
    for (size_t I = 1; I < C.Path.size(); ++I) TestSupport::MovePointerTo(Form.ScreenPoint(C.Path[I].x, C.Path[I].y));
    TestSupport::ReleaseLeft();
    PumpMessages(50);
    EXPECT_EQ(Form.Clicks, C.Expected) << C.Name;
  }
}

// A double-click on Image2 (x 90) must record exactly one click, {2}. With Block at 500, the first
// click's handler sleeps 500 ms inside the click, so the second press and release queue up while
// the thread is busy. The pump then runs Block + 300 ms to cover that stall.
TEST_F(FormTest, ADoubleClickClicksOnceEvenWhenTheFirstClickBlocksTheThread) {
  Form.ShowInFront();
  for (DWORD Block : {0, 500}) {
    Form.Clicks.clear();
    // ClickAction runs after the image number has been pushed to Clicks, so the blocking happens
    // inside the click handler itself.
    Form.ClickAction = [Block](int) { Sleep(Block); };
    TestSupport::DoubleClickAt(Form.ScreenPoint(90, 20));
    PumpMessages(Block + 300);
    EXPECT_EQ(Form.Clicks, std::vector<int>{2}) << "first click blocking for " << Block << " ms";
    Sleep(GetDoubleClickTime() + 50);  // so the next case starts a new click
  }
}

// The pointer is parked at screen (5, 5) before the form appears, so the first report comes from
// the path. Of the five points, three fall in Image1, at offset 0, so their coordinates equal the
// client ones. (129, 10) is the strip and gives no report. (140, 5) is Image3, which starts at
// 130, so it is reported as (3, 10, 5).
TEST_F(FormTest, EveryMovementOverAButtonIsReportedRelativeToIt) {
  TestSupport::MovePointerTo({5, 5});
  Form.ShowInFront();
  for (POINT At : {POINT{10, 10}, POINT{11, 10}, POINT{12, 14}, POINT{129, 10}, POINT{140, 5}})
    TestSupport::MovePointerTo(Form.ScreenPoint(At.x, At.y));
  PumpMessages(50);
  const std::vector<std::vector<int>> Expected = {{1, 10, 10}, {1, 11, 10}, {1, 12, 14}, {3, 10, 5}};
  ASSERT_EQ(Form.Moves.size(), Expected.size());
  for (size_t I = 0; I < Expected.size(); ++I) {
    EXPECT_EQ(Form.Moves[I].Image, Expected[I][0]) << "report " << I;
    EXPECT_EQ(Form.Moves[I].X, Expected[I][1]) << "report " << I;
    EXPECT_EQ(Form.Moves[I].Y, Expected[I][2]) << "report " << I;
  }
  // A change of the window under a pointer that stays put is no movement.
  Form.Moves.clear();
  // SWP_FRAMECHANGED recomputes the frame and InvalidateRect forces a repaint without moving the
  // pointer. Any report here would be a spurious move.
  SetWindowPos(Form.Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  InvalidateRect(Form.Handle(), nullptr, TRUE);
  PumpMessages(100);
  EXPECT_TRUE(Form.Moves.empty());
}

// Counts the WM_WINDOWPOSCHANGING messages one window gets on this thread.
class PositionChangeCounter {
 public:
  // WH_CALLWNDPROC limited to this thread sees each message sent to this thread's windows. The
  // hook procedure is static and has no context, so the watched window and the count live in
  // static fields that every instance shares. The constructor resets Count to zero.
  explicit PositionChangeCounter(HWND Wnd) {
    Watched = Wnd;
    Count = 0;
    FHook.Reset(SetWindowsHookExW(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId()));
  }
  static inline HWND Watched = nullptr;
  static inline int Count = 0;

 private:
  static LRESULT CALLBACK Hook(int Code, WPARAM WParam, LPARAM LParam) noexcept {
    const auto* Msg = reinterpret_cast<const CWPSTRUCT*>(LParam);
    // Only HC_ACTION calls carry a message to inspect. Every call is passed down the chain either
    // way.
    if (Code == HC_ACTION && Msg->hwnd == Watched && Msg->message == WM_WINDOWPOSCHANGING) ++Count;
    return CallNextHookEx(nullptr, Code, WParam, LParam);
  }
  Win::HookHandle FHook;
};

// ShowInFront(400, 300) already places the form at left 400 and top 300, so the first three
// setters change nothing. SetWindowPos sends WM_WINDOWPOSCHANGING synchronously on this thread, so
// the count is up to date right after each setter, without pumping.
TEST_F(FormTest, TheSettersMoveTheWindowOnlyWhenTheRectangleChanges) {
  Form.ShowInFront(400, 300);
  const int Height = Form.Height();
  PositionChangeCounter Counter(Form.Handle());
  Form.SetTop(300);
  Form.SetLeft(400);
  Form.SetHeight(Height);
  EXPECT_EQ(PositionChangeCounter::Count, 0) << "nothing changed, so nothing was sent";
  Form.SetTop(320);
  EXPECT_EQ(PositionChangeCounter::Count, 1);
  Form.SetHeight(Height - 10);
  EXPECT_EQ(PositionChangeCounter::Count, 2);
  EXPECT_EQ(Form.Top(), 320);
  EXPECT_EQ(Form.Left(), 400);
  EXPECT_EQ(Form.Height(), Height - 10);
}

// TestFormParams gives the form an AlphaBlendValue of 128. That value must appear once alpha
// blending is on, and WS_EX_LAYERED must be gone once it is off.
TEST_F(FormTest, TranslucencyIsTheLayeredStyleWithTheFormsAlpha) {
  Form.ShowInFront();
  EXPECT_FALSE(TestSupport::ReadWindowFacts(Form.Handle()).Alpha) << "opaque when created";
  Form.SetAlphaBlend(true);
  EXPECT_TRUE(Form.AlphaBlend());
  EXPECT_EQ(TestSupport::ReadWindowFacts(Form.Handle()).Alpha, std::optional<BYTE>(128));
  Form.SetAlphaBlend(false);
  EXPECT_FALSE(TestSupport::ReadWindowFacts(Form.Handle()).ExStyle & WS_EX_LAYERED);
}

// The snap buffer is 10: at 9 pixels from an edge the form joins it, at 10 it stays. The last case
// is also 9 pixels from the right edge, since right = Work.right - 9. Its width grows by 4,
// though, so it must keep its proposed left of Work.right - Width - 13.
TEST_F(FormTest, MovesNearAWorkAreaEdgeSnapButResizesDoNot) {
  Form.ShowInFront(400, 300);
  MONITORINFO Monitor{};
  Monitor.cbSize = sizeof(Monitor);
  GetMonitorInfoW(MonitorFromWindow(Form.Handle(), MONITOR_DEFAULTTONEAREST), &Monitor);
  const RECT Work = Monitor.rcWork;
  const int Width = Form.Width(), Height = Form.Height();
  struct Case {
    const char* Name;
    int Left, Top, Width, Height;
    int ExpectedLeft, ExpectedTop;
  };
  const Case Cases[] = {
      {"9 from the left", Work.left + 9, 300, Width, Height, Work.left, 300},
      {"10 from the left", Work.left + 10, 300, Width, Height, Work.left + 10, 300},
      {"9 from the bottom", 400, Work.bottom - Height - 9, Width, Height, 400, Work.bottom - Height},
      {"9 from the right and resized", Work.right - Width - 9 - 4, 300, Width + 4, Height, Work.right - Width - 13,
       300},
  };
  for (const auto& C : Cases) {
    // Each case starts from the same place and size, so the case's bounds are a move from (400,
    // 300) and its size change is measured against the designed size.
    Form.SetBounds(400, 300, Width, Height);
    Form.SetBounds(C.Left, C.Top, C.Width, C.Height);
    EXPECT_EQ(Form.Left(), C.ExpectedLeft) << C.Name;
    EXPECT_EQ(Form.Top(), C.ExpectedTop) << C.Name;
  }
}

// OnCreate fires once during construction and the window starts hidden. SWP_SHOWWINDOW on the
// hidden form fires OnShow, but a second one on the visible form must not. After SW_HIDE, Show
// fires OnShow again. The form is owned by the application's window, which stays hidden.
TEST_F(FormTest, TheFormIsCreatedHiddenAndOnShowComesEachTimeItAppears) {
  EXPECT_EQ(Form.Created, 1);
  EXPECT_FALSE(IsWindowVisible(Form.Handle()));
  EXPECT_EQ(Form.Shown, 0);
  SetWindowPos(Form.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  EXPECT_EQ(Form.Shown, 1);
  SetWindowPos(Form.Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  EXPECT_EQ(Form.Shown, 1) << "already visible";
  ShowWindow(Form.Handle(), SW_HIDE);
  Form.Show();
  EXPECT_EQ(Form.Shown, 2);
  EXPECT_EQ(GetWindow(Form.Handle(), GW_OWNER), Application.Handle());
  EXPECT_FALSE(IsWindowVisible(Application.Handle()));
}

// Wine never sends WM_DPICHANGED, so the test sends what Windows sends on a move to a 144-DPI monitor.
TEST_F(FormTest, ADpiChangeTakesTheSuggestedPlaceAndRescalesEverySize) {
  // At 144 DPI the scale is 144 / 96 = 1.5. The designed 194 x 47 client becomes 291 x 70.5, which
  // is expected as 71. Image3's 64-pixel width becomes 96, so it spans 291 - 96 = 195 to 291.
  Form.ShowInFront(400, 300);
  // The suggested 300 x 110 does not match the window around a 291 x 71 client, so the client
  // checks below can tell whether the size was taken from the suggestion or worked out.
  RECT Suggested{500, 320, 500 + 300, 320 + 110};
  SendMessageW(Form.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&Suggested));
  const auto Facts = TestSupport::ReadWindowFacts(Form.Handle());
  EXPECT_EQ(Facts.Rect.left, 500);
  EXPECT_EQ(Facts.Rect.top, 320);
  EXPECT_EQ(Facts.ClientWidth, 291) << "the client is worked out afresh, not taken from the suggestion";
  EXPECT_EQ(Facts.ClientHeight, 71);
  EXPECT_EQ(Form.Dpi(), 144u);
  const RECT Third = Form.Image3.BoundsRect();
  EXPECT_EQ(Third.left, 195);
  EXPECT_EQ(Third.right, 291);
  EXPECT_EQ(Third.bottom, 71);
}

// Asked before a move to a monitor of another DPI; the answer becomes the suggested rectangle.
std::optional<SIZE> AskScaledSize(HWND Form, UINT Dpi) {
  SIZE Size{1, 1};
  // A zero result means the window left the size to the system's default scaling, reported here as
  // no answer.
  if (!SendMessageW(Form, WM_GETDPISCALEDSIZE, Dpi, reinterpret_cast<LPARAM>(&Size))) return std::nullopt;
  return Size;
}

// Both with and without a caption, the form is first sized so its client is exactly 194 x 47, from
// the difference between its window size and its client size. Asked at its own 96 DPI, it must
// answer its current window size. At 144 DPI the answer must grow by at least the client growth of
// 97 x 24.
TEST_F(FormTest, TheSizeForAnotherDpiIsTheWindowAroundTheDesignedClientArea) {
  Form.ShowInFront(400, 300);
  const struct {
    const char* Name;
    bool Caption;
  } Looks[] = {{"with its caption", true}, {"without it", false}};
  for (const auto& Look : Looks) {
    SCOPED_TRACE(Look.Name);
    const LONG_PTR Style = GetWindowLongPtrW(Form.Handle(), GWL_STYLE);
    SetWindowLongPtrW(Form.Handle(), GWL_STYLE,
                      Look.Caption ? Style | WS_CAPTION : Style & ~static_cast<LONG_PTR>(WS_CAPTION));
    // A style change from SetWindowLongPtrW reaches the frame only after SetWindowPos with
    // SWP_FRAMECHANGED. Without it, the frame measured next would be stale.
    SetWindowPos(Form.Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The window sized by measuring its client area, at the DPI it has.
    SetWindowPos(Form.Handle(), nullptr, 0, 0,
                 194 + Form.Width() - TestSupport::ReadWindowFacts(Form.Handle()).ClientWidth,
                 47 + Form.Height() - TestSupport::ReadWindowFacts(Form.Handle()).ClientHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(TestSupport::ReadWindowFacts(Form.Handle()).ClientHeight, 47);
    const auto AtOwnDpi = AskScaledSize(Form.Handle(), 96);
    ASSERT_TRUE(AtOwnDpi) << "answered";
    EXPECT_EQ(AtOwnDpi->cx, Form.Width());
    EXPECT_EQ(AtOwnDpi->cy, Form.Height());
    const auto At144 = AskScaledSize(Form.Handle(), 144);
    ASSERT_TRUE(At144);
    EXPECT_GE(At144->cx - AtOwnDpi->cx, 291 - 194) << "the client area at 144 DPI and a frame no thinner";
    EXPECT_GE(At144->cy - AtOwnDpi->cy, 71 - 47);
  }
}

// Takes WM_QUIT off this thread's queue as well as detecting it, so one case's quit cannot show up
// in the next.
bool QuitWasPosted() {
  MSG Msg;
  return PeekMessageW(&Msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

// Every send is synchronous, so the counts are final right after the loop of steps. A close after
// an accepted session end must not query again. A cancelled session end (WM_ENDSESSION with FALSE)
// lets the following close query a second time, giving 2.
TEST_F(FormTest, TheCloseQueryRunsOnceForEachCloseWhileTheFormIsVisible) {
  struct Step {
    UINT Msg;
    WPARAM WParam;
  };
  struct Case {
    const char* Name;
    bool AllowClose;
    std::vector<Step> Steps;
    int ExpectedQueries;
    bool ExpectedQuit;
  };
  const Case Cases[] = {
      {"close request", true, {{WM_CLOSE, 0}}, 1, true},
      {"refused close", false, {{WM_CLOSE, 0}}, 1, false},
      {"session end", true, {{WM_QUERYENDSESSION, 0}, {WM_ENDSESSION, TRUE}}, 1, true},
      {"session end, then a close", true, {{WM_QUERYENDSESSION, 0}, {WM_ENDSESSION, TRUE}, {WM_CLOSE, 0}}, 1, true},
      {"session end without the query", true, {{WM_ENDSESSION, TRUE}}, 1, true},
      {"cancelled session end, then a close",
       true,
       {{WM_QUERYENDSESSION, 0}, {WM_ENDSESSION, FALSE}, {WM_CLOSE, 0}},
       2,
       true},
  };
  for (const auto& C : Cases) {
    // Each case builds its own application and form inside the loop and drops them at the end of
    // the iteration, so a closed form or an earlier quit does not carry over.
    Ui::TApplication Own(ApplicationTitle);
    TTestForm& Closing = Own.CreateForm<TTestForm>();
    Closing.ShowInFront();
    Closing.AllowClose = C.AllowClose;
    for (const Step& S : C.Steps) SendMessageW(Closing.Handle(), S.Msg, S.WParam, 0);
    EXPECT_EQ(Closing.CloseQueries, C.ExpectedQueries) << C.Name;
    EXPECT_TRUE(Closing.VisibleAtEveryQuery) << C.Name;
    EXPECT_EQ(QuitWasPosted(), C.ExpectedQuit) << C.Name;
  }
}

// The answer to WM_QUERYENDSESSION follows AllowClose through OnCloseQuery: FALSE refuses the
// session end and TRUE allows it.
TEST_F(FormTest, ARefusedSessionEndIsReportedToTheSystem) {
  Form.ShowInFront();
  Form.AllowClose = false;
  EXPECT_EQ(SendMessageW(Form.Handle(), WM_QUERYENDSESSION, 0, 0), FALSE);
  Form.AllowClose = true;
  EXPECT_EQ(SendMessageW(Form.Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
}

}  // namespace
