// The start-up in this process, with stand-ins for the single-instance guard's two calls:
// a copy that misses the open because another copy has not yet created the mutex, and a copy
// that may neither open nor create the mutex of a copy running as administrator.
#include "app/Startup.h"
#include "app/Texts.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TStandInMutexCalls : public TMutexCalls {
 public:
  // An open that finds nothing fails with OpenError; a creation gives a handle only with no
  // error or with ERROR_ALREADY_EXISTS.
  TStandInMutexCalls(bool OpenFinds, DWORD OpenError, DWORD CreateError)
      : FOpenFinds(OpenFinds), FOpenError(OpenError), FCreateError(CreateError) {}
  HANDLE Open(const wchar_t* Name, DWORD& Error) override {
    Names.push_back(Name);
    ++Opens;
    Error = FOpenFinds ? ERROR_SUCCESS : FOpenError;
    return FOpenFinds ? AnyHandle() : nullptr;
  }
  HANDLE Create(const wchar_t* Name, DWORD& Error) override {
    Names.push_back(Name);
    ++Creates;
    Error = FCreateError;
    return FCreateError == ERROR_SUCCESS || FCreateError == ERROR_ALREADY_EXISTS ? AnyHandle() : nullptr;
  }
  int Opens = 0;
  int Creates = 0;
  std::vector<std::wstring> Names;

 private:
  // A real handle, so that the guard can close or keep it as it would the mutex.
  static HANDLE AnyHandle() { return CreateEventW(nullptr, TRUE, FALSE, nullptr); }
  bool FOpenFinds;
  DWORD FOpenError;
  DWORD FCreateError;
};

// Counts the bar windows that this thread creates; one that appears is closed again, so that
// a copy which wrongly runs ends its message loop instead of holding up the test.
class TBarWatch {
 public:
  TBarWatch()
      : FHook(SetWindowsHookExW(WH_CBT, HookProc, nullptr, GetCurrentThreadId())),
        FTimer(SetTimer(nullptr, 0, 300, CloseBars)) {
    Current = this;
  }
  TBarWatch(const TBarWatch&) = delete;
  TBarWatch& operator=(const TBarWatch&) = delete;
  ~TBarWatch() {
    KillTimer(nullptr, FTimer);
    Current = nullptr;
  }
  bool Hooked() const { return FHook && FTimer; }
  int BarsCreated = 0;

 private:
  static bool IsBar(HWND Wnd) {
    wchar_t Class[64] = {};
    GetClassNameW(Wnd, Class, 64);
    return std::wstring(Class) == MorvaneTexts::FormClassName;
  }
  static LRESULT CALLBACK HookProc(int Code, WPARAM WParam, LPARAM LParam) noexcept {
    if (Code == HCBT_CREATEWND && Current && IsBar(reinterpret_cast<HWND>(WParam))) ++Current->BarsCreated;
    return CallNextHookEx(nullptr, Code, WParam, LParam);
  }
  static void CALLBACK CloseBars(HWND, UINT, UINT_PTR, DWORD) noexcept {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND Wnd, LPARAM) -> BOOL {
          if (IsBar(Wnd) && IsWindowVisible(Wnd)) PostMessageW(Wnd, WM_CLOSE, 0, 0);
          return TRUE;
        },
        0);
  }
  static inline TBarWatch* Current = nullptr;
  Win::HookHandle FHook;
  UINT_PTR FTimer;
};

TEST(StartupTest, ACopyThatFindsTheGuardTakenEndsWithoutItsBar) {
  const struct {
    const char* Name;
    bool OpenFinds;
    DWORD OpenError;
    DWORD CreateError;
    int ExpectedCreates;
    int ExpectedBars;
  } Cases[] = {
      {"another copy is running", true, ERROR_SUCCESS, ERROR_SUCCESS, 0, 0},
      {"another copy created the mutex after this one's open", false, ERROR_FILE_NOT_FOUND, ERROR_ALREADY_EXISTS, 1, 0},
      {"another copy runs as administrator", false, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED, 0, 0},
      {"a copy as administrator created the mutex after this one's open", false, ERROR_FILE_NOT_FOUND,
       ERROR_ACCESS_DENIED, 1, 0},
      {"the mutex cannot be made for another reason", false, ERROR_FILE_NOT_FOUND, ERROR_INVALID_HANDLE, 1, 1},
      {"the only copy", false, ERROR_FILE_NOT_FOUND, ERROR_SUCCESS, 1, 1},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    ASSERT_TRUE(TestSupport::ResetMakerDataFolder());
    TStandInMutexCalls Calls(Case.OpenFinds, Case.OpenError, Case.CreateError);
    TBarWatch Watch;
    ASSERT_TRUE(Watch.Hooked());
    RunMorvane(Calls);
    EXPECT_EQ(Calls.Opens, 1);
    EXPECT_EQ(Calls.Creates, Case.ExpectedCreates);
    for (const std::wstring& Name : Calls.Names) EXPECT_EQ(Name, L"Morvane/Ovix Project");
    EXPECT_EQ(Watch.BarsCreated, Case.ExpectedBars);
  }
  TestSupport::ResetMakerDataFolder();
}

}  // namespace
