// The monitors' keys and their list, from tables of what the system answers.
#include "settings/TextCodec.h"
#include "settings/XMLIniFiles.h"
#include "system/MonitorKey.h"
#include "system/MonitorList.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A display device interface path as the system gives it; its key keeps the middle parts and drops
// the leading display part and the bracketed part at the end.
constexpr const wchar_t* DellPath =
    L"\\\\?\\DISPLAY#DEL40A8#5&2b0d3e3f&0&UID4353#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7}";
// Wine's, for a monitor without an EDID.
constexpr const wchar_t* WinePath = L"\\\\?\\DISPLAY#Default_Monitor#0001&0000#{E6F07B5F-EE97-4A90-B076-33F57BF4EAA7}";

TEST(MonitorKeyTest, TheMakerProductAndConnectorOfThePathNameTheMonitor) {
  const struct {
    const wchar_t* Path;
    const wchar_t* Key;
  } Cases[] = {
      {DellPath, L"DEL40A8.5-2b0d3e3f-0-UID4353"},
      {WinePath, L"Default_Monitor.0001-0000"},
      {L"\\\\?\\display#SAM0F9E#4&1a2b&0&UID256#{e6f07b5f-ee97-4a90-b076-33f57bf4eaa7}", L"SAM0F9E.4-1a2b-0-UID256"},
      {L"DISPLAY#GSM5B7F#7&3d9&1&UID8", L"GSM5B7F.7-3d9-1-UID8"},
      {L"MONITOR\\ACR0408\\{4d36e96e}\\0003", L"MONITOR_x005C_ACR0408_x005C__x007B_4d36e96e_x007D__x005C_0003"},
      {L"A/B:C d", L"A_x002F_B_x003A_C_x0020_d"},
      {L"Écran#1", L"_x00C9_cran.1"},
      {L"5&2b#X", L"_5-2b.X"},
      {L"_x#_y", L"_x005F_x._y"},
      {L"", L""},
  };
  for (const auto& Case : Cases) EXPECT_EQ(MonitorKeyFromPath(Case.Path), Case.Key) << Case.Path;
}

// The set holds as many keys as there are paths only when all twelve keys differ; corner keys must
// not match any of them either.
TEST(MonitorKeyTest, DifferentPathsGiveDifferentKeys) {
  // Pairs that a simpler escape would give the same key.
  const std::vector<std::wstring> Paths = {
      L"A#B", L"A.B", L"A&B", L"A-B", L"A_x002E_B", L"A_x0023_B", L"5", L"_5", L"_x0035_", L"A_B", L"A__B", L"A_xB",
  };
  std::set<std::wstring> Keys;
  for (const auto& Path : Paths) Keys.insert(MonitorKeyFromPath(Path));
  EXPECT_EQ(Keys.size(), Paths.size());
  for (const POINT Corner : {POINT{0, 0}, POINT{1920, 0}, POINT{-1280, -200}})
    EXPECT_EQ(Keys.count(MonitorKeyFromCorner(Corner)), 0u) << Corner.x << ", " << Corner.y;
}

// Each key must be an XML local name without '/', since OpenNode takes a path split at '/';
// writing each key's length and reading it back checks that no two keys land in one node.
TEST(MonitorKeyTest, EveryKeyIsASectionOfTheSettingsFile) {
  const std::vector<std::wstring> Keys = {
      MonitorKeyFromPath(DellPath),        MonitorKeyFromPath(WinePath),
      MonitorKeyFromPath(L"5&2b/x:y#Z"),   MonitorKeyFromPath(L"\\\\?\\DISPLAY#-#.#{0}"),
      MonitorKeyFromCorner({-1280, -200}), MonitorKeyFromCorner({1920, 0}),
  };
  TXMLIniFile Store(L"");
  for (const auto& Key : Keys) {
    EXPECT_TRUE(XMLIniFiles::IsXMLLocalName(Key)) << Key;
    EXPECT_EQ(Key.find(L'/'), std::wstring::npos) << Key;
    ASSERT_TRUE(Store.OpenNode(L"/Monitors/" + Key, true)) << Key;
    Store.WriteInteger(L"Left", static_cast<int>(Key.size()));
  }
  for (const auto& Key : Keys) {
    ASSERT_TRUE(Store.OpenNode(L"/Monitors/" + Key, false)) << Key;
    EXPECT_EQ(Store.ReadInteger(L"Left", -1), static_cast<int>(Key.size())) << Key;
  }
}

