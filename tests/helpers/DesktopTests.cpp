// Topmost band, foreground and the pointer, on the test display's real window manager.
#include "helpers/ForegroundLockGuard.h"
#include "helpers/ForegroundSystem.h"
#include "helpers/Ovix.h"
#include "tests/helpers/TestWindow.h"
#include "tests/support/Pointer.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>

namespace {

using HelperTests::TTestWindow;

// A 200 x 80 rectangle at (300, 300) in screen coordinates. The topmost test checks that the
// window ends with exactly these bounds. The pointer test aims at its centre (400, 340) and at
// (550, 430), which lies outside it.
const RECT BarBounds{300, 300, 500, 380};

// Reads the system-wide foreground lock time-out in milliseconds. A failed read fails the test but
// still returns 0.
DWORD ReadLockTimeout() {
  DWORD Ms = 0;
  EXPECT_TRUE(SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &Ms, 0));
  return Ms;
}

// SPI_SETFOREGROUNDLOCKTIMEOUT takes the value itself in the pointer argument, which is why the
// integer is cast to a pointer. The result is not checked. fWinIni 0 keeps the change out of the
// user profile.
void WriteLockTimeout(DWORD Ms) {
  SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<PVOID>(static_cast<UINT_PTR>(Ms)), 0);
}

// Sets a time-out no routine would pick by chance and gives the old one back at the end.
class TDistinctLockTimeout {
 public:
  static constexpr DWORD Value = 123457;
  // The old value is read before the new one is written, so the destructor puts back whatever the
  // desktop had, even when a failed ASSERT returns from the test early.
  TDistinctLockTimeout() : FOld(ReadLockTimeout()) { WriteLockTimeout(Value); }
  // Copying is deleted because a copy would restore the saved value a second time.
  TDistinctLockTimeout(const TDistinctLockTimeout&) = delete;
  TDistinctLockTimeout& operator=(const TDistinctLockTimeout&) = delete;
  ~TDistinctLockTimeout() { WriteLockTimeout(FOld); }

 private:
  DWORD FOld;
};

// The running system, with a count of the calls that change shared state.
class TRecordingSystem final : public Ovix::TForegroundSystem {
 public:
  // Only attach calls and lock writes are counted; reads, detaches and activations pass through
  // uncounted.
  int Attaches = 0;
  int LockWrites = 0;

  bool IsWindow(HWND Wnd) override { return FReal.IsWindow(Wnd); }
  HWND GetForegroundWindow() override { return FReal.GetForegroundWindow(); }
  DWORD GetWindowThread(HWND Wnd) override { return FReal.GetWindowThread(Wnd); }
  bool AttachThreadInput(DWORD From, DWORD To, bool Attach) override {
    if (Attach) ++Attaches;
    return FReal.AttachThreadInput(From, To, Attach);
  }
  void BringWindowToTop(HWND Wnd) override { FReal.BringWindowToTop(Wnd); }
  void SetForegroundWindow(HWND Wnd) override { FReal.SetForegroundWindow(Wnd); }
  bool ReadForegroundLockTimeout(DWORD& Ms) override { return FReal.ReadForegroundLockTimeout(Ms); }
  bool WriteForegroundLockTimeout(DWORD Ms) override {
    ++LockWrites;
    return FReal.WriteForegroundLockTimeout(Ms);
  }

 private:
  // Every override forwards to the object User32ForegroundSystem returns, so the real window
  // manager answers each call.
  Ovix::TForegroundSystem& FReal = Ovix::User32ForegroundSystem();
};

// Polls the foreground window, pumping messages between checks, because a foreground change made
// by another process shows up asynchronously. It gives up after 100 rounds and reports the final
// state.
bool WaitForForeground(HWND Wnd) {
  for (int I = 0; I < 100 && GetForegroundWindow() != Wnd; ++I) TestSupport::PumpMessages(30);
  return GetForegroundWindow() == Wnd;
}

