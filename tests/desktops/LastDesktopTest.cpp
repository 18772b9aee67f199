// The last desktop over sequences of what the registry shows, with and without a way of the
// bar's running.
#include "desktops/LastDesktop.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

GUID Id(int Number) { return {0xD1000000u + static_cast<unsigned long>(Number), 0, 0, {}}; }

// Desktops with the GUIDs of these numbers, the one at Current current.
TDesktopFacts Listed(std::vector<int> Numbers, int Current) {
  TDesktopFacts Facts;
  for (int Number : Numbers) Facts.Desktops.push_back({L"Desktop", false, Id(Number)});
  Facts.Current = Current;
  return Facts;
}

TDesktopFacts Row(int Current) { return Listed({0, 1, 2, 3}, Current); }

struct TLook {
  TDesktopFacts Facts;
  std::optional<int> WayFrom;  // the number of the desktop a running way started from
};

TEST(LastDesktopTest, TheDesktopBeforeTheCurrentOneWhoeverChangedItButNotThoseAWayPassesThrough) {
  const struct {
    const char* Name;
    std::vector<TLook> Looks;
    std::optional<int> Expected;  // its place in the last facts
  } Cases[] = {
      {"no look yet", {}, std::nullopt},
      {"no change yet", {{Row(0), {}}, {Row(0), {}}}, std::nullopt},
      {"one change", {{Row(0), {}}, {Row(2), {}}}, 0},
      {"two changes", {{Row(0), {}}, {Row(2), {}}, {Row(1), {}}}, 2},
      {"there and back", {{Row(0), {}}, {Row(2), {}}, {Row(0), {}}}, 2},
      {"a way from the first to the fourth", {{Row(0), {}}, {Row(1), 0}, {Row(2), 0}, {Row(3), 0}, {Row(3), {}}}, 0},
      {"a way under way", {{Row(1), {}}, {Row(2), 1}, {Row(3), 1}}, std::nullopt},
      {"a way after a change", {{Row(0), {}}, {Row(1), {}}, {Row(2), 1}, {Row(3), {}}}, 1},
      {"unknown facts in between change nothing", {{Row(0), {}}, {{}, {}}, {Row(0), {}}}, std::nullopt},
      {"a change seen across unknown facts", {{Row(0), {}}, {{}, {}}, {Row(3), {}}}, 0},
      {"the last desktop closed", {{Row(0), {}}, {Row(1), {}}, {Listed({1, 2, 3}, 0), {}}}, std::nullopt},
      {"the last desktop moved in the list", {{Row(0), {}}, {Row(1), {}}, {Listed({1, 2, 0, 3}, 0), {}}}, 2},
      {"the current desktop closed under the user",
       {{Row(0), {}}, {Row(3), {}}, {Listed({0, 1, 2}, 0), {}}},
       std::nullopt},
  };
  for (const auto& Case : Cases) {
    TLastDesktop Last;
    for (const TLook& Look : Case.Looks) {
      const GUID WayFrom = Id(Look.WayFrom.value_or(0));
      Last.See(Look.Facts, Look.WayFrom ? &WayFrom : nullptr);
    }
    const TDesktopFacts Final = Case.Looks.empty() ? Row(0) : Case.Looks.back().Facts;
    EXPECT_EQ(Last.PlaceIn(Final), Case.Expected) << Case.Name;
  }
}

}  // namespace
