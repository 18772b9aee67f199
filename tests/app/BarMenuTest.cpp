// The bar's menu as the user sees it: its entries, their order and check marks, and the same
// entries in a tool window's system menu above its Close.
#include "app/BarMenu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

// One row read back from a menu; Command is also 0 for a submenu's row.
struct TItem {
  UINT Command;  // 0 for a separator
  std::wstring Text;
  bool Checked;
  HMENU Submenu;
  bool Radio;
  bool Greyed;
};

// Reads each row by position, with text of up to 127 characters; a row whose read fails is left as
// zeros.
std::vector<TItem> ReadMenu(HMENU Menu) {
  std::vector<TItem> Items;
  const int Count = GetMenuItemCount(Menu);
  for (int I = 0; I < Count; ++I) {
    wchar_t Text[128] = {};
    MENUITEMINFOW Info{};
    Info.cbSize = sizeof(Info);
    Info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU;
    Info.dwTypeData = Text;
    Info.cch = 128;
    GetMenuItemInfoW(Menu, static_cast<UINT>(I), TRUE, &Info);
    const bool Separator = (Info.fType & MFT_SEPARATOR) != 0;
    // Greyed, not merely disabled: MFS_GRAYED holds MF_DISABLED's bit too, which draws an entry
    // that cannot be chosen as one that can.
    Items.push_back({Separator || Info.hSubMenu ? 0 : Info.wID, Text, (Info.fState & MFS_CHECKED) != 0, Info.hSubMenu,
                     (Info.fType & MFT_RADIOCHECK) != 0, (Info.fState & MF_GRAYED) != 0});
  }
  return Items;
}

// A submenu's entry has no command of its own.
const std::vector<std::pair<UINT, std::wstring>> SharedEntries = {
    {bcNewDesktop, L"N&ew desktop"},
    {bcCloseDesktop, L"Close this &desktop"},
    {0, L""},
    {OptionCommand(boMouseWheel), L"Switch desktops with the mouse &wheel"},
    {OptionCommand(boHideOverFullScreen), L"&Hide while a full-screen program is in front"},
    {OptionCommand(boShowDesktopNumber), L"Show the desktop &number"},
    {OptionCommand(boWrapAround), L"Go &round from the last desktop to the first"},
    {OptionCommand(boDesktopKeys), L"Go to a desktop with Ctrl+Win+Alt+nu&mber"},
    {0, L"Keys &pressed with the number"},
    {OptionCommand(boDesktopButtons), L"Show a button for each des&ktop"},
    {0, L"&Transparency while another program is active"},
    {OptionCommand(boTrayNumber), L"Show the desktop number in the noti&fication area"},
    {OptionCommand(boShowBar), L"Show the f&loating bar"},
    {OptionCommand(boBarOnEveryMonitor), L"Show a bar on e&very monitor"},
    {bcStartAtSignIn, L"&Start Morvane when I sign in"},
    {0, L""},
    {bcAbout, L"&About Morvane"},
    {0, L""}};

// A tool window with a system menu, as the bar is.
Win::WindowHandle ToolWindow() {
  // A STATIC window with a caption and a system menu, destroyed when the handle goes.
  return Win::WindowHandle(CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"menu test",
                                           WS_CAPTION | WS_SYSMENU | WS_POPUP, 0, 0, 200, 80, nullptr, nullptr, nullptr,
                                           nullptr));
}

// Sets only these two options and the sign-in check; every other field keeps its default.
TBarMenuState Checks(bool MouseWheel, bool HideOverFullScreen, bool StartAtSignIn) {
  TBarMenuState Result;
  Result.Options.Set(boMouseWheel, MouseWheel);
  Result.Options.Set(boHideOverFullScreen, HideOverFullScreen);
  Result.StartAtSignIn = StartAtSignIn;
  return Result;
}

