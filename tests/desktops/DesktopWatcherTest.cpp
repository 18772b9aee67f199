// The watcher on Explorer's keys: changes made by another process are signalled, the watch is
// renewed after each, and keys made after the start are picked up.
#include "desktops/DesktopWatcher.h"

#include "tests/support/DesktopRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <thread>
#include <utility>

using namespace TestSupport;

namespace {

const wchar_t SessionInfoKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\SessionInfo";

// Another program writes the value, as Explorer does.
bool AddBinaryFromOutside(const std::wstring& Key, const wchar_t* Name, const void* Bytes, std::size_t Count) {
  return RunRegTool(L"add \"HKCU\\" + Key + L"\" /v " + Name + L" /t REG_BINARY /d " + HexBytes(Bytes, Count) + L" /f");
}

bool SwitchFromOutside(TDesktopLayout Layout, int Index) {
  const GUID Id = TestDesktopId(Index);
  return AddBinaryFromOutside(CurrentDesktopKeyPath(Layout), L"CurrentVirtualDesktop", &Id, sizeof(Id));
}

bool AddListFromOutside(int Count) {
  std::vector<GUID> List;
  for (int I = 0; I < Count; ++I) List.push_back(TestDesktopId(I));
  return AddBinaryFromOutside(DesktopsKeyPath(), L"VirtualDesktopIDs", List.data(), List.size() * sizeof(GUID));
}

// What the bar's message loop does: waits for any of the watcher's signals.
bool WaitForSignal(const TDesktopWatcher& Watcher, DWORD TimeoutMs) {
  const auto Signals = Watcher.Signals();
  const DWORD Count = static_cast<DWORD>(Signals.size());
  return WaitForMultipleObjects(Count, Signals.data(), FALSE, TimeoutMs) < WAIT_OBJECT_0 + Count;
}

class DesktopWatcherTest : public ::testing::TestWithParam<TDesktopLayout> {
 protected:
  void SetUp() override { ClearDesktops(); }
  void TearDown() override { ClearDesktops(); }

  // The signal comes, and the watcher's refresh finds the current desktop changed to Current.
  void ExpectSwitchSeen(TDesktopWatcher& Watcher, int Current, const char* What) {
    ASSERT_TRUE(WaitForSignal(Watcher, 5000)) << What;
    EXPECT_TRUE(Watcher.Refresh()) << What;
    ASSERT_TRUE(Watcher.Facts().Known()) << What;
    EXPECT_EQ(Watcher.Facts().Current, Current) << What;
  }

