// Whether the window in front is of a higher integrity level than the bar, over a table of the
// system's answers (Wine has no integrity levels), and the answers read here.
#include "system/IntegrityLevel.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr DWORD Medium = SECURITY_MANDATORY_MEDIUM_RID;
constexpr DWORD High = SECURITY_MANDATORY_HIGH_RID;

TEST(IntegrityLevelTest, OnlyAFrontWindowOfAHigherLevelOrOneThatRefusesToTellIsAboveUs) {
  const std::optional<DWORD> Untold;
  const struct {
    const char* Name;
    TFrontIntegrity Facts;  // the front's level, whether it refused to tell, our own level
    bool Expected;
  } Cases[] = {
      {"an ordinary program, or our own window", {Medium, false, Medium}, false},
      {"a program run as administrator", {High, false, Medium}, true},
      {"the system's own", {SECURITY_MANDATORY_SYSTEM_RID, false, Medium}, true},
      {"a sandboxed program", {SECURITY_MANDATORY_LOW_RID, false, Medium}, false},
      {"both run as administrator", {High, false, High}, false},
      {"one that refuses to tell", {Untold, true, Medium}, true},
      {"no window in front, or one that cannot tell for another reason", {Untold, false, Medium}, false},
      {"our own level unknown", {High, false, Untold}, false},
      {"our own level unknown, the front refusing", {Untold, true, Untold}, false},
  };
  for (const auto& Case : Cases) EXPECT_EQ(FrontIsAboveUs(Case.Facts), Case.Expected) << Case.Name;
}

// Wine has no levels above ours; what it answers must not count as one.
TEST(IntegrityLevelTest, NoWindowAndAWindowOfOursAreNotAboveUs) {
  const TFrontIntegrity None = ReadFrontIntegrity(nullptr);
  ASSERT_TRUE(None.Own.has_value());
  EXPECT_FALSE(None.Front.has_value());
  EXPECT_FALSE(None.FrontRefused);
  EXPECT_FALSE(FrontIsAboveUs(None));
  const HWND Ours = CreateWindowExW(0, L"STATIC", L"front", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(Ours, nullptr);
  const TFrontIntegrity Own = ReadFrontIntegrity(Ours);
  DestroyWindow(Ours);
  EXPECT_EQ(Own.Front, None.Own);
  EXPECT_FALSE(FrontIsAboveUs(Own));
}

}  // namespace