TEST(BarMenuTest, ThePopupListsTheEntriesInOrderWithTheirChecks) {
  const struct {
    const char* Name;
    bool MouseWheel;
    bool HideOverFullScreen;
    bool StartAtSignIn;
  } Cases[] = {{"none", false, false, false},
               {"wheel", true, false, false},
               {"full-screen", false, true, false},
               {"sign-in", false, false, true},
               {"all", true, true, true}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const Win::MenuHandle Menu = CreateBarMenu(Checks(Case.MouseWheel, Case.HideOverFullScreen, Case.StartAtSignIn));
    ASSERT_TRUE(Menu);
    const std::vector<TItem> Items = ReadMenu(Menu.Get());
    // The popup holds the shared entries and then its own Close, hence one more.
    ASSERT_EQ(Items.size(), SharedEntries.size() + 1);
    for (std::size_t I = 0; I < SharedEntries.size(); ++I) {
      EXPECT_EQ(Items[I].Command, SharedEntries[I].first) << "entry " << I;
      EXPECT_EQ(Items[I].Text, SharedEntries[I].second) << "entry " << I;
    }
    EXPECT_EQ(Items.back().Command, static_cast<UINT>(bcClose));
    EXPECT_EQ(Items.back().Text, L"&Close");
    // In SharedEntries, row 3 is the mouse wheel, 4 is full screen, 12 is the floating bar and 14
    // is sign-in.
    EXPECT_EQ(Items[3].Checked, Case.MouseWheel);
    EXPECT_EQ(Items[4].Checked, Case.HideOverFullScreen);
    EXPECT_EQ(Items[14].Checked, Case.StartAtSignIn);
    EXPECT_TRUE(Items[12].Checked) << "the floating bar shows at first";
    // Every other row, separators included, is unchecked.
    for (const std::size_t I : {0, 1, 2, 5, 6, 7, 8, 9, 10, 11, 13, 15, 16, 17})
      EXPECT_FALSE(Items[I].Checked) << "entry " << I;
    for (std::size_t I = 0; I < Items.size(); ++I)
      EXPECT_EQ(Items[I].Submenu != nullptr, I == 8 || I == 10) << "no desktops, the keys' and the transparency's";
    const std::vector<TItem> Keys = ReadMenu(Items[8].Submenu);
    ASSERT_EQ(Keys.size(), 2u);
    EXPECT_EQ(Keys[0].Text, L"&Ctrl+Win+Alt");
    EXPECT_EQ(Keys[1].Text, L"&Win+Alt+Shift");
    EXPECT_TRUE(Keys[0].Checked && Keys[0].Radio) << "Ctrl+Win+Alt at first";
    EXPECT_FALSE(Keys[1].Checked);
  }
}

TEST(BarMenuTest, TheSystemMenuGetsTheSameEntriesAboveItsCloseAndTheirChecks) {
  const Win::WindowHandle Window = ToolWindow();
  HWND Wnd = Window.Get();
  ASSERT_NE(Wnd, nullptr);
  // Building TBarMenu on the window is what adds the entries to its system menu.
  const TBarMenu Menu(Wnd);
  HMENU System = GetSystemMenu(Wnd, FALSE);
  std::vector<TItem> Items = ReadMenu(System);
  std::size_t Close = 0;
  while (Close < Items.size() && Items[Close].Command != SC_CLOSE) ++Close;
  ASSERT_LT(Close, Items.size()) << "the system's own Close stays";
  ASSERT_GE(Close, SharedEntries.size());
  // The shared entries end right before Close: with 18 of them and Close at row 25, they start at
  // row 7.
  const std::size_t First = Close - SharedEntries.size();
  for (std::size_t I = 0; I < SharedEntries.size(); ++I) {
    EXPECT_EQ(Items[First + I].Command, SharedEntries[I].first) << "entry " << I;
    EXPECT_EQ(Items[First + I].Text, SharedEntries[I].second) << "entry " << I;
  }
  // bcClose belongs to the popup only; the system menu keeps its own SC_CLOSE.
  for (std::size_t I = 0; I < Items.size(); ++I) EXPECT_NE(Items[I].Command, static_cast<UINT>(bcClose)) << I;

  // Updating the same system menu brings its checks into line with the new state.
  UpdateBarMenu(System, Checks(true, false, true));
  Items = ReadMenu(System);
  EXPECT_TRUE(Items[First + 3].Checked);
  EXPECT_FALSE(Items[First + 4].Checked);
  EXPECT_TRUE(Items[First + 14].Checked);
}

