#include "app/BarMenu.h"

#include "app/DesktopKeysTexts.h"
#include "app/Texts.h"

#include <windowsx.h>

#include <algorithm>

namespace {

constexpr UINT CommandStep = 0x10;
// The most values a choice has room for among the commands.
constexpr std::size_t MaxChoices = 16;

struct TEntry {
  UINT Command;  // bcNone for a separator or a submenu
  const wchar_t* Text;
  HMENU Submenu = nullptr;
};

constexpr TEntry Separator = {bcNone, nullptr};

// The values of a choice; the one chosen shows as a radio item.
Win::MenuHandle ChoiceMenu(const TBarOptionRow& Row) {
  Win::MenuHandle Menu(CreatePopupMenu());
  for (std::size_t I = 0; Menu && I < Row.Choices.size(); ++I)
    AppendMenuW(Menu.Get(), MF_STRING, ChoiceCommand(Row.Option, I), Row.Choices[I].MenuText);
  return Menu;
}

// Close is the system menu's own there, so only the popup carries it. Add takes the entry and
// says whether the menu now holds it, and with it a submenu it carries.
void AddSharedEntries(const std::function<bool(const TEntry&)>& AddEntry) {
  AddEntry(TEntry{bcNewDesktop, MorvaneTexts::NewDesktopItem});
  AddEntry(TEntry{bcCloseDesktop, MorvaneTexts::CloseDesktopItem});
  AddEntry(Separator);
  // The keys' entry names its set: Ctrl+Win+Alt until the menu opens with the state.
  const std::wstring KeysItem = DesktopKeysEntryText(CtrlWinAlt, TTakenKeys{});
  for (const TBarOptionRow& Row : BarOptionRows) {
    if (!Row.IsChoice()) {
      AddEntry(TEntry{OptionCommand(Row.Option), Row.Option == boDesktopKeys ? KeysItem.c_str() : Row.MenuText});
      continue;
    }
    Win::MenuHandle Choices = ChoiceMenu(Row);
    if (Choices && AddEntry(TEntry{bcNone, Row.MenuText, Choices.Get()})) Choices.Release();
  }
  AddEntry(TEntry{bcStartAtSignIn, MorvaneTexts::StartAtSignInItem});
  AddEntry(Separator);
  AddEntry(TEntry{bcAbout, MorvaneTexts::AboutItem});
  AddEntry(Separator);
}

UINT EntryFlags(const TEntry& Entry) {
  if (Entry.Submenu) return MF_POPUP;
  return Entry.Command == bcNone ? MF_SEPARATOR : MF_STRING;
}

UINT_PTR EntryId(const TEntry& Entry) {
  return Entry.Submenu ? reinterpret_cast<UINT_PTR>(Entry.Submenu) : Entry.Command;
}

bool IsBarCommand(UINT Command) {
  return Command == bcStartAtSignIn || Command == bcAbout || Command == bcClose || Command == bcNewDesktop ||
         Command == bcCloseDesktop || Command == bcBackToDesktop || CommandOption(Command) || CommandChoice(Command) ||
         CommandDesktop(Command);
}

// Commands stay below the system menu's own, which start at 0xF000.
constexpr std::size_t MaxDesktopEntries = (0xF000 - bcFirstDesktop) / CommandStep;

// The menu's position of an entry; none when it does not hold it.
std::optional<UINT> EntryPosition(HMENU Menu, UINT Command) {
  const int Count = GetMenuItemCount(Menu);
  for (int I = 0; I < Count; ++I)
    if (GetMenuItemID(Menu, I) == Command) return static_cast<UINT>(I);
  return std::nullopt;
}

// "Go to desktop" stands right before "New desktop", or before "Back to desktop N" while that is
// there.
void RemoveDesktopMenu(HMENU Menu) {
  DeleteMenu(Menu, bcBackToDesktop, MF_BYCOMMAND);
  const auto New = EntryPosition(Menu, bcNewDesktop);
  if (!New || *New < 1 || !GetSubMenu(Menu, static_cast<int>(*New - 1))) return;
  DeleteMenu(Menu, *New - 1, MF_BYPOSITION);  // destroys the submenu with it
}

void InsertDesktopMenu(HMENU Menu, const TBarMenuState& State) {
  if (const auto New = EntryPosition(Menu, bcNewDesktop); New && !State.BackToDesktop.empty())
    InsertMenuW(Menu, *New, MF_BYPOSITION | MF_STRING, bcBackToDesktop, State.BackToDesktop.c_str());
  const auto New = EntryPosition(Menu, State.BackToDesktop.empty() ? bcNewDesktop : bcBackToDesktop);
  if (!New || State.Desktops.empty()) return;
  Win::MenuHandle Desktops(CreatePopupMenu());
  if (!Desktops) return;
  const std::size_t Count = std::min(State.Desktops.size(), MaxDesktopEntries);
  for (std::size_t I = 0; I < Count; ++I)
    AppendMenuW(Desktops.Get(), MF_STRING, DesktopCommand(I), State.Desktops[I].c_str());
  if (State.CurrentDesktop < Count)
    CheckMenuRadioItem(Desktops.Get(), DesktopCommand(0), DesktopCommand(Count - 1),
                       DesktopCommand(State.CurrentDesktop), MF_BYCOMMAND);
  // The menu owns the submenu once it holds it.
  if (InsertMenuW(Menu, *New, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(Desktops.Get()),
                  MorvaneTexts::GoToDesktopItem))
    Desktops.Release();
}

// Right after "New desktop", while there is a desktop to close.
void ShowCloseDesktop(HMENU Menu, bool Show) {
  const bool Shown = EntryPosition(Menu, bcCloseDesktop).has_value();
  if (Shown && !Show) DeleteMenu(Menu, bcCloseDesktop, MF_BYCOMMAND);
  const auto New = EntryPosition(Menu, bcNewDesktop);
  if (!Shown && Show && New)
    InsertMenuW(Menu, *New + 1, MF_BYPOSITION | MF_STRING, bcCloseDesktop, MorvaneTexts::CloseDesktopItem);
}

// The entry of an option with another text, in its place.
void SetOptionText(HMENU Menu, TBarOption Option, const wchar_t* Text) {
  const auto Position = EntryPosition(Menu, OptionCommand(Option));
  if (!Position) return;
  DeleteMenu(Menu, *Position, MF_BYPOSITION);
  InsertMenuW(Menu, *Position, MF_BYPOSITION | MF_STRING, OptionCommand(Option), Text);
}

}  // namespace