TEST(SetWindowTopMostTest, IntoAndOutOfTheTopmostBandBothShowTheWindow) {
  TTestWindow Wnd(BarBounds);
  ASSERT_FALSE(IsWindowVisible(Wnd.Get()));
  // The window is hidden before each call, so the visibility check proves SetWindowTopMost shows
  // the window both when it enters and when it leaves the topmost band. The true, false, true
  // order also covers entering the band again after leaving it.
  for (const bool TopMost : {true, false, true}) {
    ShowWindow(Wnd.Get(), SW_HIDE);
    EXPECT_TRUE(Ovix::SetWindowTopMost(Wnd.Get(), TopMost)) << "topmost: " << TopMost;
    EXPECT_TRUE(IsWindowVisible(Wnd.Get())) << "topmost: " << TopMost;
    EXPECT_EQ((GetWindowLongPtrW(Wnd.Get(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, TopMost) << "topmost: " << TopMost;
  }
  const RECT After = Wnd.Rect();
  EXPECT_TRUE(EqualRect(&After, &BarBounds)) << "the window neither moves nor resizes";
}

TEST(SetWindowTopMostTest, AVanishedWindowIsFalse) {
  // The temporary TTestWindow is destroyed at the end of the block, leaving a handle to a window
  // that no longer exists.
  HWND Gone = nullptr;
  { Gone = TTestWindow(BarBounds).Get(); }
  EXPECT_FALSE(Ovix::SetWindowTopMost(Gone, true));
  EXPECT_FALSE(Ovix::SetWindowTopMost(nullptr, false));
}

TEST(ForceForegroundWindowTest, TakesTheForegroundFromAnotherProcessAndRestoresTheLock) {
  const TDistinctLockTimeout Lock;
  TTestWindow Bar(BarBounds);
  ShowWindow(Bar.Get(), SW_SHOWNOACTIVATE);
  // A window in another process holds the foreground first, so ForceForegroundWindow has to take
  // it across processes rather than from its own thread.
  auto Fixture = TestSupport::TestProcess::Start(TestSupport::ToWindowsPath(FIXTURE_WINDOW_EXE), L"\"Ovix front\"");
  ASSERT_TRUE(Fixture);
  const HWND Front = Fixture->WaitForWindow(L"Ovix front");
  ASSERT_NE(Front, nullptr);
  SetForegroundWindow(Front);
  // This is an ASSERT rather than an EXPECT: without the fixture in front, the rest of the test
  // would prove nothing.
  ASSERT_TRUE(WaitForForeground(Front));

  EXPECT_TRUE(Ovix::ForceForegroundWindow(Bar.Get()));
  EXPECT_EQ(GetForegroundWindow(), Bar.Get());
  // The distinct value must come back, which shows that any change ForceForegroundWindow made to
  // the lock was undone.
  EXPECT_EQ(ReadLockTimeout(), TDistinctLockTimeout::Value);
}

TEST(ForceForegroundWindowTest, TheWindowAlreadyInFrontIsLeftAsItIs) {
  const TDistinctLockTimeout Lock;
  TTestWindow Bar(BarBounds);
  ShowWindow(Bar.Get(), SW_SHOW);
  SetForegroundWindow(Bar.Get());
  ASSERT_TRUE(WaitForForeground(Bar.Get()));

  // The counted calls expose the early exit: with the window already in front, no attach and no
  // lock write may happen.
  TRecordingSystem System;
  EXPECT_TRUE(Ovix::ForceForegroundWindowOn(System, Ovix::StartupSystemVersion(), Bar.Get()));
  EXPECT_EQ(System.Attaches, 0);
  EXPECT_EQ(System.LockWrites, 0);
  // The real entry point is then checked on the same state, and it must leave both the foreground
  // and the lock unchanged.
  EXPECT_TRUE(Ovix::ForceForegroundWindow(Bar.Get()));
  EXPECT_EQ(GetForegroundWindow(), Bar.Get());
  EXPECT_EQ(ReadLockTimeout(), TDistinctLockTimeout::Value);
}

TEST(ForceForegroundWindowTest, AVanishedWindowIsFalse) {
  HWND Gone = nullptr;
  { Gone = TTestWindow(BarBounds).Get(); }
  EXPECT_FALSE(Ovix::ForceForegroundWindow(Gone));
  EXPECT_FALSE(Ovix::ForceForegroundWindow(nullptr));
}

TEST(ForegroundLockGuardTest, TheSystemsTimeoutIsZeroInsideAndTheSavedValueAfter) {
  const TDistinctLockTimeout Lock;
  {
    // Inside the guard's scope the system value reads zero. Leaving the scope must restore the
    // distinct value.
    const Ovix::TForegroundLockGuard Guard(Ovix::User32ForegroundSystem());
    EXPECT_EQ(ReadLockTimeout(), 0u);
  }
  EXPECT_EQ(ReadLockTimeout(), TDistinctLockTimeout::Value);
}

TEST(WindowUnderCursorTest, FindsTheWindowBeneathThePointer) {
  TTestWindow Wnd(BarBounds);
  // The window is made topmost so no other window on the desktop covers its centre.
  ASSERT_TRUE(Ovix::SetWindowTopMost(Wnd.Get(), true));
  const POINT Inside{(BarBounds.left + BarBounds.right) / 2, (BarBounds.top + BarBounds.bottom) / 2};
  TestSupport::MovePointerTo(Inside);
  EXPECT_EQ(Ovix::WindowUnderCursor(), Wnd.Get());
  // This point is 50 pixels right of and below the bar's bottom-right corner, so it lies outside
  // the window.
  TestSupport::MovePointerTo({BarBounds.right + 50, BarBounds.bottom + 50});
  EXPECT_NE(Ovix::WindowUnderCursor(), Wnd.Get());
  EXPECT_NE(Ovix::WindowUnderCursor(), nullptr) << "the desktop lies beneath";
}

}  // namespace
