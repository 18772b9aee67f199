// The notification icon's calls to the shell, against a stand-in that keeps icons as Explorer
// does: by GUID or by window and id, refusing an add of one that is there and a change of one
// that is not, and refusing the GUID outright where Windows ties it to another path, every call
// while the taskbar is not there, or version 4 alone.
#include "system/NotifyIcon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr GUID IconId = {0x11223344, 0x5566, 0x7788, {0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x00}};
// The message the icon's callbacks arrive as; the tests send it to HandleMessage themselves.
constexpr UINT CallbackMessage = WM_APP + 7;
const HWND Owner = reinterpret_cast<HWND>(0x1234);

// GetIconInfo fails for a destroyed icon, which is how the tests tell a freed picture. On success
// it makes mask and colour bitmaps that belong to the caller, so they are handed to handles at
// once.
bool IconAlive(HICON Icon) {
  ICONINFO Info{};
  if (!GetIconInfo(Icon, &Info)) return false;
  Win::BitmapHandle Mask(Info.hbmMask), Colour(Info.hbmColor);
  return true;
}

// Each call makes a new 16x16 monochrome icon; only the life of its handle matters to the tests.
Win::IconHandle SomeIcon() {
  const BYTE And[32] = {}, Xor[32] = {};
  return Win::IconHandle(CreateIcon(nullptr, 16, 16, 1, 1, And, Xor));
}

// What the tests check of each shell call: the message and whether it named the icon by GUID.
struct TCall {
  DWORD Message;
  bool ByGuid;
  bool operator==(const TCall&) const = default;
};

class TShellStandIn : public TNotifyIconShell {
 public:
  // Switches a test sets before the icon is made: refuse GUID calls, act as if the taskbar is
  // gone, or refuse version 4.
  bool GuidRefused = false;
  bool Running = true;
  bool Version4Refused = false;
  std::vector<TCall> Calls;
  std::vector<std::pair<HWND, UINT>> Allowed;
  std::vector<NOTIFYICONDATAW> Data;
  // Whether the icon the stand-in held before this call was still a live icon during it.
  std::vector<bool> PreviousAliveDuringCall;
  std::set<std::tuple<bool, HWND, UINT>> Icons;  // by GUID (the one GUID) or by window and id

  // Records every call before deciding, so refused calls show up in Calls and Data too.
  bool NotifyIcon(DWORD Message, NOTIFYICONDATAW& IconData) override {
    const bool ByGuid = (IconData.uFlags & NIF_GUID) != 0;
    Calls.push_back({Message, ByGuid});
    Data.push_back(IconData);
    // Lets a test check that an old picture is destroyed only after the shell has taken the new
    // one. Before any successful add there is nothing held, which counts as alive.
    PreviousAliveDuringCall.push_back(!FHeld || IconAlive(FHeld));
    // With the taskbar gone every message fails, delete included; a refused GUID fails every call
    // made by GUID.
    if (!Running || (ByGuid && GuidRefused)) return false;
    if (ByGuid && !IsEqualGUID(IconData.guidItem, IconId)) return false;
    // All GUID icons share one key, since only IconId gets this far; icons added by id are keyed
    // by window and id together.
    const auto Key = ByGuid ? std::make_tuple(true, HWND{}, 0u) : std::make_tuple(false, IconData.hWnd, IconData.uID);
    const bool There = Icons.count(Key) != 0;
    switch (Message) {
      case NIM_ADD:
        // As in Explorer, an add of an icon that is already there fails and leaves the held
        // picture unchanged.
        if (There) return false;
        Icons.insert(Key);
        FHeld = IconData.hIcon;
        return true;
      case NIM_MODIFY:
        // A change of an icon that is not there fails and keeps the held picture.
        if (There) FHeld = IconData.hIcon;
        return There;
      case NIM_DELETE:
        // The delete reports whether the icon was there; removing an absent icon leaves the set as
        // it was.
        Icons.erase(Key);
        return There;
      case NIM_SETVERSION:
        // Setting the version succeeds only for an icon that is there, only for version 4, and
        // only while version 4 is not refused.
        return There && IconData.uVersion == NOTIFYICON_VERSION_4 && !Version4Refused;
      default:
        return false;
    }
  }
  // Records which window let which message in, and always succeeds.
  bool AllowMessage(HWND Window, UINT Message) override {
    Allowed.emplace_back(Window, Message);
    return true;
  }
  // Explorer ends and starts anew, its icons gone.
  void Restart() { Icons.clear(); }