  // Two writes may come as one signal or as two: refreshes at each until the facts show
  // Count desktops with Current current.
  bool RefreshUntil(TDesktopWatcher& Watcher, int Count, int Current) {
    while (Watcher.Facts().Count() != Count || Watcher.Facts().Current != Current) {
      if (!WaitForSignal(Watcher, 5000)) return false;
      Watcher.Refresh();
    }
    return true;
  }
};

TEST_P(DesktopWatcherTest, ASwitchByAnotherProcessIsSignalledAndTheWatchIsRenewedAfterEach) {
  ASSERT_TRUE(SetUpDesktops({.Count = 3, .Layout = GetParam(), .Current = 0}));
  TDesktopWatcher Watcher;
  ASSERT_EQ(Watcher.Facts().Count(), 3);
  EXPECT_EQ(Watcher.Facts().Current, 0);
  EXPECT_FALSE(WaitForSignal(Watcher, 300)) << "nothing while nothing changes";

  ASSERT_TRUE(SwitchFromOutside(GetParam(), 2));
  ExpectSwitchSeen(Watcher, 2, "the first switch");
  ASSERT_TRUE(SwitchFromOutside(GetParam(), 1));
  ExpectSwitchSeen(Watcher, 1, "the second switch");
  // Where one key is watched through a parent of the other, one change can signal twice.
  for (int Repeat = 0; Repeat < 2 && WaitForSignal(Watcher, 300); ++Repeat)
    EXPECT_FALSE(Watcher.Refresh()) << "a second signal brings nothing new";
  EXPECT_FALSE(WaitForSignal(Watcher, 300)) << "nothing more after the last change";
}

TEST_P(DesktopWatcherTest, KeysMadeAfterTheStartArePickedUp) {
  RegDeleteTreeW(HKEY_CURRENT_USER, SessionInfoKey);
  TDesktopWatcher Watcher;
  EXPECT_FALSE(Watcher.Facts().Known());

  ASSERT_TRUE(AddListFromOutside(3));
  EXPECT_TRUE(RefreshUntil(Watcher, 3, 0)) << "the list's key made; no current value yet: the first desktop";
  ASSERT_TRUE(SwitchFromOutside(GetParam(), 2));
  EXPECT_TRUE(RefreshUntil(Watcher, 3, 2)) << "the current value made";
  ASSERT_TRUE(SwitchFromOutside(GetParam(), 1));
  ExpectSwitchSeen(Watcher, 1, "a switch on the key that was made");
}

TEST_P(DesktopWatcherTest, KeysDeletedAndMadeAgainArePickedUp) {
  ASSERT_TRUE(SetUpDesktops({.Count = 3, .Layout = GetParam(), .Current = 1}));
  TDesktopWatcher Watcher;
  ASSERT_TRUE(Watcher.Facts().Known());
  ClearDesktops();
  ASSERT_TRUE(WaitForSignal(Watcher, 5000)) << "the keys deleted";
  EXPECT_TRUE(Watcher.Refresh());
  EXPECT_FALSE(Watcher.Facts().Known());
  ASSERT_TRUE(AddListFromOutside(2));
  ASSERT_TRUE(SwitchFromOutside(GetParam(), 1));
  EXPECT_TRUE(RefreshUntil(Watcher, 2, 1)) << "the keys made again";
  ASSERT_TRUE(SwitchFromOutside(GetParam(), 0));
  EXPECT_TRUE(RefreshUntil(Watcher, 2, 0)) << "a switch on the keys made again";
}

// Explorer restarting deletes its keys and makes them again at once: however short the gap,
// the watch ends up on the keys made again.
TEST_P(DesktopWatcherTest, KeysDeletedAndMadeAgainAtOnceStayWatched) {
  ASSERT_TRUE(SetUpDesktops({.Count = 3, .Layout = GetParam(), .Current = 0}));
  TDesktopWatcher Watcher;
  const auto Spin = [](LONGLONG Microseconds) {
    LARGE_INTEGER Frequency, Start, Now;
    QueryPerformanceFrequency(&Frequency);
    QueryPerformanceCounter(&Start);
    do QueryPerformanceCounter(&Now);
    while ((Now.QuadPart - Start.QuadPart) * 1000000 / Frequency.QuadPart < Microseconds);
  };
  int Next = 1;
  for (LONGLONG Gap : {0, 0, 0, 100, 100, 300, 300, 600, 1000, 1000, 2000, 3000, 5000}) {
    SCOPED_TRACE(Gap);
    std::thread Explorer([&] {
      ClearDesktops();
      Spin(Gap);
      SetUpDesktops({.Count = 3, .Layout = GetParam(), .Current = 0});
    });
    // The owner's loop meanwhile, refreshing at each signal as it comes.
    const ULONGLONG Until = GetTickCount64() + 200;
    while (GetTickCount64() < Until)
      if (WaitForSignal(Watcher, 10)) Watcher.Refresh();
    Explorer.join();
    while (WaitForSignal(Watcher, 100)) Watcher.Refresh();
    Next = Next % 2 + 1;
    ASSERT_TRUE(WriteCurrentDesktop(GetParam(), Next));
    EXPECT_TRUE(RefreshUntil(Watcher, 3, Next)) << "a switch after the keys came back";
  }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, DesktopWatcherTest, ::testing::Values(dlWindows11, dlWindows10),
                         [](const auto& Info) { return Info.param == dlWindows11 ? "Windows11" : "Windows10"; });

class DesktopWatcherNamesTest : public DesktopWatcherTest {};

bool KeyExists(const std::wstring& Path) {
  HKEY Key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, Path.c_str(), 0, KEY_READ, &Key) != ERROR_SUCCESS) return false;
  RegCloseKey(Key);
  return true;
}

// The user's registry, with something done to it at one moment of the watcher's calls.
class TSteppedRegistry final : public TWatchedRegistry {
 public:
  HKEY OpenForWatching(const std::wstring& Path) const override {
    HKEY Key = TWatchedRegistry::OpenForWatching(Path);
    if (Key) FPaths[Key] = Path;
    return Key;
  }
  bool RequestChange(HKEY Key, bool Subtree, DWORD Changes, HANDLE Event) const override {
    const std::wstring& Path = FPaths[Key];
    // A request on a stand-in for the key that is looked for, which is not there yet.
    if (BeforeStandInRequest && Path == StandInPath && !KeyExists(WatchedPath))
      std::exchange(BeforeStandInRequest, nullptr)();
    return TWatchedRegistry::RequestChange(Key, Subtree, Changes, Event);
  }
  std::optional<TRegistryValue> ReadValue(const std::wstring& Key, const std::wstring& Name) const override {
    std::optional<TRegistryValue> Value = TWatchedRegistry::ReadValue(Key, Name);
    if (AfterReadOf == Name) {
      AfterReadOf.clear();
      AfterRead();
    }
    return Value;
  }
  std::wstring WatchedPath;
  std::wstring StandInPath;  // its nearest parent that is there
  mutable std::function<void()> BeforeStandInRequest;
  mutable std::wstring AfterReadOf;
  std::function<void()> AfterRead;

 private:
  mutable std::map<HKEY, std::wstring> FPaths;
};

