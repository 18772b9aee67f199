// A shortcut sent whole, and what comes up again when the system takes in only part of it.
#include "desktops/WholeShortcut.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using TKeys = std::vector<std::pair<BYTE, bool>>;

// KeysOf turns each INPUT into a (virtual key, down) pair, where down means KEYEVENTF_KEYUP is
// clear. It also checks that every event is keyboard input.
TKeys KeysOf(std::span<INPUT> Events) {
  TKeys Keys;
  for (const INPUT& Event : Events) {
    EXPECT_EQ(Event.type, static_cast<DWORD>(INPUT_KEYBOARD));
    Keys.emplace_back(static_cast<BYTE>(Event.ki.wVk), (Event.ki.dwFlags & KEYEVENTF_KEYUP) == 0);
  }
  return Keys;
}

TEST(WholeShortcutTest, TheKeysThatWentDownComeUpWhenTheSystemTakesInPart) {
  constexpr BYTE W = VK_LWIN, C = VK_CONTROL, A = VK_RIGHT;
  // The whole shortcut is three downs in the order given, then the ups in reverse.
  const TKeys Whole = {{W, true}, {C, true}, {A, true}, {A, false}, {C, false}, {W, false}};
  // Taken is what the first call reports as accepted. For example, Taken 4 means W, C and A went
  // down and A came up, so C and W are still down and the second call sends C up, then W up. Taken
  // 0 and Taken 6 leave nothing down, so there is no second call.
  const struct {
    UINT Taken;
    TKeys Ups;  // sent after the short call
  } Cases[] = {
      {6, {}},
      {0, {}},
      {1, {{W, false}}},
      {2, {{C, false}, {W, false}}},
      {3, {{A, false}, {C, false}, {W, false}}},
      {4, {{C, false}, {W, false}}},
      {5, {{W, false}}},
  };
  for (const auto& Case : Cases) {
    std::vector<TKeys> Calls;
    // The fake sender reports Case.Taken on the first call and every event as taken on any later
    // call.
    const bool AllTaken = SendWholeShortcut({W, C, A}, [&](std::span<INPUT> Events) {
      Calls.push_back(KeysOf(Events));
      return Calls.size() == 1 ? Case.Taken : static_cast<UINT>(Events.size());
    });
    SCOPED_TRACE(Case.Taken);
    // SendWholeShortcut returns true only when the first call took all six events.
    EXPECT_EQ(AllTaken, Case.Taken == 6);
    ASSERT_FALSE(Calls.empty());
    EXPECT_EQ(Calls[0], Whole) << "all six in one call";
    EXPECT_EQ(Calls.size(), Case.Ups.empty() ? 1u : 2u);
    if (Calls.size() > 1) {
      EXPECT_EQ(Calls[1], Case.Ups);
    }
  }
}

TEST(WholeShortcutTest, UpsTakenInPartAreSentOnUntilTheSystemTakesNone) {
  std::vector<TKeys> Calls;
  // Takes the first two of the shortcut, then one key-up a call, then none.
  const UINT Answers[] = {2, 1, 0};
  // The first call takes W and C down. The second is offered C up and W up and takes one. The
  // third is offered W up, takes none, and sending stops there, so exactly three calls are
  // recorded.
  SendWholeShortcut({VK_LWIN, VK_CONTROL, VK_LEFT}, [&](std::span<INPUT> Events) {
    Calls.push_back(KeysOf(Events));
    return Calls.size() <= 3 ? Answers[Calls.size() - 1] : static_cast<UINT>(Events.size());
  });
  const std::vector<TKeys> Expected = {
      {{VK_LWIN, true}, {VK_CONTROL, true}, {VK_LEFT, true}, {VK_LEFT, false}, {VK_CONTROL, false}, {VK_LWIN, false}},
      {{VK_CONTROL, false}, {VK_LWIN, false}},
      {{VK_LWIN, false}}};
  EXPECT_EQ(Calls, Expected);
}

}  // namespace