TEST(MonitorKeyTest, AMonitorWithoutAPathIsNamedByItsCorner) {
  // The corner key is _at_, the left edge, '_' and the top edge, with minus signs kept as they
  // are.
  EXPECT_EQ(MonitorKeyFromCorner({1920, 0}), L"_at_1920_0");
  EXPECT_EQ(MonitorKeyFromCorner({-1280, -200}), L"_at_-1280_-200");
}

// Bounds serve as the work area as well.
TMonitorAnswer Answer(const wchar_t* Device, const wchar_t* Path, RECT Bounds, UINT Dpi = 96, bool Primary = false) {
  return {Device, Path, Bounds, Bounds, Dpi, Primary};
}

TEST(DescribeMonitorsTest, KeysFollowTheMonitorsNotTheOrderTheyAreFoundIn) {
  const TMonitorAnswer Dell = Answer(L"\\\\.\\DISPLAY1", DellPath, {0, 0, 1920, 1080}, 96, true);
  const TMonitorAnswer Wine = Answer(L"\\\\.\\DISPLAY2", WinePath, {1920, 0, 3200, 1024}, 144);
  const auto Monitors = DescribeMonitors({Dell, Wine}, 96);
  ASSERT_EQ(Monitors.size(), 2u);
  EXPECT_EQ(Monitors[0].Key, L"DEL40A8.5-2b0d3e3f-0-UID4353");
  EXPECT_TRUE(Monitors[0].Primary);
  EXPECT_EQ(Monitors[1].Key, L"Default_Monitor.0001-0000");
  EXPECT_EQ(Monitors[1].Dpi, 144u);
  EXPECT_FALSE(Monitors[1].Primary);

  // Found the other way round, after re-plugging, with the device names swapped.
  TMonitorAnswer DellAgain = Dell, WineAgain = Wine;
  DellAgain.DeviceName = L"\\\\.\\DISPLAY2";
  WineAgain.DeviceName = L"\\\\.\\DISPLAY1";
  // Keys come from the paths, so swapping device names and order leaves each monitor its own key,
  // and the list follows the input's order.
  const auto Again = DescribeMonitors({WineAgain, DellAgain}, 96);
  ASSERT_EQ(Again.size(), 2u);
  EXPECT_EQ(Again[0].Key, Monitors[1].Key);
  EXPECT_EQ(Again[1].Key, Monitors[0].Key);
}

TEST(DescribeMonitorsTest, FallsBackToTheCornerAndTheSystemDpiAndKeepsKeysApart) {
  // The first monitor has no path and DPI 0, so it takes its corner key and the system DPI of 120.
  // Three monitors share one path: the first keeps the plain key, the second and third with it get
  // _n2 and _n3.
  const auto Monitors = DescribeMonitors(
      {
          Answer(L"\\\\.\\DISPLAY1", L"", {0, 0, 1920, 1080}, 0, true),
          Answer(L"\\\\.\\DISPLAY2", DellPath, {1920, 0, 3200, 1024}),
          Answer(L"\\\\.\\DISPLAY3", DellPath, {-1920, 0, 0, 1080}),
          Answer(L"\\\\.\\DISPLAY4", DellPath, {0, -1080, 1920, 0}),
      },
      120);
  ASSERT_EQ(Monitors.size(), 4u);
  EXPECT_EQ(Monitors[0].Key, L"_at_0_0");
  EXPECT_EQ(Monitors[0].Dpi, 120u) << "an unknown DPI is the system's";
  EXPECT_EQ(Monitors[1].Key, L"DEL40A8.5-2b0d3e3f-0-UID4353");
  EXPECT_EQ(Monitors[2].Key, L"DEL40A8.5-2b0d3e3f-0-UID4353_n2");
  EXPECT_EQ(Monitors[3].Key, L"DEL40A8.5-2b0d3e3f-0-UID4353_n3");
  EXPECT_TRUE(EqualRect(&Monitors[2].Bounds, &Monitors[2].WorkArea));
  // Negative coordinates pass through unchanged.
  EXPECT_EQ(Monitors[2].Bounds.left, -1920);
}

}  // namespace