// The bar can be hidden only while the icon shows; no other option is ever greyed.
TEST(BarMenuTest, ShowTheFloatingBarIsGreyedWhileTheNotificationIconIsNotThere) {
  const Win::WindowHandle Window = ToolWindow();
  ASSERT_NE(Window.Get(), nullptr);
  const TBarMenu Menu(Window.Get());
  const Win::MenuHandle Popup = CreateBarMenu(TBarMenuState{});
  ASSERT_TRUE(Popup);
  const struct {
    const char* Name;
    bool TrayNumber;
    bool IconShown;
    bool ShowBar;
  } Cases[] = {{"icon off", false, false, true},
               {"icon on", true, true, true},
               {"icon on, bar hidden", true, true, false},
               {"icon on, refused by the taskbar", true, false, false},
               {"icon off again", false, false, true}};
  // The same cases are run first on the popup and then on the system menu.
  for (HMENU Shown : {Popup.Get(), GetSystemMenu(Window.Get(), FALSE)})
    for (const auto& Case : Cases) {
      SCOPED_TRACE(Case.Name);
      TBarMenuState State;
      State.Options.Set(boTrayNumber, Case.TrayNumber);
      State.Options.Set(boShowBar, Case.ShowBar);
      State.IconShown = Case.IconShown;
      UpdateBarMenu(Shown, State);
      for (const TItem& Item : ReadMenu(Shown)) {
        if (Item.Command == static_cast<UINT>(OptionCommand(boShowBar))) {
          EXPECT_EQ(Item.Greyed, !Case.IconShown);
          EXPECT_EQ(Item.Checked, Case.ShowBar);
        } else if (CommandOption(Item.Command)) {
          EXPECT_FALSE(Item.Greyed) << testing::PrintToString(Item.Text);
        }
      }
    }
}

TEST(BarMenuTest, ItsOwnCommandsFromTheSystemMenuReachTheHandlerAndNoOthers) {
  const Win::WindowHandle Window = ToolWindow();
  HWND Wnd = Window.Get();
  ASSERT_NE(Wnd, nullptr);
  TBarMenu Menu(Wnd);
  std::vector<TBarCommand> Chosen;
  // Records each command the handler passes on, in order.
  Menu.OnCommand = [&](TBarCommand Command) { Chosen.push_back(Command); };
  const struct {
    WPARAM WParam;
    bool Handled;
  } Cases[] = {{OptionCommand(boMouseWheel), true},
               {OptionCommand(boHideOverFullScreen), true},
               {bcStartAtSignIn, true},
               {bcAbout | 0x3, true},
               {bcBackToDesktop, true},
               {SC_CLOSE, false},
               {SC_MOVE | 0x2, false},
               {0x60, false},
               {bcFirstOption + 0x10 * BarOptionCount, false},
               {DesktopCommand(0), true},
               {DesktopCommand(11) | 0x1, true},
               {bcFirstDesktop - 0x10, false},
               {bcNewDesktop, true},
               {bcCloseDesktop, true},
               {ChoiceCommand(boCompactAlpha, 3), true},
               {ChoiceCommand(boCompactAlpha, 4), false},
               {ChoiceCommand(boDesktopKeyModifiers, 1), true},
               {ChoiceCommand(boDesktopKeyModifiers, 2), false},
               {ChoiceCommand(boDesktopButtons, 0), false}};
  for (const auto& Case : Cases)
    EXPECT_EQ(Menu.HandleMessage(WM_SYSCOMMAND, Case.WParam, 0).has_value(), Case.Handled) << Case.WParam;
  // Only handled commands reach OnCommand, each with its low bits masked off.
  EXPECT_EQ(Chosen, (std::vector<TBarCommand>{
                        OptionCommand(boMouseWheel), OptionCommand(boHideOverFullScreen), bcStartAtSignIn, bcAbout,
                        bcBackToDesktop, DesktopCommand(0), DesktopCommand(11), bcNewDesktop, bcCloseDesktop,
                        ChoiceCommand(boCompactAlpha, 3), ChoiceCommand(boDesktopKeyModifiers, 1)}));
}