 private:
  // The picture from the last successful add or change; null until the first.
  HICON FHeld = nullptr;
};

// RegisterWindowMessageW gives the same id to every caller that registers this name, so this
// matches the message the icon lets in.
const UINT TaskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");

TEST(NotifyIconTest, ItIsAddedByGuidOrElseByTheOwnersIdAndSetToVersionFour) {
  const struct {
    const char* Name;
    bool StaleIcon;  // a copy that ended left its icon under the GUID
    bool GuidRefused;
    bool Running;
    bool Version4Refused;
    std::vector<TCall> Calls;
    bool Shown;
    bool ByOwnerId;
    bool Version4;
  } Cases[] = {
      {"GUID taken", false, false, true, false, {{NIM_ADD, true}, {NIM_SETVERSION, true}}, true, false, true},
      {"version 4 refused", false, false, true, true, {{NIM_ADD, true}, {NIM_SETVERSION, true}}, true, false, false},
      {"a copy left its icon",
       true,
       false,
       true,
       false,
       {{NIM_ADD, true}, {NIM_DELETE, true}, {NIM_ADD, true}, {NIM_SETVERSION, true}},
       true,
       false,
       true},
      {"GUID of another path",
       false,
       true,
       true,
       false,
       {{NIM_ADD, true}, {NIM_DELETE, true}, {NIM_ADD, false}, {NIM_SETVERSION, false}},
       true,
       true,
       true},
      {"no taskbar",
       false,
       false,
       false,
       false,
       {{NIM_ADD, true}, {NIM_DELETE, true}, {NIM_ADD, false}},
       false,
       true,
       false},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TShellStandIn Shell;
    Shell.GuidRefused = Case.GuidRefused;
    Shell.Running = Case.Running;
    Shell.Version4Refused = Case.Version4Refused;
    // Puts an icon under the GUID key, so the first add finds it there and fails.
    if (Case.StaleIcon) Shell.Icons.insert({true, HWND{}, 0u});
    TNotifyIcon Icon(Owner, IconId, CallbackMessage, Shell);
    EXPECT_TRUE(Shell.Calls.empty()) << "nothing before the first picture";
    Icon.Show(SomeIcon(), L"Morvane\nDesktop 2 of 3");
    // Expected calls, per case. A stale icon is deleted by GUID and added again. A refused GUID
    // leads to a refused delete, then an add and a version call by owner and id. With no taskbar
    // the id add fails too, so no version call follows.
    EXPECT_EQ(Shell.Calls, Case.Calls);
    EXPECT_EQ(Icon.Shown(), Case.Shown);
    EXPECT_EQ(Icon.ByOwnerId(), Case.ByOwnerId);
    EXPECT_EQ(Icon.Version4(), Case.Version4);
    // The last call is the version call, which carries no NIF_ICON, unless the add was the last
    // call. In that case it is the add itself.
    const NOTIFYICONDATAW& Added = Shell.Data.back().uFlags & NIF_ICON ? Shell.Data.back() : Shell.Data.end()[-2];
    EXPECT_EQ(Added.hWnd, Owner);
    EXPECT_EQ(Added.uCallbackMessage, CallbackMessage);
    // NIF_GUID is masked off because it is set only on the adds made by GUID.
    EXPECT_EQ(Added.uFlags & ~NIF_GUID, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP));
    EXPECT_EQ(std::wstring(Added.szTip), L"Morvane\nDesktop 2 of 3");
  }
}

TEST(NotifyIconTest, EachPictureStaysUntilTheNextIsInPlaceThenGoes) {
  TShellStandIn Shell;
  TNotifyIcon Icon(Owner, IconId, CallbackMessage, Shell);
  std::vector<HICON> Given;
  // Five pictures in a row: the first is added, each later one is a change.
  for (int I = 0; I < 5; ++I) {
    Win::IconHandle Picture = SomeIcon();
    Given.push_back(Picture.Get());
    Icon.Show(std::move(Picture), L"Morvane");
  }
  // Every call found the picture before it still alive, so none was destroyed while the shell
  // might still show it.
  for (const bool Alive : Shell.PreviousAliveDuringCall) EXPECT_TRUE(Alive);
  // Each replaced picture is destroyed once the next is in place, and only the last one is still
  // alive.
  for (std::size_t I = 0; I + 1 < Given.size(); ++I) EXPECT_FALSE(IconAlive(Given[I])) << "picture " << I;
  EXPECT_TRUE(IconAlive(Given.back()));
  EXPECT_EQ(Shell.Calls.back(), (TCall{NIM_MODIFY, true}));
  EXPECT_EQ(Shell.Data.back().hIcon, Given.back());
}

