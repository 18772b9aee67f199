// The last desktop over sequences of what the registry shows, with and without a way of the
// bar's running.
#include "desktops/LastDesktop.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Each number gives a GUID that differs only in its first field, so desktops compare equal exactly
// when their numbers match.
GUID Id(int Number) { return {0xD1000000u + static_cast<unsigned long>(Number), 0, 0, {}}; }

// Desktops with the GUIDs of these numbers, the one at Current current.
TDesktopFacts Listed(std::vector<int> Numbers, int Current) {
  // Every desktop gets the same name and flag, so only its GUID tells it apart from the others.
  TDesktopFacts Facts;
  for (int Number : Numbers) Facts.Desktops.push_back({L"Desktop", false, Id(Number)});
  Facts.Current = Current;
  return Facts;
}

// Row lists desktops 0 to 3 in order, so Row(n) makes desktop n current and also puts it at index
// n.
TDesktopFacts Row(int Current) { return Listed({0, 1, 2, 3}, Current); }

// TLook is one reading of the registry, together with whether a way of the bar's was running when
// it was taken.
struct TLook {
  TDesktopFacts Facts;
  bool WayRunning;
};
constexpr bool Way = true;
constexpr bool NoWay = false;

TEST(LastDesktopTest, TheDesktopBeforeTheCurrentOneWhoeverChangedItButNotThoseAWayPassesThrough) {
  const struct {
    const char* Name;
    std::vector<TLook> Looks;
    // Expected is an index into the final facts, not a desktop number. For example, in "the last
    // desktop moved in the list" desktop 0 sits at index 2 of {1, 2, 0, 3}, so the answer is 2.
    std::optional<int> Expected;  // its place in the last facts
  } Cases[] = {
      {"no look yet", {}, std::nullopt},
      {"no change yet", {{Row(0), NoWay}, {Row(0), NoWay}}, std::nullopt},
      {"one change", {{Row(0), NoWay}, {Row(2), NoWay}}, 0},
      {"two changes", {{Row(0), NoWay}, {Row(2), NoWay}, {Row(1), NoWay}}, 2},
      {"there and back", {{Row(0), NoWay}, {Row(2), NoWay}, {Row(0), NoWay}}, 2},
      // A way starts right after a look at its start.
      {"a way from the first to the fourth",
       {{Row(0), NoWay}, {Row(1), Way}, {Row(2), Way}, {Row(3), Way}, {Row(3), NoWay}},
       0},
      {"a way under way", {{Row(1), NoWay}, {Row(2), Way}, {Row(3), Way}}, std::nullopt},
      {"a way after a change", {{Row(0), NoWay}, {Row(1), NoWay}, {Row(2), Way}, {Row(3), NoWay}}, 1},
      {"a way back to the last desktop, landed and not yet ended",
       {{Row(0), NoWay}, {Row(2), NoWay}, {Row(1), Way}, {Row(0), Way}},
       std::nullopt},
      {"unknown facts in between change nothing", {{Row(0), NoWay}, {{}, NoWay}, {Row(0), NoWay}}, std::nullopt},
      {"a change seen across unknown facts", {{Row(0), NoWay}, {{}, NoWay}, {Row(3), NoWay}}, 0},
      {"the last desktop closed", {{Row(0), NoWay}, {Row(1), NoWay}, {Listed({1, 2, 3}, 0), NoWay}}, std::nullopt},
      {"the last desktop moved in the list", {{Row(0), NoWay}, {Row(1), NoWay}, {Listed({1, 2, 0, 3}, 0), NoWay}}, 2},
      {"the current desktop closed under the user",
       {{Row(0), NoWay}, {Row(3), NoWay}, {Listed({0, 1, 2}, 0), NoWay}},
       std::nullopt},
  };
  for (const auto& Case : Cases) {
    // Each case starts from a fresh TLastDesktop, so no history from an earlier case reaches its
    // answer.
    TLastDesktop Last;
    for (const TLook& Look : Case.Looks) Last.See(Look.Facts, Look.WayRunning);
    // A case with no looks has no facts of its own, so Row(0) is asked instead. Its nullopt comes
    // from the empty history.
    const TDesktopFacts Final = Case.Looks.empty() ? Row(0) : Case.Looks.back().Facts;
    // For "two changes" (0, then 2, then 1) the remembered desktop is 2, which is at index 2 of
    // Row(1). In "the last desktop closed", desktop 0 is no longer listed, so the answer is
    // nullopt.
    EXPECT_EQ(Last.PlaceIn(Final), Case.Expected) << Case.Name;
  }
}

}  // namespace
