// The icon's callbacks in the orders the shell sends them, at version 4 and at the older version
// a shell that refuses 4 keeps, and what each order asks for.
#include "system/NotifyIconClicks.h"

#include <shellapi.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The menu key held, for the keyboard's selection.
constexpr UINT WithMenuKey = 0x10000;

TEST(NotifyIconClicksTest, EachClickSelectsOnceADoubleClickOnceAndTheMenuOpensAsTheVersionTellsIt) {
  // Each case is fed event by event to a fresh decider. At version 4 a NIN_SELECT that follows
  // WM_LBUTTONDBLCLK in the same double click asks for nothing more, while a third click selects
  // again. At the older version the button's release itself selects, and NIN_ events and
  // WM_CONTEXTMENU ask for nothing.
  const struct {
    const char* Name;
    bool Version4;
    std::vector<UINT> Events;
    std::vector<TNotifyIconAction> Actions;  // those that ask for something, in order
  } Cases[] = {
      {"a click", true, {WM_LBUTTONDOWN, WM_LBUTTONUP, NIN_SELECT}, {naSelect}},
      {"two clicks apart",
       true,
       {WM_LBUTTONDOWN, WM_LBUTTONUP, NIN_SELECT, WM_LBUTTONDOWN, WM_LBUTTONUP, NIN_SELECT},
       {naSelect, naSelect}},
      {"a double click with a select for each click",
       true,
       {WM_LBUTTONDOWN, WM_LBUTTONUP, NIN_SELECT, WM_LBUTTONDBLCLK, WM_LBUTTONUP, NIN_SELECT},
       {naSelect}},
      {"a double click with a select for the first click, then a click",
       true,
       {WM_LBUTTONDOWN, WM_LBUTTONUP, NIN_SELECT, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP,
        NIN_SELECT},
       {naSelect, naSelect}},
      {"a double click with a select for the second click only",
       true,
       {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, NIN_SELECT},
       {naSelect}},
      {"a triple click",
       true,
       {WM_LBUTTONDOWN, WM_LBUTTONUP, NIN_SELECT, WM_LBUTTONDBLCLK, WM_LBUTTONUP, NIN_SELECT, WM_LBUTTONDOWN,
        WM_LBUTTONUP, NIN_SELECT},
       {naSelect, naSelect}},
      {"a right click", true, {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU}, {naMenu}},
      {"the keyboard", true, {NIN_KEYSELECT, NIN_KEYSELECT | WithMenuKey, WM_CONTEXTMENU}, {naSelect, naMenu, naMenu}},
      {"the rest", true, {WM_MOUSEMOVE, WM_RBUTTONDBLCLK, NIN_POPUPOPEN, NIN_POPUPCLOSE, NIN_BALLOONUSERCLICK}, {}},
      {"an old click", false, {WM_LBUTTONDOWN, WM_LBUTTONUP}, {naSelect}},
      {"an old double click", false, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}, {naSelect}},
      {"an old double click, then a click",
       false,
       {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP},
       {naSelect, naSelect}},
      {"an old right click, also the keyboard's", false, {WM_RBUTTONDOWN, WM_RBUTTONUP}, {naMenu}},
      {"version 4's events at the old version",
       false,
       {NIN_SELECT, NIN_KEYSELECT, NIN_KEYSELECT | WithMenuKey, WM_CONTEXTMENU, WM_MOUSEMOVE},
       {}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // A fresh decider for each case, so the state of a half-finished double click cannot carry
    // into the next case.
    TNotifyIconClicks Clicks;
    std::vector<TNotifyIconAction> Actions;
    // The menu-key bit is stripped from the event and passed as its own flag: NIN_KEYSELECT |
    // WithMenuKey becomes NIN_KEYSELECT with the flag true.
    for (const UINT Event : Case.Events)
      if (const TNotifyIconAction Action =
              Clicks.Decide(Case.Version4, Event & ~WithMenuKey, (Event & WithMenuKey) != 0);
          Action != naNone)
        Actions.push_back(Action);
    // Decisions of naNone were dropped, so only the actions that ask for something are compared,
    // in order.
    EXPECT_EQ(Actions, Case.Actions);
  }
}

}  // namespace