// A change goes by the identification the add took; an icon that went without Explorer's word
// is added again.
TEST(NotifyIconTest, ChangesAndTheRemovalGoByTheIdentificationTheAddTook) {
  // Runs once with the GUID taken and once with the GUID refused, which makes the add fall back to
  // window and id.
  for (const bool GuidRefused : {false, true}) {
    SCOPED_TRACE(GuidRefused ? "by id" : "by GUID");
    TShellStandIn Shell;
    Shell.GuidRefused = GuidRefused;
    {
      TNotifyIcon Icon(Owner, IconId, CallbackMessage, Shell);
      Icon.Show(SomeIcon(), L"one");
      // Cleared so that only the second Show's calls are compared.
      Shell.Calls.clear();
      Icon.Show(SomeIcon(), L"two");
      EXPECT_EQ(Shell.Calls, (std::vector<TCall>{{NIM_MODIFY, !GuidRefused}}));
      EXPECT_EQ(std::wstring(Shell.Data.back().szTip), L"two");
      // Takes the icon away without telling TNotifyIcon, as Explorer does when it drops it. The
      // next change then fails, and an add must put the icon back.
      Shell.Icons.clear();
      Shell.Calls.clear();
      Icon.Show(SomeIcon(), L"three");
      EXPECT_TRUE(Icon.Shown());
      EXPECT_EQ(Shell.Icons.size(), 1u);
      // The first call after that is still a change under the same identification; the add comes
      // after it.
      EXPECT_EQ(Shell.Calls.front(), (TCall{NIM_MODIFY, !GuidRefused}));
      Shell.Calls.clear();
    }
    // Leaving the block destroyed the icon, and its removal went by the identification the add
    // took.
    EXPECT_EQ(Shell.Calls, (std::vector<TCall>{{NIM_DELETE, !GuidRefused}}));
    EXPECT_TRUE(Shell.Icons.empty());
  }
}

TEST(NotifyIconTest, TaskbarCreatedIsLetInAndAddsTheIconAgainWithItsPictureAndTip) {
  TShellStandIn Shell;
  // With no taskbar the first Show fails, so the icon waits for TaskbarCreated.
  Shell.Running = false;
  TNotifyIcon Icon(Owner, IconId, CallbackMessage, Shell);
  EXPECT_EQ(Shell.Allowed, (std::vector<std::pair<HWND, UINT>>{{Owner, TaskbarCreated}}))
      << "let in from Explorer's lower integrity level once the icon is made";
  int Told = 0;
  Icon.OnTaskbarCreated = [&] { ++Told; };
  Win::IconHandle Picture = SomeIcon();
  const HICON Shown = Picture.Get();
  Icon.Show(std::move(Picture), L"Morvane\nDesktop 1 of 2");
  ASSERT_FALSE(Icon.Shown()) << "Explorer is not there yet";
  // Explorer starts twice. Each start adds the icon again with the picture and tip kept from Show,
  // and tells the owner once.
  for (int Start = 0; Start < 2; ++Start) {
    SCOPED_TRACE(Start);
    Shell.Running = true;
    Shell.Restart();
    Shell.Calls.clear();
    // The result holds a value when the message was the icon's own; here it is 0.
    ASSERT_EQ(Icon.HandleMessage(TaskbarCreated, 0, 0), LRESULT{0});
    EXPECT_EQ(Shell.Calls, (std::vector<TCall>{{NIM_ADD, true}, {NIM_SETVERSION, true}}));
    // The version call comes last, so the add is the one before it.
    EXPECT_EQ(Shell.Data.end()[-2].hIcon, Shown);
    EXPECT_EQ(std::wstring(Shell.Data.end()[-2].szTip), L"Morvane\nDesktop 1 of 2");
    EXPECT_TRUE(Icon.Shown());
    EXPECT_EQ(Told, Start + 1);
  }
}

