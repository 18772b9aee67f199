// Whether the window in front is of a higher integrity level than the bar, over a table of the
// system's answers (Wine has no integrity levels), and the answers read here.
#include "system/IntegrityLevel.h"

#include <gtest/gtest.h>

namespace {

constexpr DWORD Medium = SECURITY_MANDATORY_MEDIUM_RID;
constexpr DWORD High = SECURITY_MANDATORY_HIGH_RID;

TEST(IntegrityLevelTest, OnlyAFrontWindowOfAHigherLevelOrOneThatRefusesToTellIsAboveUs) {
  const struct {
    const char* Name;
    TFrontIntegrity Facts;
    bool Expected;
  } Cases[] = {
      {"an ordinary program", {.FrontWindow = true, .Front = Medium, .Own = Medium}, false},
      {"a program run as administrator", {.FrontWindow = true, .Front = High, .Own = Medium}, true},
      {"the system's own", {.FrontWindow = true, .Front = SECURITY_MANDATORY_SYSTEM_RID, .Own = Medium}, true},
      {"a sandboxed program", {.FrontWindow = true, .Front = SECURITY_MANDATORY_LOW_RID, .Own = Medium}, false},
      {"both run as administrator", {.FrontWindow = true, .Front = High, .Own = High}, false},
      {"one that refuses to tell", {.FrontWindow = true, .FrontRefused = true, .Own = Medium}, true},
      {"one that cannot tell for another reason", {.FrontWindow = true, .Own = Medium}, false},
      {"no window in front", {.Own = Medium}, false},
      {"the bar's own window", {.FrontWindow = true, .FrontIsOurs = true, .Front = High, .Own = Medium}, false},
      {"our own level unknown", {.FrontWindow = true, .Front = High}, false},
      {"our own level unknown, the front refusing", {.FrontWindow = true, .FrontRefused = true}, false},
  };
  for (const auto& Case : Cases) EXPECT_EQ(FrontIsAboveUs(Case.Facts), Case.Expected) << Case.Name;
}

TEST(IntegrityLevelTest, TheSystemTellsOurOwnLevelAndNothingIsInFrontOfNoWindow) {
  const TFrontIntegrity None = ReadFrontIntegrity(nullptr);
  EXPECT_FALSE(None.FrontWindow);
  EXPECT_TRUE(None.Own.has_value());
  EXPECT_FALSE(FrontIsAboveUs(None));
}

}  // namespace
