// The steps of ForceForegroundWindow, followed on a stand-in window manager.
#include "helpers/ForegroundLockGuard.h"
#include "helpers/ForegroundSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Fake handles compared only by identity. IsWindow knows just these two, so any other value acts
// as a vanished window.
const HWND Bar = reinterpret_cast<HWND>(0x100);
const HWND Other = reinterpret_cast<HWND>(0x200);
constexpr DWORD BarThread = 11;
constexpr DWORD OtherThread = 22;
// The fake's starting lock time-out. Every path must leave the lock at this value again.
constexpr DWORD SavedTimeout = 200000;
// Version 10.0 takes the attach path and NT 4.0 does not, as the CanAttachForForeground table in
// SystemVersionTests shows.
const Ovix::TSystemVersion Windows10{VER_PLATFORM_WIN32_NT, 10, 0};
const Ovix::TSystemVersion WindowsNt4{VER_PLATFORM_WIN32_NT, 4, 0};

// A window manager with two windows whose foreground lock gives way to an attached thread or
// to a zero time-out, as the real one does.
class TFakeSystem : public Ovix::TForegroundSystem {
 public:
  HWND Foreground = Other;
  bool AttachWorks = true;
  bool LockReadWorks = true;
  bool RefusesActivation = false;
  bool LosesForegroundOnDetach = false;  // what Wine does after a detach
  bool ThrowsOnActivation = false;
  DWORD LockTimeout = SavedTimeout;
  int Attaches = 0;
  int Detaches = 0;
  int LockWrites = 0;
  int Activations = 0;

  bool IsWindow(HWND Wnd) override { return Wnd == Bar || Wnd == Other; }
  HWND GetForegroundWindow() override { return Foreground; }
  DWORD GetWindowThread(HWND Wnd) override { return Wnd == Bar ? BarThread : Wnd == Other ? OtherThread : 0; }
  // Attaching fails, as the real call does, for a zero thread or a thread attached to itself. Only
  // successful attaches are counted, so Attaches minus Detaches is the number still attached.
  bool AttachThreadInput(DWORD From, DWORD To, bool Attach) override {
    if (Attach) {
      if (!AttachWorks || From == 0 || To == 0 || From == To) return false;
      ++Attaches;
      return true;
    }
    ++Detaches;
    if (LosesForegroundOnDetach) Foreground = nullptr;
    return true;
  }
  void BringWindowToTop(HWND) override {}
  void SetForegroundWindow(HWND Wnd) override {
    ++Activations;
    if (ThrowsOnActivation) throw std::runtime_error("activation failed");
    // Activation only takes effect while an attach is outstanding or the lock time-out is zero,
    // which are the two routes ForceForegroundWindowOn can take.
    const bool Unlocked = Attaches > Detaches || LockTimeout == 0;
    if (Unlocked && !RefusesActivation) Foreground = Wnd;
  }
  bool ReadForegroundLockTimeout(DWORD& Ms) override {
    // Ms is filled even when the read reports failure, so the guard's no-write rule is tested
    // against a value that looks usable.
    Ms = LockTimeout;
    return LockReadWorks;
  }
  bool WriteForegroundLockTimeout(DWORD Ms) override {
    ++LockWrites;
    LockTimeout = Ms;
    return true;
  }
};