// Names with their accelerators, as the bar passes them to the menu.
TBarMenuState ThreeDesktops(std::size_t Current) {
  TBarMenuState State;
  State.Desktops = {L"&1 Mail", L"&2 Desktop 2", L"&3 Desktop 3"};
  State.CurrentDesktop = Current;
  return State;
}

void ExpectDesktopMenu(const TItem& Item, std::size_t Current) {
  EXPECT_EQ(Item.Text, L"&Go to desktop");
  ASSERT_NE(Item.Submenu, nullptr);
  const std::vector<TItem> Entries = ReadMenu(Item.Submenu);
  ASSERT_EQ(Entries.size(), 3u);
  const wchar_t* Texts[] = {L"&1 Mail", L"&2 Desktop 2", L"&3 Desktop 3"};
  for (std::size_t I = 0; I < Entries.size(); ++I) {
    EXPECT_EQ(Entries[I].Command, static_cast<UINT>(DesktopCommand(I))) << I;
    EXPECT_EQ(Entries[I].Text, Texts[I]) << I;
    // Only the current desktop's row is checked, and only that row is a radio item.
    EXPECT_EQ(Entries[I].Checked, I == Current) << I;
    EXPECT_EQ(Entries[I].Radio, I == Current) << I;
  }
}

TEST(BarMenuTest, GoToDesktopLeadsThePopupWhileTheDesktopsAreKnown) {
  const Win::MenuHandle Menu = CreateBarMenu(ThreeDesktops(1));
  ASSERT_TRUE(Menu);
  const std::vector<TItem> Items = ReadMenu(Menu.Get());
  // Two more than the shared entries: "Go to desktop" leads the list and Close ends it.
  ASSERT_EQ(Items.size(), SharedEntries.size() + 2);
  ExpectDesktopMenu(Items[0], 1);
  for (std::size_t I = 0; I < SharedEntries.size(); ++I)
    EXPECT_EQ(Items[I + 1].Text, SharedEntries[I].second) << "entry " << I;
}

// Each value an entry of its submenu, the one chosen a marked radio item; a value none of them has
// marks none.
TEST(BarMenuTest, TheTransparencySubmenuMarksTheValueChosen) {
  const struct {
    int Value;
    int Marked;  // -1 for none
  } Cases[] = {{255, 0}, {192, 1}, {128, 2}, {64, 3}, {77, -1}};
  const wchar_t* Texts[] = {L"&None", L"&Light", L"&Half", L"&Strong"};
  const int Values[] = {255, 192, 128, 64};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Value);
    TBarMenuState State;
    State.Options.Set(boCompactAlpha, Case.Value);
    const Win::MenuHandle Menu = CreateBarMenu(State);
    ASSERT_TRUE(Menu);
    const std::vector<TItem> Items = ReadMenu(Menu.Get());
    ASSERT_GT(Items.size(), 10u);
    ASSERT_NE(Items[10].Submenu, nullptr);
    const std::vector<TItem> Choices = ReadMenu(Items[10].Submenu);
    ASSERT_EQ(Choices.size(), 4u);
    for (std::size_t I = 0; I < Choices.size(); ++I) {
      EXPECT_EQ(Choices[I].Text, Texts[I]) << I;
      EXPECT_EQ(Choices[I].Radio, static_cast<int>(I) == Case.Marked) << I;
      EXPECT_EQ(Choices[I].Checked, static_cast<int>(I) == Case.Marked) << I;
      // CommandChoice turns each row's command back into its option and value.
      const auto Chosen = CommandChoice(Choices[I].Command);
      ASSERT_TRUE(Chosen) << I;
      EXPECT_EQ(Chosen->Option, boCompactAlpha);
      EXPECT_EQ(Chosen->Value, Values[I]);
    }
  }
}

