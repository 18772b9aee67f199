// A way from desktop to desktop over sequences of what the registry shows after each step, and
// where going round leads.
#include "desktops/DesktopWay.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// A distinct GUID for every number.
GUID Id(int Number) { return {0xD0000000u + static_cast<unsigned long>(Number), 0, 0, {}}; }

// Desktops with the GUIDs of these numbers, the one at Current current.
TDesktopFacts Listed(std::vector<int> Numbers, int Current) {
  TDesktopFacts Facts;
  // Every desktop has the same name and is not renamed, so only the GUIDs and Current tell facts
  // apart.
  for (int Number : Numbers) Facts.Desktops.push_back({L"Desktop", false, Id(Number)});
  Facts.Current = Current;
  return Facts;
}

// Count desktops numbered 0, 1, ... in order.
TDesktopFacts Row(int Count, int Current) {
  // Numbers 0 to Count - 1, so a desktop's index and the number of its GUID are the same.
  std::vector<int> Numbers;
  for (int I = 0; I < Count; ++I) Numbers.push_back(I);
  return Listed(Numbers, Current);
}

// Changes only desktop 0's name: the facts differ, yet no desktop moves and no GUID changes.
TDesktopFacts Renamed(TDesktopFacts Facts) {
  Facts.Desktops[0].Name = L"Mail";
  Facts.Desktops[0].Renamed = true;
  return Facts;
}

// Stands in for the keyboard and the timer: records every arrow sent and counts the starts of the
// step time.
class TRecordedSystem final : public TDesktopWaySystem {
 public:
  bool SendStep(BYTE Arrow) override {
    // The arrow is recorded even when sending fails, so the failing case still expects {R}.
    Steps.push_back(Arrow);
    return !SendFails;
  }
  void StartStepTime(DWORD TimeoutMs) override {
    ++TimeStarts;
    // Every step must wait the shared step timeout.
    EXPECT_EQ(TimeoutMs, DesktopStepTimeoutMs);
    TimeRunning = true;
  }
  // The cases check this is false once a way ends, however it ended.
  void StopStepTime() override { TimeRunning = false; }
  std::vector<BYTE> Steps;
  int TimeStarts = 0;
  bool TimeRunning = false;
  bool SendFails = false;
};

// What the registry shows next: after a signal, or once the step's time ran out.
struct TShown {
  TDesktopFacts Facts;
  // True sends the facts through StepTimeUp instead of FactsRead.
  bool TimeUp = false;
};

// Shorthand for the arrow keys in the expected steps.
constexpr BYTE R = VK_RIGHT;
constexpr BYTE L = VK_LEFT;

// Each row feeds Start, then the shown facts in order, and expects the arrows sent and whether the
// way arrived.
TEST(DesktopWayTest, EachStepWaitsForTheRegistryAndTheWayHeadsForTheTargetsGuid) {
  const TDesktopFacts Unknown;
  struct TCase {
    const char* Name;
    TDesktopFacts Start;
    int Target;  // the number of its GUID
    // Fed in order; after each one the way may send the next arrow or end.
    std::vector<TShown> Shown;
    std::vector<BYTE> Steps;
    // Whether OnArrived fires, once, for the way.
    bool Arrived;
    // Makes SendStep report failure for every arrow.
    bool SendFails = false;
  } Cases[] = {
      {"right, one desktop a step", Row(4, 0), 2, {{Row(4, 1)}, {Row(4, 2)}}, {R, R}, true},
      {"left, one desktop a step", Row(4, 3), 1, {{Row(4, 2)}, {Row(4, 1)}}, {L, L}, true},
      {"a step that brings no change ends the way once its time is up",
       Row(4, 0),
       3,
       {{Row(4, 1)}, {Row(4, 1), true}},
       {R, R},
       true},
      {"no change at all: the way ends where it began", Row(3, 0), 2, {{Row(3, 0), true}}, {R}, false},
      {"another change (a name) is no step: the time goes on, not again",
       Row(3, 0),
       2,
       {{Renamed(Row(3, 0))}, {Renamed(Row(3, 1))}, {Renamed(Row(3, 2))}},
       {R, R},
       true},
      {"a jump is the place to go on from", Row(5, 0), 3, {{Row(5, 2)}, {Row(5, 3)}}, {R, R}, true},
      {"a jump past the target goes back to it", Row(4, 0), 1, {{Row(4, 2)}, {Row(4, 1)}}, {R, L}, true},
      {"the wrong way is the user's: the way goes on from there",
       Row(4, 1),
       3,
       {{Row(4, 0)}, {Row(4, 1)}, {Row(4, 2)}, {Row(4, 3)}},
       {R, R, R, R},
       true},
      {"the facts unknown on the way end it", Row(3, 0), 2, {{Row(3, 1)}, {Unknown}}, {R, R}, false},
      {"a target that leaves the list ends the way", Row(3, 0), 2, {{Listed({0, 1}, 1)}}, {R}, true},
      {"a desktop made on the way is gone through",
       Row(3, 0),
       2,
       {{Listed({0, 1, 9, 2}, 1)}, {Listed({0, 1, 9, 2}, 2)}, {Listed({0, 1, 9, 2}, 3)}},
       {R, R, R},
       true},
      {"a desktop closed on the way is left out",
       Row(4, 0),
       3,
       {{Listed({0, 1, 3}, 1)}, {Listed({0, 1, 3}, 2)}},
       {R, R},
       true},
      {"a step that lands past a target that moved is not undone",
       Row(4, 1),
       2,
       {{Listed({0, 2, 1, 3}, 3)}},
       {R},
       true},
      {"a way turned back again and again takes no more steps than there are desktops",
       Row(3, 0),
       2,
       {{Row(3, 1)}, {Row(3, 0)}, {Row(3, 1)}, {Row(3, 0)}},
       {R, R, R},
       true},
      {"already there: no key at all", Row(3, 2), 2, {}, {}, false},
      {"a target not listed: no key at all", Row(3, 0), 7, {}, {}, false},
      {"unknown facts: no key at all", Unknown, 1, {}, {}, false},
      {"a shortcut the system takes in part ends the way", Row(3, 0), 2, {{Row(3, 1)}}, {R}, false, true},
  };
  // For example, "a jump past the target": from 0 toward 1, R is sent; the registry shows 2, past
  // the target, so L is sent; it shows 1, and the way arrives.
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TRecordedSystem System;
    System.SendFails = Case.SendFails;
    TDesktopWay Way(System);
    int Arrivals = 0;
    Way.OnArrived = [&] { ++Arrivals; };
    // The target is given as a GUID, so the way follows it wherever the list moves it.
    Way.Start(Case.Start, Id(Case.Target));
    for (const TShown& Shown : Case.Shown) {
      if (Shown.TimeUp)
        Way.StepTimeUp(Shown.Facts);
      else
        Way.FactsRead(Shown.Facts);
    }
    EXPECT_EQ(System.Steps, Case.Steps);
    EXPECT_EQ(Arrivals, Case.Arrived ? 1 : 0);
    // After every sequence the way has ended, arrived or not.
    EXPECT_FALSE(Way.Running());
    EXPECT_FALSE(System.TimeRunning) << "the step's time stops with the way";
    // One step time for each arrow that went through; a failed send starts none, though its arrow
    // is recorded.
    EXPECT_EQ(System.TimeStarts, Case.SendFails ? 0 : static_cast<int>(Case.Steps.size()))
        << "one time for each step sent, never restarted";
  }
}