// Each row gives the window, the current foreground, the version and the fake's switches, then the
// expected result, whether an attach happens, and whether the lock path runs. For example, on
// "attach refused" no attach succeeds, the lock is written to 0, activation then works, and the
// lock is restored. On "older system" the lock stays at 200000, so activation has no effect and
// the result is false.
TEST(ForceForegroundStepsTest, EachPathEndsWithTheLockAsItWasAndEveryAttachUndone) {
  const struct {
    const char* Name;
    HWND Wnd;
    HWND Foreground;
    Ovix::TSystemVersion Version;
    bool AttachWorks;
    bool LosesForegroundOnDetach;
    bool RefusesActivation;
    bool Expected;
    bool ExpectAttach;
    bool ExpectLockPath;
  } Cases[] = {
      {"already in front", Bar, Bar, Windows10, true, false, false, true, false, false},
      {"attached", Bar, Other, Windows10, true, false, false, true, true, false},
      {"attach refused", Bar, Other, Windows10, false, false, false, true, false, true},
      {"no foreground window", Bar, nullptr, Windows10, true, false, false, true, false, true},
      {"foreground lost on detach", Bar, Other, Windows10, true, true, false, true, true, true},
      {"activation refused", Bar, Other, Windows10, false, false, true, false, false, true},
      {"older system", Bar, Other, WindowsNt4, true, false, false, false, false, false},
      {"window gone", reinterpret_cast<HWND>(0x300), nullptr, Windows10, true, false, false, false, false, false},
  };
  for (const auto& Case : Cases) {
    TFakeSystem System;
    System.Foreground = Case.Foreground;
    System.AttachWorks = Case.AttachWorks;
    System.LosesForegroundOnDetach = Case.LosesForegroundOnDetach;
    System.RefusesActivation = Case.RefusesActivation;
    EXPECT_EQ(Ovix::ForceForegroundWindowOn(System, Case.Version, Case.Wnd), Case.Expected) << Case.Name;
    EXPECT_EQ(System.Foreground == Case.Wnd, Case.Expected) << Case.Name;
    EXPECT_EQ(System.Attaches > 0, Case.ExpectAttach) << Case.Name;
    // Every successful attach must be undone by a detach, whatever the outcome.
    EXPECT_EQ(System.Detaches, System.Attaches) << Case.Name;
    // The lock path writes exactly twice, zero and then the saved value. Any other count would
    // either leave the lock changed or write it when it was not needed.
    EXPECT_EQ(System.LockWrites, Case.ExpectLockPath ? 2 : 0) << Case.Name;
    EXPECT_EQ(System.LockTimeout, SavedTimeout) << Case.Name;
  }
}

TEST(ForceForegroundStepsTest, TheOlderSystemsPathStillActivates) {
  TFakeSystem System;
  System.LockTimeout = 0;  // an older system without a lock
  // With the lock already at zero, the fake lets the activation through. A true result therefore
  // shows that the older-system path still calls SetForegroundWindow, with no attach and no lock
  // write.
  EXPECT_TRUE(Ovix::ForceForegroundWindowOn(System, WindowsNt4, Bar));
  EXPECT_EQ(System.Attaches, 0);
  EXPECT_EQ(System.LockWrites, 0);
}

TEST(ForceForegroundStepsTest, AnErrorDuringActivationStillRestoresTheLockAndDetaches) {
  // Both ways in are covered: with attach working, the throw happens while the threads are
  // attached; without it, the throw happens while the lock is zero.
  for (const bool AttachWorks : {true, false}) {
    TFakeSystem System;
    System.AttachWorks = AttachWorks;
    System.ThrowsOnActivation = true;
    EXPECT_THROW(Ovix::ForceForegroundWindowOn(System, Windows10, Bar), std::runtime_error);
    EXPECT_EQ(System.Detaches, System.Attaches) << "attach works: " << AttachWorks;
    EXPECT_EQ(System.LockTimeout, SavedTimeout) << "attach works: " << AttachWorks;
  }
}

TEST(ForegroundLockGuardTest, ZeroInsideTheScopeAndTheSavedValueAfter) {
  TFakeSystem System;
  {
    // Construction reads the saved 200000 and writes zero.
    const Ovix::TForegroundLockGuard Guard(System);
    EXPECT_EQ(System.LockTimeout, 0u);
  }
  EXPECT_EQ(System.LockTimeout, SavedTimeout);
}

TEST(ForegroundLockGuardTest, AnUnreadableTimeoutIsNeverOverwritten) {
  TFakeSystem System;
  // When the read fails the guard has no value to restore, so it must not write zero either,
  // leaving no writes at all.
  System.LockReadWorks = false;
  { const Ovix::TForegroundLockGuard Guard(System); }
  EXPECT_EQ(System.LockWrites, 0);
}

}  // namespace