std::size_t CountCommand(const std::vector<TItem>& Items, UINT Command) {
  return static_cast<std::size_t>(
      std::count_if(Items.begin(), Items.end(), [&](const TItem& Item) { return Item.Command == Command; }));
}

// In both menus, however often they are brought up to date, right after "New desktop".
TEST(BarMenuTest, CloseThisDesktopGoesWhileThereIsOneDesktopAndComesBack) {
  const Win::WindowHandle Window = ToolWindow();
  HWND Wnd = Window.Get();
  ASSERT_NE(Wnd, nullptr);
  const TBarMenu Bar(Wnd);
  const Win::MenuHandle Popup = CreateBarMenu(TBarMenuState{});
  ASSERT_TRUE(Popup);
  for (HMENU Menu : {Popup.Get(), GetSystemMenu(Wnd, FALSE)}) {
    // Repeats each state and changes it in both directions, so updating adds at most one "Close
    // this desktop" and removes it again.
    for (const bool CanClose : {false, false, true, true, false, true}) {
      TBarMenuState State;
      State.CanCloseDesktop = CanClose;
      UpdateBarMenu(Menu, State);
      const std::vector<TItem> Items = ReadMenu(Menu);
      EXPECT_EQ(CountCommand(Items, bcCloseDesktop), CanClose ? 1u : 0u) << CanClose;
      EXPECT_EQ(CountCommand(Items, bcNewDesktop), 1u);
      std::size_t New = 0;
      while (New + 1 < Items.size() && Items[New].Command != bcNewDesktop) ++New;
      // Without "Close this desktop", the row after "New desktop" is the separator, whose command
      // is 0.
      EXPECT_EQ(Items[New + 1].Command, CanClose ? static_cast<UINT>(bcCloseDesktop) : 0u) << CanClose;
    }
  }
}

// The system menu is kept for the window's life, so each opening brings the submenu up to date.
TEST(BarMenuTest, TheSystemMenuGainsAndLosesGoToDesktopAsTheDesktopsBecomeKnownOrNot) {
  const Win::WindowHandle Window = ToolWindow();
  HWND Wnd = Window.Get();
  ASSERT_NE(Wnd, nullptr);
  const TBarMenu Menu(Wnd);
  HMENU System = GetSystemMenu(Wnd, FALSE);
  // The system menu's size before any desktops are known.
  const std::size_t Plain = ReadMenu(System).size();
  const auto FindDesktopMenu = [&](std::vector<TItem>& Items) {
    Items = ReadMenu(System);
    std::size_t At = 0;
    while (At < Items.size() && Items[At].Text != L"&Go to desktop") ++At;
    return At;
  };
  std::vector<TItem> Items;
  for (const std::size_t Current : {0u, 2u}) {
    UpdateBarMenu(System, ThreeDesktops(Current));
    const std::size_t At = FindDesktopMenu(Items);
    // Two updates with known desktops still leave exactly one extra row.
    ASSERT_EQ(Items.size(), Plain + 1) << "one submenu, however often it is updated";
    ASSERT_LT(At + 1, Items.size());
    ExpectDesktopMenu(Items[At], Current);
    // "Go to desktop" sits right above "New desktop".
    EXPECT_EQ(Items[At + 1].Command, static_cast<UINT>(bcNewDesktop));
  }
  // An empty state means the desktops are unknown, which removes the submenu.
  UpdateBarMenu(System, TBarMenuState{});
  const std::size_t At = FindDesktopMenu(Items);
  EXPECT_EQ(At, Items.size()) << "gone while the desktops are unknown";
  EXPECT_EQ(Items.size(), Plain);
}

