// The monitors as the system lists them, on the display whose second monitor comes and goes.
#include "system/MonitorKey.h"
#include "system/MonitorList.h"
#include "tests/support/MonitorHotplug.h"
#include "ui/Dpi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace TestSupport;

namespace {

// Collects only the keys, in list order, so two listings can be compared key by key while bounds,
// work areas and DPI are left out.
std::vector<std::wstring> KeysOf(const std::vector<Ovix::TMonitorFacts>& Monitors) {
  std::vector<std::wstring> Keys;
  for (const auto& M : Monitors) Keys.push_back(M.Key);
  return Keys;
}

class MonitorListTest : public testing::Test {
 protected:
  // Every test starts with two monitors. Where the display cannot switch a second monitor, the
  // test is skipped rather than failed.
  void SetUp() override {
    if (!CanChangeMonitors()) GTEST_SKIP() << "the display cannot switch a second monitor";
    ASSERT_TRUE(AddSecondMonitor());
  }
  void TearDown() override {
    // A skipped test changed no monitors, so there is nothing to put back.
    if (IsSkipped()) return;
    EXPECT_TRUE(AddSecondMonitor()) << "the tests after this one start with two monitors";
  }
};

TEST_F(MonitorListTest, ListsEachMonitorWithItsPlaceDpiAndTheKeyOfItsPath) {
  // The answers and the list are compared index by index, so the test expects both to come in the
  // same order.
  const std::vector<TMonitorAnswer> Answers = ReadMonitorAnswers();
  const std::vector<Ovix::TMonitorFacts> Monitors = ListMonitors();
  ASSERT_EQ(Answers.size(), 2u);
  ASSERT_EQ(Monitors.size(), 2u);
  const RECT Primary{0, 0, 1920, 1080};
  for (std::size_t I = 0; I < Monitors.size(); ++I) {
    const auto& M = Monitors[I];
    EXPECT_FALSE(Answers[I].InterfacePath.empty()) << "Wine gives each monitor a device interface path";
    EXPECT_EQ(M.Key, MonitorKeyFromPath(Answers[I].InterfacePath));
    // The primary monitor is the one at the origin with 1920x1080 bounds, and only that one; any
    // other must have exactly HotplugMonitor's bounds.
    EXPECT_EQ(M.Primary, EqualRect(&M.Bounds, &Primary) != 0) << I;
    EXPECT_TRUE(M.Primary || EqualRect(&M.Bounds, &HotplugMonitor)) << I;
    RECT Inside{};
    // The work area must lie wholly inside the bounds: their intersection is then the work area
    // itself.
    EXPECT_TRUE(IntersectRect(&Inside, &M.WorkArea, &M.Bounds) && EqualRect(&Inside, &M.WorkArea)) << I;
    EXPECT_EQ(M.Dpi, Ui::SystemDpi()) << "Wine gives every monitor the system's DPI";
  }
  EXPECT_NE(Monitors[0].Key, Monitors[1].Key);
}

TEST_F(MonitorListTest, EachMonitorKeepsItsKeyWhenTheSecondGoesAndComesBack) {
  const std::vector<Ovix::TMonitorFacts> Before = ListMonitors();
  ASSERT_EQ(Before.size(), 2u);
  // Takes the primary's key wherever it stands in the list, since the list order is not assumed
  // here.
  const std::wstring PrimaryKey = Before[0].Primary ? Before[0].Key : Before[1].Key;

  ASSERT_TRUE(RemoveSecondMonitor());
  const std::vector<Ovix::TMonitorFacts> Alone = ListMonitors();
  ASSERT_EQ(Alone.size(), 1u);
  EXPECT_TRUE(Alone[0].Primary);
  EXPECT_EQ(Alone[0].Key, PrimaryKey);

  ASSERT_TRUE(AddSecondMonitor());
  // After the second monitor returns, both keys come back, and in the same order as before.
  EXPECT_EQ(KeysOf(ListMonitors()), KeysOf(Before));
}

}  // namespace