TBarCommand OptionCommand(TBarOption Option) noexcept {
  return static_cast<TBarCommand>(bcFirstOption + CommandStep * Option);
}

std::optional<TBarOption> CommandOption(UINT Command) noexcept {
  if (Command < bcFirstOption || (Command - bcFirstOption) % CommandStep != 0) return std::nullopt;
  const std::size_t Index = (Command - bcFirstOption) / CommandStep;
  if (Index >= BarOptionCount) return std::nullopt;
  return static_cast<TBarOption>(Index);
}

TBarCommand ChoiceCommand(TBarOption Option, std::size_t Index) noexcept {
  return static_cast<TBarCommand>(bcFirstChoice + CommandStep * (MaxChoices * Option + Index));
}

std::optional<TOptionChoice> CommandChoice(UINT Command) noexcept {
  if (Command < bcFirstChoice || Command >= bcFirstDesktop || (Command - bcFirstChoice) % CommandStep != 0)
    return std::nullopt;
  const std::size_t Index = (Command - bcFirstChoice) / CommandStep;
  const std::size_t Option = Index / MaxChoices, Choice = Index % MaxChoices;
  if (Option >= BarOptionCount || Choice >= BarOptionRows[Option].Choices.size()) return std::nullopt;
  return TOptionChoice{static_cast<TBarOption>(Option), BarOptionRows[Option].Choices[Choice].Value};
}

TBarCommand DesktopCommand(std::size_t Index) noexcept {
  return static_cast<TBarCommand>(bcFirstDesktop + CommandStep * Index);
}

std::optional<std::size_t> CommandDesktop(UINT Command) noexcept {
  if (Command < bcFirstDesktop || (Command - bcFirstDesktop) % CommandStep != 0) return std::nullopt;
  const std::size_t Index = (Command - bcFirstDesktop) / CommandStep;
  if (Index >= MaxDesktopEntries) return std::nullopt;
  return Index;
}

Win::MenuHandle CreateBarMenu(const TBarMenuState& State) {
  Win::MenuHandle Menu(CreatePopupMenu());
  if (!Menu) return Menu;
  const auto Append = [&](const TEntry& Entry) {
    return AppendMenuW(Menu.Get(), EntryFlags(Entry), EntryId(Entry), Entry.Text) != FALSE;
  };
  AddSharedEntries(Append);
  Append(TEntry{bcClose, MorvaneTexts::CloseItem});
  UpdateBarMenu(Menu.Get(), State);
  return Menu;
}

