// The watcher on Explorer's keys: changes made by another process are signalled, the watch is
// renewed after each, and keys made after the start are picked up.
#include "app/DesktopWatcher.h"

#include "tests/support/DesktopRegistry.h"

#include <gtest/gtest.h>

#include <thread>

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
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, DesktopWatcherTest, ::testing::Values(dlWindows11, dlWindows10),
                         [](const auto& Info) { return Info.param == dlWindows11 ? "Windows11" : "Windows10"; });

class DesktopWatcherNamesTest : public DesktopWatcherTest {};

TEST_F(DesktopWatcherNamesTest, ARenameBelowTheListsKeyIsSeen) {
  ASSERT_TRUE(SetUpDesktops({.Count = 3, .Layout = dlWindows11, .Current = 1}));
  TDesktopWatcher Watcher;
  EXPECT_EQ(DesktopLine(Watcher.Facts()), L"Desktop 2 of 3");
  ASSERT_TRUE(RunRegTool(L"add \"HKCU\\" + DesktopNameKeyPath(1) + L"\" /v Name /t REG_SZ /d Mail /f"));
  ASSERT_TRUE(WaitForSignal(Watcher, 5000));
  EXPECT_TRUE(Watcher.Refresh());
  EXPECT_EQ(DesktopLine(Watcher.Facts()), L"Desktop 2 of 3: Mail");
}

TEST_F(DesktopWatcherNamesTest, WaitForChangeReturnsWithTheNewFactsAndTheSignalStillReportsThem) {
  ASSERT_TRUE(SetUpDesktops({.Count = 3, .Layout = dlWindows10, .Current = 0}));
  TDesktopWatcher Watcher;
  EXPECT_FALSE(Watcher.WaitForChange(200)) << "no change, so the time runs out";
  EXPECT_EQ(Watcher.Facts().Current, 0);

  std::thread Writer([] {
    Sleep(100);
    WriteCurrentDesktop(dlWindows10, 1);
  });
  const bool Changed = Watcher.WaitForChange(5000);
  Writer.join();
  ASSERT_TRUE(Changed);
  EXPECT_EQ(Watcher.Facts().Current, 1);
  // The owner has not seen the change yet: a signal stays set and its refresh reports it.
  ASSERT_TRUE(WaitForSignal(Watcher, 0));
  EXPECT_TRUE(Watcher.Refresh());
  EXPECT_FALSE(Watcher.Refresh()) << "reported once";
  EXPECT_FALSE(WaitForSignal(Watcher, 300)) << "the refresh took every signal back";
}

}  // namespace
