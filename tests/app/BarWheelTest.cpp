// The wheel over the bar in process: a notch belongs to where the pointer was as the wheel
// turned, not to where it is by the time the bar reads the message.
#include "app/BarWheel.h"

#include "common/WinHandle.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>

#include <optional>

using namespace TestSupport;

namespace {

constexpr RECT BarRect{100, 100, 300, 160};
constexpr POINT OverTheBar{200, 130};
constexpr POINT AwayFromTheBar{1200, 700};

// A stand-in for the bar: its window procedure hands each wheel message to the wheel.
struct TWheelWindow {
  static LRESULT CALLBACK Procedure(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    auto* Self = reinterpret_cast<TWheelWindow*>(GetWindowLongPtrW(Wnd, GWLP_USERDATA));
    if (Self && (Msg == WM_MOUSEWHEEL || Msg == WM_MOUSEHWHEEL)) {
      Self->Move = Self->Wheel.Turn(Wnd, Msg == WM_MOUSEHWHEEL, GET_WHEEL_DELTA_WPARAM(WParam));
      return 0;
    }
    return DefWindowProcW(Wnd, Msg, WParam, LParam);
  }
  TBarWheel Wheel;
  std::optional<int> Move;
};

TEST(BarWheelTest, ANotchBelongsToWhereThePointerWasAsTheWheelTurned) {
  WNDCLASSW Class{};
  Class.lpfnWndProc = TWheelWindow::Procedure;
  Class.hInstance = GetModuleHandleW(nullptr);
  Class.lpszClassName = L"BarWheelTestWindow";
  RegisterClassW(&Class);
  const struct {
    const char* Name;
    POINT TurnedAt;
    POINT ReadAt;
    UINT Message;
    int Delta;
    int Expected;
  } Cases[] = {
      {"turned over the bar, the pointer gone on", OverTheBar, AwayFromTheBar, WM_MOUSEWHEEL, -WHEEL_DELTA, 1},
      {"tilted over the bar, the pointer gone on", OverTheBar, AwayFromTheBar, WM_MOUSEHWHEEL, -WHEEL_DELTA, -1},
      {"turned away, the pointer come over the bar", AwayFromTheBar, OverTheBar, WM_MOUSEWHEEL, -WHEEL_DELTA, 0},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TWheelWindow Bar;
    Win::WindowHandle Wnd(CreateWindowExW(0, Class.lpszClassName, L"", WS_POPUP, BarRect.left, BarRect.top,
                                          BarRect.right - BarRect.left, BarRect.bottom - BarRect.top, nullptr, nullptr,
                                          Class.hInstance, nullptr));
    ASSERT_TRUE(Wnd);
    SetWindowLongPtrW(Wnd.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&Bar));
    // A posted message carries the pointer's place at the moment it was posted.
    ASSERT_TRUE(SetCursorPos(Case.TurnedAt.x, Case.TurnedAt.y));
    ASSERT_TRUE(
        PostMessageW(Wnd.Get(), Case.Message, MAKEWPARAM(0, Case.Delta), MAKELPARAM(Case.TurnedAt.x, Case.TurnedAt.y)));
    ASSERT_TRUE(SetCursorPos(Case.ReadAt.x, Case.ReadAt.y));
    PumpMessages(50);
    EXPECT_EQ(Bar.Move, std::optional<int>(Case.Expected));
  }
}

}  // namespace