TEST(DesktopWayTest, AWayEndedFromOutsideTakesNoFurtherStep) {
  const struct {
    const char* Name;
    bool NewWay;  // else the bar closes
  } Cases[] = {{"another command starts a way of its own", true}, {"the bar closes", false}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TRecordedSystem System;
    TDesktopWay Way(System);
    int Arrivals = 0;
    Way.OnArrived = [&] { ++Arrivals; };
    // From 0 toward 3: R at the start and another R once desktop 1 shows.
    Way.Start(Row(4, 0), Id(3));
    Way.FactsRead(Row(4, 1));
    if (Case.NewWay) {
      // From where Explorer is now, the other way.
      Way.Start(Row(4, 2), Id(0));
      EXPECT_TRUE(Way.Running());
      Way.FactsRead(Row(4, 1));
      Way.FactsRead(Row(4, 0));
      EXPECT_EQ(System.Steps, (std::vector<BYTE>{R, R, L, L}));
      EXPECT_EQ(Arrivals, 1) << "the way that ended from outside arrives nowhere";
    } else {
      // After Stop, later facts and a late time-up send nothing and call nothing.
      Way.Stop();
      EXPECT_FALSE(System.TimeRunning);
      Way.FactsRead(Row(4, 2));
      Way.StepTimeUp(Row(4, 2));
      EXPECT_EQ(System.Steps, (std::vector<BYTE>{R, R}));
      EXPECT_EQ(Arrivals, 0);
    }
    EXPECT_FALSE(Way.Running());
  }
}

// RoundTarget gives a target only for next on the last or previous on the first, with the option
// on and more than one desktop; nullopt leaves the plain arrow.
TEST(DesktopWayTest, GoingRoundLeadsFromOneEndToTheOther) {
  const TDesktopFacts One = Row(1, 0);
  struct TCase {
    const char* Name;
    TDesktopMove Move;
    TDesktopFacts Facts;
    bool WrapAround;
    std::optional<int> Target;
  } Cases[] = {
      {"next on the last goes to the first", dmNext, Row(3, 2), true, 0},
      {"previous on the first goes to the last", dmPrevious, Row(3, 0), true, 2},
      {"next on the first is the plain arrow", dmNext, Row(3, 0), true, std::nullopt},
      {"previous on the last is the plain arrow", dmPrevious, Row(3, 2), true, std::nullopt},
      {"in the middle, next", dmNext, Row(3, 1), true, std::nullopt},
      {"in the middle, previous", dmPrevious, Row(3, 1), true, std::nullopt},
      {"the option off, next on the last", dmNext, Row(3, 2), false, std::nullopt},
      {"the option off, previous on the first", dmPrevious, Row(3, 0), false, std::nullopt},
      {"unknown facts, next", dmNext, TDesktopFacts{}, true, std::nullopt},
      {"unknown facts, previous", dmPrevious, TDesktopFacts{}, true, std::nullopt},
      {"a single desktop", dmNext, One, true, std::nullopt},
  };
  // Each expectation carries the case's name.
  for (const TCase& Case : Cases)
    EXPECT_EQ(RoundTarget(Case.Move, Case.Facts, Case.WrapAround), Case.Target) << Case.Name;
}

}  // namespace
