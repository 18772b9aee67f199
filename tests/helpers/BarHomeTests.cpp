// A bar's way away from its monitor and back, against lists of monitors as the system gives them.
#include "helpers/BarHome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Ovix::TBarHome;
using Ovix::TMonitorFacts;

// Text prints a RECT as (left, top)-(right, bottom) for failure messages.
std::string Text(const RECT& R) {
  return "(" + std::to_string(R.left) + ", " + std::to_string(R.top) + ")-(" + std::to_string(R.right) + ", " +
         std::to_string(R.bottom) + ")";
}

// A laptop, its taskbar at the bottom, and the external monitor right of it that the bar lives on.
const TMonitorFacts Laptop{L"LAP", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96, true};
// External is the only monitor whose work area equals its bounds. Laptop is the only one with true
// in the last field, which the parked case picks as the primary.
const TMonitorFacts External{L"EXT", {1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, 96, false};
// The bar is 200 by 40 and sits 80 right of and 100 below the top-left corner of External's work
// area, which is stored with it along with 96 DPI.
const TBarHome HomeOnExternal{L"EXT", {2000, 100, 2200, 140}, External.WorkArea, 96};
// Snap is passed to every PlaceAtHome call. A bar touching a work-area edge follows that edge when
// the area changes, while a bar 5 and 3 pixels off the edges of an unchanged home stays exactly
// where it was.
constexpr int Snap = 10;

// ExternalWith keeps the EXT key, so a changed monitor is still found as the home.
TMonitorFacts ExternalWith(RECT Bounds, RECT WorkArea, UINT Dpi) { return {L"EXT", Bounds, WorkArea, Dpi, false}; }

TEST(PlaceAtHomeTest, AtHomeWhileItsMonitorIsThereAwayOnTheNearestOtherwise) {
  // Left lies at negative x, so the nearest-monitor case has three monitors to choose from.
  const TMonitorFacts Left{L"LEFT", {-1920, 0, 0, 1080}, {-1920, 0, 0, 1080}, 96, false};
  // Worked values: with the home missing, the offset (80, 100) from External's work area is
  // applied to Laptop's work area at (0, 0), giving (80, 100). At 144 DPI everything scales by
  // 1.5, so the offset becomes (120, 150) and the size 300 by 60, giving (2040, 150, 2340, 210).
  // For FAR, the offset of 100 from its work area's left edge at 3200 lands at 1920 + 100 = 2020.
  const struct {
    const char* Name;
    TBarHome Home;
    std::vector<TMonitorFacts> Monitors;
    RECT Place;
    const wchar_t* Key;
    // Away is true when the bar is not on its home monitor.
    bool Away;
  } Cases[] = {
      {"home there: the home place", HomeOnExternal, {Laptop, External}, {2000, 100, 2200, 140}, L"EXT", false},
      {"home there as it was: a bar left near an edge is not snapped to it",
       {L"EXT", {1925, 3, 2125, 43}, External.WorkArea, 96},
       {Laptop, External},
       {1925, 3, 2125, 43},
       L"EXT",
       false},
      {"home missing: the same place relative to the remaining work area",
       HomeOnExternal,
       {Laptop},
       {80, 100, 280, 140},
       L"LAP",
       true},
      {"home missing: the monitor nearest to the home",
       {L"FAR", {3300, 100, 3500, 140}, {3200, 0, 4480, 1024}, 96},
       {Left, Laptop, External},
       {2020, 100, 2220, 140},
       L"EXT",
       true},
      {"home there at another DPI: distances and size scale",
       HomeOnExternal,
       {Laptop, ExternalWith(External.Bounds, External.WorkArea, 144)},
       {2040, 150, 2340, 210},
       L"EXT",
       false},
      {"a taskbar came to the home's bottom: the bar snapped there stays at it",
       {L"EXT", {2000, 984, 2200, 1024}, External.WorkArea, 96},
       {Laptop, ExternalWith(External.Bounds, {1920, 0, 3200, 984}, 96)},
       {2000, 944, 2200, 984},
       L"EXT",
       false},
      {"the home's resolution went down: the bar snapped right stays right, inside",
       {L"EXT", {3000, 100, 3200, 140}, External.WorkArea, 96},
       {Laptop, ExternalWith({1920, 0, 2944, 768}, {1920, 0, 2944, 768}, 96)},
       {2744, 100, 2944, 140},
       L"EXT",
       false},
      {"the home monitor now left of the laptop: its key finds it",
       HomeOnExternal,
       {Laptop, ExternalWith({-1280, 0, 0, 1024}, {-1280, 0, 0, 1024}, 96)},
       {-1200, 100, -1000, 140},
       L"EXT",
       false},
      {"no key: the monitor that shows the place is home",
       {L"", {100, 100, 300, 140}, {}, 96},
       {Laptop, External},
       {100, 100, 300, 140},
       L"LAP",
       false},
      {"no key and no monitor shows it: inside the nearest",
       {L"", {3300, 100, 3500, 140}, {}, 96},
       {Laptop, External},
       {3000, 100, 3200, 140},
       L"EXT",
       true},
      {"a parked home: the centre of the primary monitor",
       {L"LAP", {-32000, -32000, -31800, -31960}, Laptop.WorkArea, 96},
       {External, Laptop},
       {860, 500, 1060, 540},
       L"LAP",
       false},
  };
  // More worked values: the bar snapped right keeps its right edge at the new edge 2944, giving
  // 2744. The parked case centres the bar in Laptop's 1920 by 1040 work area, so x is 960 - 100 =
  // 860 and y is 520 - 20 = 500.
  for (const auto& Case : Cases) {
    // Each case must get a result, since every case has at least one monitor.
    const auto Where = Ovix::PlaceAtHome(Case.Home, Case.Monitors, Snap);
    ASSERT_TRUE(Where) << Case.Name;
    EXPECT_TRUE(EqualRect(&Where->Place, &Case.Place)) << Case.Name << ": " << Text(Where->Place);
    EXPECT_EQ(Where->MonitorKey, Case.Key) << Case.Name;
    EXPECT_EQ(Where->Away, Case.Away) << Case.Name;
  }
}

// An empty monitor list gives no result, and the bar is left as it is.
TEST(PlaceAtHomeTest, NoMonitorsLeaveTheBarAsItIs) { EXPECT_FALSE(Ovix::PlaceAtHome(HomeOnExternal, {}, Snap)); }

TEST(PlaceAtHomeTest, UndockedAndDockedAgainTheBarIsBackHome) {
  const auto Undocked = Ovix::PlaceAtHome(HomeOnExternal, {Laptop}, Snap);
  ASSERT_TRUE(Undocked);
  EXPECT_TRUE(Undocked->Away);
  // A second change while away (the laptop's taskbar moved to the top) still starts from home.
  const TMonitorFacts LaptopTaskbarTop{L"LAP", Laptop.Bounds, {0, 40, 1920, 1080}, 96, true};
  // The place is worked out again from HomeOnExternal, not from Undocked. The laptop's work area
  // now starts at y 40, so the offset (80, 100) gives (80, 140, 280, 180).
  const auto Moved = Ovix::PlaceAtHome(HomeOnExternal, {LaptopTaskbarTop}, Snap);
  ASSERT_TRUE(Moved);
  const RECT MovedExpected{80, 140, 280, 180};
  EXPECT_TRUE(EqualRect(&Moved->Place, &MovedExpected)) << Text(Moved->Place);

  // Once External is back, the bar returns to the exact home place and Away is false.
  const auto Docked = Ovix::PlaceAtHome(HomeOnExternal, {LaptopTaskbarTop, External}, Snap);
  ASSERT_TRUE(Docked);
  EXPECT_FALSE(Docked->Away);
  EXPECT_EQ(Docked->MonitorKey, L"EXT");
  EXPECT_TRUE(EqualRect(&Docked->Place, &HomeOnExternal.Place)) << Text(Docked->Place);
}

TEST(PlaceAtHomeTest, ABarMovedWhileAwayStaysWhereTheUserPutIt) {
  const auto Undocked = Ovix::PlaceAtHome(HomeOnExternal, {Laptop}, Snap);
  ASSERT_TRUE(Undocked && Undocked->Away);
  const RECT PutThere{500, 500, 700, 540};
  // SettleBar makes the place the user chose the new home, on the monitor that shows it.
  const auto NewHome = Ovix::SettleBar(PutThere, {Laptop});
  ASSERT_TRUE(NewHome);
  EXPECT_EQ(NewHome->MonitorKey, L"LAP");

  // The new home's monitor is still present after docking, so the bar stays where the user put it
  // and not at the old home.
  const auto Docked = Ovix::PlaceAtHome(*NewHome, {Laptop, External}, Snap);
  ASSERT_TRUE(Docked);
  EXPECT_FALSE(Docked->Away);
  EXPECT_EQ(Docked->MonitorKey, L"LAP");
  EXPECT_TRUE(EqualRect(&Docked->Place, &PutThere)) << Text(Docked->Place);
}

TEST(SettleBarTest, TheUsersPlaceBecomesTheHomeOnTheMonitorShowingMostOfIt) {
  // HighExternal runs at 144 DPI, so the Dpi check can tell the chosen monitor's DPI apart from
  // 96.
  const TMonitorFacts HighExternal = ExternalWith(External.Bounds, External.WorkArea, 144);
  const struct {
    const char* Name;
    RECT Place;
    const TMonitorFacts& Expected;
  } Cases[] = {
      {"on the laptop", {500, 500, 700, 540}, Laptop},
      {"across both: the one that shows most of it", {1800, 100, 2100, 140}, HighExternal},
      {"off every monitor: the nearest", {3300, 100, 3500, 140}, HighExternal},
  };
  for (const auto& Case : Cases) {
    // The home keeps the place as given and takes the key, work area and DPI of the chosen
    // monitor.
    const auto Home = Ovix::SettleBar(Case.Place, {Laptop, HighExternal});
    ASSERT_TRUE(Home) << Case.Name;
    EXPECT_EQ(Home->MonitorKey, Case.Expected.Key) << Case.Name;
    EXPECT_TRUE(EqualRect(&Home->Place, &Case.Place)) << Case.Name;
    EXPECT_TRUE(EqualRect(&Home->WorkArea, &Case.Expected.WorkArea)) << Case.Name;
    EXPECT_EQ(Home->Dpi, Case.Expected.Dpi) << Case.Name;
  }
}

TEST(SettleBarTest, AParkedPlaceOrNoMonitorKeepsTheOldHome) {
  // The place this test calls parked gives no new home, and neither does an empty monitor list, so
  // the caller keeps the old home.
  EXPECT_FALSE(Ovix::SettleBar({-32000, -32000, -31840, -31972}, {Laptop, External}));
  EXPECT_FALSE(Ovix::SettleBar({500, 500, 700, 540}, {}));
}

}  // namespace
