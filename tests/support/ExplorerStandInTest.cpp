// The stand-in for Explorer moves the current desktop along the list for Win+Ctrl+arrow, in
// both layouts, and stays at the ends.
#include "tests/support/DesktopRegistry.h"
#include "tests/support/ExplorerStandIn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace TestSupport;

namespace {

void PressShortcut(BYTE Arrow, bool WithWin = true) {
  if (WithWin) keybd_event(VK_LWIN, 0, 0, 0);
  keybd_event(VK_CONTROL, 0, 0, 0);
  keybd_event(Arrow, 0, 0, 0);
  keybd_event(Arrow, 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
  if (WithWin) keybd_event(VK_LWIN, 0, KEYEVENTF_KEYUP, 0);
}

// Waits until the stand-in has handled this many shortcuts.
bool WaitForShortcuts(const TExplorerStandIn& StandIn, int Count) {
  // Shortcuts is counted on the hook's thread, so the test polls it every 10 ms for up to three
  // seconds.
  const ULONGLONG Deadline = GetTickCount64() + 3000;
  while (StandIn.Shortcuts() < Count) {
    if (GetTickCount64() > Deadline) return false;
    Sleep(10);
  }
  return true;
}

// Each test runs once per layout. TearDown deletes the keys, so the next test starts without them.
class ExplorerStandInTest : public ::testing::TestWithParam<TDesktopLayout> {
 protected:
  void TearDown() override { ClearDesktops(); }
};

TEST_P(ExplorerStandInTest, TheShortcutMovesTheCurrentDesktopAndStopsAtTheEnds) {
  const TDesktopLayout Layout = GetParam();
  ASSERT_TRUE(SetUpDesktops({.Count = 3, .Layout = Layout}));
  TExplorerStandIn StandIn(Layout);
  ASSERT_TRUE(StandIn.Hooked());
  const struct {
    BYTE Arrow;
    int Current;
  } Steps[] = {{VK_RIGHT, 1}, {VK_RIGHT, 2}, {VK_RIGHT, 2}, {VK_LEFT, 1}, {VK_LEFT, 0}, {VK_LEFT, 0}};
  int Seen = 0;
  for (const auto& Step : Steps) {
    PressShortcut(Step.Arrow);
    ASSERT_TRUE(WaitForShortcuts(StandIn, ++Seen)) << "shortcut " << Seen;
    EXPECT_EQ(ReadCurrentDesktop(Layout), std::optional<int>(Step.Current)) << "after shortcut " << Seen;
  }
  EXPECT_EQ(StandIn.Switches(), 4) << "none at the ends";
  // SetUpDesktops wrote no current value, so the other layout's key must still read as absent.
  const TDesktopLayout Other = Layout == dlWindows11 ? dlWindows10 : dlWindows11;
  EXPECT_EQ(ReadCurrentDesktop(Other), std::nullopt) << "the other layout's key stays untouched";
}

TEST_P(ExplorerStandInTest, CtrlAndAnArrowWithoutWinAreNoShortcut) {
  const TDesktopLayout Layout = GetParam();
  ASSERT_TRUE(SetUpDesktops({.Count = 2, .Layout = Layout, .Current = 0}));
  TExplorerStandIn StandIn(Layout);
  ASSERT_TRUE(StandIn.Hooked());
  // If Ctrl+Right without Win counted, Shortcuts would pass 1. The current desktop would also have
  // moved before the real shortcut, which can go no further than place 1.
  PressShortcut(VK_RIGHT, false);
  PressShortcut(VK_RIGHT);
  ASSERT_TRUE(WaitForShortcuts(StandIn, 1));
  EXPECT_EQ(StandIn.Shortcuts(), 1);
  EXPECT_EQ(ReadCurrentDesktop(Layout), std::optional<int>(1));
}

void PressKeyWithWinCtrl(BYTE Key) {
  keybd_event(VK_LWIN, 0, 0, 0);
  keybd_event(VK_CONTROL, 0, 0, 0);
  keybd_event(Key, 0, 0, 0);
  keybd_event(Key, 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_LWIN, 0, KEYEVENTF_KEYUP, 0);
}

// Made at the end and current; closed with the left neighbour current, or the right one for the
// first; the last desktop is never closed.
TEST_P(ExplorerStandInTest, NewDesktopAppendsOneAndCloseRemovesTheCurrentOne) {
  const TDesktopLayout Layout = GetParam();
  ASSERT_TRUE(SetUpDesktops({.Count = 3, .Layout = Layout, .Current = 1}));
  TExplorerStandIn StandIn(Layout);
  ASSERT_TRUE(StandIn.Hooked());
  const struct {
    BYTE Key;
    std::vector<int> List;  // the test's desktop indexes
    int Current;            // a place in the list
  } Steps[] = {{'D', {0, 1, 2, 3}, 3}, {VK_F4, {0, 1, 2}, 2}, {VK_F4, {0, 1}, 1},   {'D', {0, 1, 2}, 2},
               {VK_F4, {0, 1}, 1},     {VK_RIGHT, {0, 1}, 1}, {VK_LEFT, {0, 1}, 0}, {VK_F4, {1}, 0},
               {VK_F4, {1}, 0},        {'D', {1, 0}, 1}};
  int Seen = 0;
  for (const auto& Step : Steps) {
    PressKeyWithWinCtrl(Step.Key);
    ASSERT_TRUE(WaitForShortcuts(StandIn, ++Seen)) << "shortcut " << Seen;
    std::vector<GUID> Expected;
    for (const int Index : Step.List) Expected.push_back(TestDesktopId(Index));
    const std::vector<GUID> List = ReadDesktopList();
    // The sizes are checked first because this form of std::equal reads Expected only as far as
    // List goes.
    EXPECT_TRUE(List.size() == Expected.size() && std::equal(List.begin(), List.end(), Expected.begin(),
                                                             [](const GUID& A, const GUID& B) { return A == B; }))
        << "after shortcut " << Seen;
    EXPECT_EQ(ReadCurrentDesktop(Layout), std::optional<int>(Step.Current)) << "after shortcut " << Seen;
  }
}

// The generator names the instances Windows11 and Windows10 instead of by number.
INSTANTIATE_TEST_SUITE_P(BothLayouts, ExplorerStandInTest, ::testing::Values(dlWindows11, dlWindows10),
                         [](const auto& Info) { return Info.param == dlWindows11 ? "Windows11" : "Windows10"; });

}  // namespace