// NOTIFYICONDATAW's szTip holds 128 wide characters, so at most 127 fit before the terminating
// zero.
TEST(NotifyIconTest, ALongTipIsCutToWhatTheShellKeeps) {
  TShellStandIn Shell;
  TNotifyIcon Icon(Owner, IconId, CallbackMessage, Shell);
  Icon.Show(SomeIcon(), std::wstring(300, L'x'));
  EXPECT_EQ(std::wstring(Shell.Data.front().szTip), std::wstring(127, L'x'));
}

// Version 4 carries the event in lParam's low word and the menu's point in wParam; the older
// callbacks carry the mouse's message in lParam and the icon's id in wParam, and the menu opens at
// the pointer.
TEST(NotifyIconTest, ItsCallbacksAreReadAsTheVersionTheShellTookTellsThem) {
  for (const bool Version4 : {true, false}) {
    SCOPED_TRACE(Version4 ? "version 4" : "version 4 refused");
    TShellStandIn Shell;
    // Refusing version 4 leaves the icon at the older version, and its callbacks are read the
    // older way.
    Shell.Version4Refused = !Version4;
    TNotifyIcon Icon(Owner, IconId, CallbackMessage, Shell);
    Icon.Show(SomeIcon(), L"Morvane");
    ASSERT_EQ(Icon.Version4(), Version4);
    int Selected = 0;
    std::vector<POINT> Menus;
    Icon.OnSelect = [&] { ++Selected; };
    Icon.OnMenu = [&](POINT At) { Menus.push_back(At); };
    // x is -5 stored as an unsigned word and y is 700, so the check at the end also proves the low
    // word is read as signed.
    const WPARAM At = MAKEWPARAM(static_cast<WORD>(-5), 700);
    // At version 4 the event goes in lParam's low word with the icon's id 1 in its high word. At
    // the older version wParam carries the id and lParam the mouse message.
    const auto Tell = [&](UINT Event) {
      return Version4 ? Icon.HandleMessage(CallbackMessage, At, MAKELPARAM(Event, 1))
                      : Icon.HandleMessage(CallbackMessage, 1, Event);
    };
    // The older version sends no NIN_SELECT or WM_CONTEXTMENU, so the button's release has to
    // complete the click and the right click.
    const std::vector<UINT> Click = Version4 ? std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, NIN_SELECT}
                                             : std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP};
    const std::vector<UINT> RightClick = Version4 ? std::vector<UINT>{WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU}
                                                  : std::vector<UINT>{WM_RBUTTONDOWN, WM_RBUTTONUP};
    for (const UINT Event : Click) EXPECT_EQ(Tell(Event), LRESULT{0});
    EXPECT_EQ(Selected, 1);
    // At the older version the menu opens where the pointer is, so that position is read now,
    // before the right click.
    POINT Pointer{};
    GetCursorPos(&Pointer);
    for (const UINT Event : RightClick) EXPECT_EQ(Tell(Event), LRESULT{0});
    // A WM_CONTEXTMENU that is not a callback is left alone: the result holds no value.
    EXPECT_FALSE(Icon.HandleMessage(WM_CONTEXTMENU, 0, MAKELPARAM(10, 10)).has_value()) << "the bar's own";
    EXPECT_EQ(Selected, 1);
    ASSERT_EQ(Menus.size(), 1u);
    const POINT Expected = Version4 ? POINT{-5, 700} : Pointer;
    EXPECT_EQ(Menus[0].x, Expected.x);
    EXPECT_EQ(Menus[0].y, Expected.y);
  }
}

// Each try of an add starts with the GUID.
int Tries(const TShellStandIn& Shell) {
  // A GUID add that follows a delete continues the same try, as in the stale-icon case. For
  // example, ADD by GUID, DELETE, ADD by id, ADD by GUID counts 2.
  int Count = 0;
  for (std::size_t I = 0; I < Shell.Calls.size(); ++I)
    if (Shell.Calls[I] == TCall{NIM_ADD, true} && (I == 0 || Shell.Calls[I - 1].Message != NIM_DELETE)) ++Count;
  return Count;
}

