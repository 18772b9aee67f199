// The steps to a desktop over sequences of the registry's answers, and where going round leads.
#include "app/DesktopSteps.h"

#include "tests/support/StepKeys.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using TestSupport::StepKeys;
using TKeys = TestSupport::TKeyStrokes;

// Records the keys and answers each wait with the next desktop of a script; a script that runs
// out answers with no change.
class TScriptedSystem final : public TDesktopStepSystem {
 public:
  explicit TScriptedSystem(std::deque<std::optional<int>> Answers) : FAnswers(std::move(Answers)) {}
  void SendKey(BYTE VirtualKey, bool Down) override { Keys.emplace_back(VirtualKey, Down); }
  // The wait is logged before it can throw, so a failing wait still shows in Waits. An exhausted
  // script returns From, which reads as a step that brought no change.
  std::optional<int> WaitForStep(int From, DWORD TimeoutMs) override {
    Waits.emplace_back(From, TimeoutMs);
    // Waits.size() already counts this call, so FailAtWait 2 throws on the second wait after two
    // arrows were sent.
    if (FailAtWait && Waits.size() == FailAtWait) throw std::runtime_error("the wait failed");
    if (FAnswers.empty()) return From;
    const std::optional<int> Answer = FAnswers.front();
    FAnswers.pop_front();
    return Answer;
  }
  TKeys Keys;
  std::vector<std::pair<int, DWORD>> Waits;  // from which desktop, for how long at most
  std::size_t FailAtWait = 0;                // 1 for the first wait; 0 for none

 private:
  std::deque<std::optional<int>> FAnswers;
};

// Each step sends one arrow toward To and waits from the desktop last reported. A jump of two
// counts as two, so 0 to 3 takes two keys with answers 2 and 3. An overshoot is kept and returned.
// No change, a move the wrong way, or nullopt stops at once, and that answer is what GoToDesktop
// returns. From equal to To sends nothing and never waits.
TEST(DesktopStepsTest, EachStepWaitsForTheNextDesktopAndNoneGoesFurtherThanAsked) {
  struct TCase {
    const char* Name;
    int From;
    int To;
    std::deque<std::optional<int>> Answers;
    std::optional<int> Reached;
    TKeys Keys;
    std::vector<int> WaitsFrom;
  } Cases[] = {
      {"right, one desktop a step", 0, 2, {1, 2}, 2, StepKeys(VK_RIGHT, 2), {0, 1}},
      {"left, one desktop a step", 3, 1, {2, 1}, 1, StepKeys(VK_LEFT, 2), {3, 2}},
      {"a step that brings no change ends the way", 0, 3, {1, 1}, 1, StepKeys(VK_RIGHT, 2), {0, 1}},
      {"a step that jumps two counts as two", 0, 3, {2, 3}, 3, StepKeys(VK_RIGHT, 2), {0, 2}},
      {"a step that jumps past the target is not undone", 0, 1, {2}, 2, StepKeys(VK_RIGHT, 1), {0}},
      {"a step the wrong way ends the way", 1, 3, {0}, 0, StepKeys(VK_RIGHT, 1), {1}},
      {"facts that become unknown end the way", 0, 3, {1, std::nullopt}, std::nullopt, StepKeys(VK_RIGHT, 2), {0, 1}},
      {"already there: no key at all", 2, 2, {}, 2, {}, {}},
  };
  for (TCase& Case : Cases) {
    TScriptedSystem System(Case.Answers);
    EXPECT_EQ(GoToDesktop(System, Case.From, Case.To), Case.Reached) << Case.Name;
    EXPECT_EQ(System.Keys, Case.Keys) << Case.Name;
    std::vector<int> WaitsFrom;
    for (const auto& [From, Timeout] : System.Waits) {
      WaitsFrom.push_back(From);
      // Every wait, first or later, uses the same DesktopStepTimeoutMs.
      EXPECT_EQ(Timeout, DesktopStepTimeoutMs) << Case.Name;
    }
    EXPECT_EQ(WaitsFrom, Case.WaitsFrom) << Case.Name;
  }
}

// The throw comes from inside the way, yet the recorded keys still equal the whole two-step stroke
// list, so what was held down is released while the exception leaves GoToDesktop.
TEST(DesktopStepsTest, CtrlAndWinComeUpWhenAnErrorPasses) {
  TScriptedSystem System({1});
  System.FailAtWait = 2;
  EXPECT_THROW(GoToDesktop(System, 0, 3), std::runtime_error);
  EXPECT_EQ(System.Keys, StepKeys(VK_RIGHT, 2));
}

// A target comes back only when going round past an end: next on the last gives 0, and previous on
// the first gives the last index (2 of three). In the middle, with the option off, with no
// desktops known or with a single desktop, the result is nullopt and the plain arrow is used.
TEST(DesktopStepsTest, GoingRoundLeadsFromOneEndToTheOther) {
  TDesktopFacts Three;
  Three.Desktops = {{L"Desktop 1", false}, {L"Mail", true}, {L"Desktop 3", false}};
  // Takes the facts by value, so each case sets its own Current on a copy and Three stays
  // unchanged.
  const auto At = [](TDesktopFacts Facts, int Current) {
    Facts.Current = Current;
    return Facts;
  };
  TDesktopFacts One;
  One.Desktops = {{L"Desktop 1", false}};
  struct TCase {
    const char* Name;
    TDesktopMove Move;
    TDesktopFacts Facts;
    bool WrapAround;
    std::optional<int> Target;
  } Cases[] = {
      {"next on the last goes to the first", dmNext, At(Three, 2), true, 0},
      {"previous on the first goes to the last", dmPrevious, At(Three, 0), true, 2},
      {"next on the first is the plain arrow", dmNext, At(Three, 0), true, std::nullopt},
      {"previous on the last is the plain arrow", dmPrevious, At(Three, 2), true, std::nullopt},
      {"in the middle, next", dmNext, At(Three, 1), true, std::nullopt},
      {"in the middle, previous", dmPrevious, At(Three, 1), true, std::nullopt},
      {"the option off, next on the last", dmNext, At(Three, 2), false, std::nullopt},
      {"the option off, previous on the first", dmPrevious, At(Three, 0), false, std::nullopt},
      {"unknown facts, next", dmNext, TDesktopFacts{}, true, std::nullopt},
      {"unknown facts, previous", dmPrevious, TDesktopFacts{}, true, std::nullopt},
      {"a single desktop", dmNext, One, true, std::nullopt},
  };
  for (const TCase& Case : Cases)
    EXPECT_EQ(RoundTarget(Case.Move, Case.Facts, Case.WrapAround), Case.Target) << Case.Name;
}

}  // namespace