// "Back to desktop" right below "Go to desktop", in both menus, there only while there is a last
// desktop; an option's entry says more while the bar has more to say, and only then.
TEST(BarMenuTest, BackToDesktopFollowsGoToDesktopAndAnOptionsTextFollowsTheState) {
  const Win::WindowHandle Window = ToolWindow();
  HWND Wnd = Window.Get();
  ASSERT_NE(Wnd, nullptr);
  const TBarMenu Menu(Wnd);
  HMENU System = GetSystemMenu(Wnd, FALSE);
  const std::size_t Plain = ReadMenu(System).size();
  // The text the bar gives the keys option while one of its keys is taken.
  const std::wstring Taken = L"Go to a desktop with Ctrl+Win+Alt+nu&mber (2 is used by another program)";
  TBarMenuState WithLast = ThreeDesktops(0);
  WithLast.BackToDesktop = L"&Back to desktop 2";
  WithLast.DesktopKeysItem = Taken;
  WithLast.Options.Set(boDesktopKeys, true);
  const Win::MenuHandle Popup = CreateBarMenu(WithLast);
  ASSERT_TRUE(Popup);
  for (HMENU Shown : {Popup.Get(), System}) {
    // Updated twice to show that no row is added twice.
    UpdateBarMenu(Shown, WithLast);
    UpdateBarMenu(Shown, WithLast);
    const std::vector<TItem> Items = ReadMenu(Shown);
    std::size_t At = 0;
    while (At < Items.size() && !Items[At].Submenu) ++At;
    // Counts boDesktopKeys as the row's offset among the option rows that start after the
    // separator at At + 4.
    ASSERT_LT(At + 5 + boDesktopKeys, Items.size());
    ExpectDesktopMenu(Items[At], 0);
    EXPECT_EQ(Items[At + 1].Command, static_cast<UINT>(bcBackToDesktop));
    EXPECT_EQ(Items[At + 1].Text, L"&Back to desktop 2");
    EXPECT_EQ(Items[At + 2].Command, static_cast<UINT>(bcNewDesktop)) << "the desktops' own entries after both";
    EXPECT_EQ(Items[At + 3].Command, static_cast<UINT>(bcCloseDesktop));
    EXPECT_EQ(Items[At + 4].Command, 0u) << "then the separator";
    EXPECT_EQ(Items[At + 5 + boDesktopKeys].Text, Taken);
    EXPECT_TRUE(Items[At + 5 + boDesktopKeys].Checked);
    // Appears exactly once, however often the menu is updated.
    EXPECT_EQ(
        std::count_if(Items.begin(), Items.end(), [](const TItem& Item) { return Item.Command == bcBackToDesktop; }), 1)
        << "once, however often it is updated";
  }
  for (HMENU Shown : {Popup.Get(), System}) {
    // This state has no last desktop and no special text for the keys option.
    UpdateBarMenu(Shown, ThreeDesktops(0));
    const std::vector<TItem> Items = ReadMenu(Shown);
    for (const TItem& Item : Items) EXPECT_NE(Item.Command, static_cast<UINT>(bcBackToDesktop)) << "no last desktop";
    const auto Option = std::find_if(Items.begin(), Items.end(), [](const TItem& Item) {
      return Item.Command == static_cast<UINT>(OptionCommand(boDesktopKeys));
    });
    ASSERT_NE(Option, Items.end());
    // Without DesktopKeysItem the row shows its plain text again.
    EXPECT_EQ(Option->Text, L"Go to a desktop with Ctrl+Win+Alt+nu&mber") << "the row's own text again";
  }
  UpdateBarMenu(System, TBarMenuState{});
  // With the desktops unknown again, the system menu goes back to the size it had at first.
  EXPECT_EQ(ReadMenu(System).size(), Plain);
}

}  // namespace