// The timer runs only while an add is to be tried again. Told by KillTimer, which stops it too;
// each tick given below sets it anew where another try is to come.
TEST(NotifyIconTest, ARefusedAddIsTriedAgainOnATimerThatStopsOnceTheIconIsThereOrTheTriesAreSpent) {
  // A message-only window, so that SetTimer and KillTimer have a real window to work with.
  const Win::WindowHandle Window(
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
  ASSERT_NE(Window.Get(), nullptr);
  const auto TimerRuns = [&] { return KillTimer(Window.Get(), NotifyIconRetryTimerId) != FALSE; };
  // One timer try for each delay in NotifyIconRetryDelays.
  const int TimerTries = static_cast<int>(std::size(NotifyIconRetryDelays));
  const struct {
    const char* Name;
    int ThereAtTick;  // the tick at which the taskbar takes the icon; none past the tries
  } Cases[] = {{"there at the first tick", 1}, {"there at the third", 3}, {"never there", TimerTries + 1}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TShellStandIn Shell;
    // The taskbar is gone, so every add fails and retries start.
    Shell.Running = false;
    TNotifyIcon Icon(Window.Get(), IconId, CallbackMessage, Shell);
    int Changes = 0;
    Icon.OnShownChange = [&] { ++Changes; };
    Icon.Show(SomeIcon(), L"Morvane");
    EXPECT_EQ(Tries(Shell), 1);
    Icon.Show(SomeIcon(), L"Morvane");
    EXPECT_EQ(Tries(Shell), 2) << "a new picture tries too";
    // Each tick first checks that the timer was running, which also stops it. The taskbar then
    // comes back only at the chosen tick, and handling the tick tries once more.
    for (int Tick = 1; Tick <= std::min(Case.ThereAtTick, TimerTries); ++Tick) {
      SCOPED_TRACE(Tick);
      ASSERT_TRUE(TimerRuns());
      Shell.Running = Tick == Case.ThereAtTick;
      EXPECT_EQ(Icon.HandleMessage(WM_TIMER, NotifyIconRetryTimerId, 0), LRESULT{0});
      EXPECT_EQ(Tries(Shell), 2 + Tick);
    }
    // Once the icon is there or the delays are used up, no timer is set again.
    EXPECT_FALSE(TimerRuns());
    const bool There = Case.ThereAtTick <= TimerTries;
    EXPECT_EQ(Icon.Shown(), There);
    // OnShownChange fires once when the icon appears, and not at all when it never does.
    EXPECT_EQ(Changes, There ? 1 : 0);
    EXPECT_FALSE(Icon.HandleMessage(WM_TIMER, NotifyIconRetryTimerId + 1, 0).has_value()) << "another timer";
  }
}

// "TaskbarCreated" starts the tries over, an icon that went starts them, and Hide ends them.
TEST(NotifyIconTest, TaskbarCreatedOrAnIconThatWentStartsTheTriesOverAndHideEndsThem) {
  const Win::WindowHandle Window(
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
  ASSERT_NE(Window.Get(), nullptr);
  const auto TimerRuns = [&] { return KillTimer(Window.Get(), NotifyIconRetryTimerId) != FALSE; };
  TShellStandIn Shell;
  TNotifyIcon Icon(Window.Get(), IconId, CallbackMessage, Shell);
  int Changes = 0;
  Icon.OnShownChange = [&] { ++Changes; };
  Icon.Show(SomeIcon(), L"Morvane");
  ASSERT_TRUE(Icon.Shown());
  // A shown icon has nothing to retry, so no timer was set.
  EXPECT_FALSE(TimerRuns()) << "no timer while the icon is there";
  EXPECT_EQ(Changes, 1);

  // The change fails with the taskbar gone, so the icon counts as gone, the owner is told, and
  // retries start.
  Shell.Running = false;
  Icon.Show(SomeIcon(), L"Morvane");
  EXPECT_FALSE(Icon.Shown()) << "gone without Explorer's word";
  EXPECT_EQ(Changes, 2);
  EXPECT_TRUE(TimerRuns());

  // Explorer says it started but refuses the add. The icon stays hidden and no change is reported,
  // yet the timer runs again for a fresh round of tries.
  Icon.HandleMessage(TaskbarCreated, 0, 0);
  EXPECT_FALSE(Icon.Shown());
  EXPECT_EQ(Changes, 2);
  EXPECT_TRUE(TimerRuns());
  Icon.HandleMessage(TaskbarCreated, 0, 0);
  Icon.Hide();
  EXPECT_FALSE(TimerRuns());
  EXPECT_EQ(Changes, 2) << "Hide is the owner's own doing";
}

}  // namespace