void AddBarEntries(HMENU SystemMenu) {
  AddSharedEntries([SystemMenu](const TEntry& Entry) {
    return InsertMenuW(SystemMenu, SC_CLOSE, MF_BYCOMMAND | EntryFlags(Entry), EntryId(Entry), Entry.Text) ||
           AppendMenuW(SystemMenu, EntryFlags(Entry), EntryId(Entry), Entry.Text);
  });
}

void UpdateBarMenu(HMENU Menu, const TBarMenuState& State) {
  const auto Check = [Menu](UINT Command, bool On) {
    CheckMenuItem(Menu, Command, MF_BYCOMMAND | (On ? MF_CHECKED : MF_UNCHECKED));
  };
  const std::wstring KeysItem =
      State.DesktopKeysItem.empty() ? DesktopKeysEntryText(CtrlWinAlt, TTakenKeys{}) : State.DesktopKeysItem;
  SetOptionText(Menu, boDesktopKeys, KeysItem.c_str());
  for (const TBarOptionRow& Row : BarOptionRows) {
    if (!Row.IsChoice()) {
      Check(OptionCommand(Row.Option), State.Options[Row.Option]);
      EnableMenuItem(Menu, OptionCommand(Row.Option),
                     MF_BYCOMMAND | (OptionAvailable(Row.Option, State.IconShown) ? MF_ENABLED : MF_GRAYED));
      continue;
    }
    // The submenu is found by its commands; a value none of them has marks none.
    std::size_t Chosen = 0;
    while (Chosen < Row.Choices.size() && Row.Choices[Chosen].Value != State.Options.Value(Row.Option)) ++Chosen;
    CheckMenuRadioItem(Menu, ChoiceCommand(Row.Option, 0), ChoiceCommand(Row.Option, Row.Choices.size() - 1),
                       ChoiceCommand(Row.Option, Chosen), MF_BYCOMMAND);
  }
  Check(bcStartAtSignIn, State.StartAtSignIn);
  RemoveDesktopMenu(Menu);
  InsertDesktopMenu(Menu, State);
  ShowCloseDesktop(Menu, State.CanCloseDesktop);
}

TBarMenu::TBarMenu(HWND Owner) : FOwner(Owner) { AddBarEntries(GetSystemMenu(FOwner, FALSE)); }

std::optional<LRESULT> TBarMenu::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_CONTEXTMENU: {
      const POINT At{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
      if (At.x == -1 && At.y == -1) {
        Popup(KeyboardPoint());
        return 0;
      }
      // On the caption the system menu opens, which carries the same entries.
      if (SendMessageW(FOwner, WM_NCHITTEST, 0, LParam) != HTCLIENT) return std::nullopt;
      Popup(At);
      return 0;
    }
    case WM_INITMENUPOPUP:
      if (HIWORD(LParam)) UpdateBarMenu(reinterpret_cast<HMENU>(WParam), State());
      return std::nullopt;
    case WM_SYSCOMMAND: {
      const UINT Command = static_cast<UINT>(WParam & 0xFFF0);
      if (!IsBarCommand(Command)) return std::nullopt;
      Choose(Command);
      return 0;
    }
  }
  return std::nullopt;
}

void TBarMenu::Popup(POINT ScreenPoint) {
  const Win::MenuHandle Menu = CreateBarMenu(State());
  if (!Menu) return;
  // Only a menu of the foreground window closes when the user clicks elsewhere; and one opened
  // from a notification icon closes at once the next time unless the owner has had a message
  // after it. The owner is told of the menu's loop (no TPM_NONOTIFY), so that a way landing
  // meanwhile leaves the keyboard to the menu.
  SetForegroundWindow(FOwner);
  const UINT Command =
      TrackPopupMenuEx(Menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, ScreenPoint.x, ScreenPoint.y, FOwner, nullptr);
  PostMessageW(FOwner, WM_NULL, 0, 0);
  Choose(Command);
}

TBarMenuState TBarMenu::State() const {
  TBarMenuState Result;
  if (OnPopup) OnPopup(Result);
  return Result;
}

POINT TBarMenu::KeyboardPoint() const {
  RECT Client{};
  GetClientRect(FOwner, &Client);
  POINT Corner{Client.left, Client.bottom};
  ClientToScreen(FOwner, &Corner);
  return Corner;
}

void TBarMenu::Choose(UINT Command) {
  if (IsBarCommand(Command) && OnCommand) OnCommand(static_cast<TBarCommand>(Command));
}