TEST_F(DesktopWatcherNamesTest, AChangeMadeWhileTheFactsAreReadIsSignalled) {
  ASSERT_TRUE(SetUpDesktops({.Count = 3, .Layout = dlWindows11, .Current = 0}));
  TSteppedRegistry Registry;
  Registry.AfterRead = [] { WriteCurrentDesktop(dlWindows11, 2); };
  TDesktopWatcher Watcher(Registry);
  ASSERT_TRUE(WriteCurrentDesktop(dlWindows11, 1));
  ASSERT_TRUE(WaitForSignal(Watcher, 5000));
  // Explorer switches on just after the bar has read the current desktop.
  Registry.AfterReadOf = L"CurrentVirtualDesktop";
  Watcher.Refresh();
  ASSERT_TRUE(Registry.AfterReadOf.empty());
  EXPECT_EQ(Watcher.Facts().Current, 1) << "read before the change";
  EXPECT_TRUE(RefreshUntil(Watcher, 3, 2)) << "the change after the read";
}

TEST_F(DesktopWatcherNamesTest, AKeyMadeJustBeforeItsStandInIsWatchedIsFound) {
  ASSERT_TRUE(SetUpDesktops({.Count = 3, .Layout = dlWindows10}));
  // The session's key stands in, which nothing else watches.
  const std::wstring SessionKey = SessionDesktopsKeyPath().substr(0, SessionDesktopsKeyPath().rfind(L'\\'));
  HKEY Made = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, SessionKey.c_str(), 0, nullptr, 0, KEY_READ, nullptr, &Made, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(Made);
  RegDeleteTreeW(HKEY_CURRENT_USER, SessionDesktopsKeyPath().c_str());
  ASSERT_FALSE(KeyExists(SessionDesktopsKeyPath()));
  TSteppedRegistry Registry;
  Registry.WatchedPath = SessionDesktopsKeyPath();
  Registry.StandInPath = SessionKey;
  Registry.BeforeStandInRequest = [] { WriteCurrentDesktop(dlWindows10, 1); };
  TDesktopWatcher Watcher(Registry);
  ASSERT_FALSE(Registry.BeforeStandInRequest) << "the key was made between the look and the request";
  EXPECT_TRUE(RefreshUntil(Watcher, 3, 1));
  while (WaitForSignal(Watcher, 300)) Watcher.Refresh();
  ASSERT_TRUE(WriteCurrentDesktop(dlWindows10, 2));
  EXPECT_TRUE(RefreshUntil(Watcher, 3, 2)) << "a switch on the key that came";
}

TEST_F(DesktopWatcherNamesTest, ARenameBelowTheListsKeyIsSeen) {
  ASSERT_TRUE(SetUpDesktops({.Count = 3, .Layout = dlWindows11, .Current = 1}));
  TDesktopWatcher Watcher;
  EXPECT_EQ(DesktopLine(Watcher.Facts()), L"Desktop 2 of 3");
  ASSERT_TRUE(RunRegTool(L"add \"HKCU\\" + DesktopNameKeyPath(1) + L"\" /v Name /t REG_SZ /d Mail /f"));
  ASSERT_TRUE(WaitForSignal(Watcher, 5000));
  EXPECT_TRUE(Watcher.Refresh());
  EXPECT_EQ(DesktopLine(Watcher.Facts()), L"Desktop 2 of 3: Mail");
}

// While the list's key is missing, Explorer's own key stands in for it, and Explorer writes below
// its key all the time: only a key made right below the stand-in may wake the bar.
TEST_F(DesktopWatcherNamesTest, WhileAKeyIsMissingOnlyAKeyMadeRightBelowItsStandInIsSignalled) {
  const std::wstring Explorer = DesktopsKeyPath().substr(0, DesktopsKeyPath().rfind(L'\\'));
  const std::wstring Busy = Explorer + L"\\MorvaneTestBusy";
  const struct TCleanUp {
    const std::wstring& Explorer;
    const std::wstring& Busy;
    ~TCleanUp() {
      RegDeleteKeyValueW(HKEY_CURRENT_USER, Explorer.c_str(), L"MorvaneTest");
      RegDeleteTreeW(HKEY_CURRENT_USER, Busy.c_str());
    }
  } CleanUp{Explorer, Busy};
  // A new value at each write: the system tells of none that leaves a value as it was.
  DWORD Value = 0;
  const auto Write = [&](const std::wstring& Key) {
    ++Value;
    return RegSetKeyValueW(HKEY_CURRENT_USER, Key.c_str(), L"MorvaneTest", REG_DWORD, &Value, sizeof(Value)) ==
           ERROR_SUCCESS;
  };
  ASSERT_TRUE(Write(Busy));
  TDesktopWatcher Watcher;
  ASSERT_FALSE(Watcher.Facts().Known());
  const struct {
    const char* Name;
    std::wstring Key;
  } Writes[] = {{"a value of the stand-in", Explorer},
                {"a value of a key below it", Busy},
                {"a key made further down", Busy + L"\\Deeper"}};
  for (const auto& Case : Writes) {
    Watcher.Refresh();
    ASSERT_TRUE(Write(Case.Key)) << Case.Name;
    // The system sets a watch's event within the write that it tells of.
    EXPECT_FALSE(WaitForSignal(Watcher, 0)) << Case.Name;
  }
  ASSERT_TRUE(AddListFromOutside(3));
  EXPECT_TRUE(WaitForSignal(Watcher, 5000)) << "the list's key made";
}

}  // namespace
