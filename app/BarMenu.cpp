#include "app/BarMenu.h"

#include "app/Texts.h"

#include <windowsx.h>

#include <algorithm>

namespace {

constexpr UINT CommandStep = 0x10;

struct TEntry {
  UINT Command;  // bcNone for a separator
  const wchar_t* Text;
};

constexpr TEntry Separator = {bcNone, nullptr};
constexpr TEntry CloseEntry = {bcClose, MorvaneTexts::CloseItem};

// Close is the system menu's own there, so only the popup carries it.
template <typename Add>
void AddSharedEntries(Add&& AddEntry) {
  for (const TBarOptionRow& Row : BarOptionRows) AddEntry(TEntry{OptionCommand(Row.Option), Row.MenuText});
  AddEntry(TEntry{bcStartAtSignIn, MorvaneTexts::StartAtSignInItem});
  AddEntry(Separator);
  AddEntry(TEntry{bcAbout, MorvaneTexts::AboutItem});
  AddEntry(Separator);
}

UINT EntryFlags(const TEntry& Entry) { return Entry.Command == bcNone ? MF_SEPARATOR : MF_STRING; }

bool IsBarCommand(UINT Command) {
  return Command == bcStartAtSignIn || Command == bcAbout || Command == bcClose || Command == bcBackToDesktop ||
         CommandOption(Command) || CommandDesktop(Command);
}

// Commands stay below the system menu's own, which start at 0xF000.
constexpr std::size_t MaxDesktopEntries = (0xF000 - bcFirstDesktop) / CommandStep;

// The menu's position of its first option, where "Go to desktop" and its separator go before.
std::optional<UINT> FirstOptionPosition(HMENU Menu) {
  const int Count = GetMenuItemCount(Menu);
  for (int I = 0; I < Count; ++I)
    if (GetMenuItemID(Menu, I) == static_cast<UINT>(OptionCommand(BarOptionRows.front().Option)))
      return static_cast<UINT>(I);
  return std::nullopt;
}

void RemoveDesktopMenu(HMENU Menu) {
  DeleteMenu(Menu, bcBackToDesktop, MF_BYCOMMAND);
  const auto First = FirstOptionPosition(Menu);
  if (!First || *First < 2 || !GetSubMenu(Menu, static_cast<int>(*First - 2))) return;
  DeleteMenu(Menu, *First - 1, MF_BYPOSITION);
  DeleteMenu(Menu, *First - 2, MF_BYPOSITION);  // destroys the submenu with it
}

void InsertDesktopMenu(HMENU Menu, const TBarMenuState& State) {
  const auto First = FirstOptionPosition(Menu);
  if (!First || State.Desktops.empty()) return;
  Win::MenuHandle Desktops(CreatePopupMenu());
  if (!Desktops) return;
  const std::size_t Count = std::min(State.Desktops.size(), MaxDesktopEntries);
  for (std::size_t I = 0; I < Count; ++I)
    AppendMenuW(Desktops.Get(), MF_STRING, DesktopCommand(I), State.Desktops[I].c_str());
  if (State.CurrentDesktop < Count)
    CheckMenuRadioItem(Desktops.Get(), DesktopCommand(0), DesktopCommand(Count - 1),
                       DesktopCommand(State.CurrentDesktop), MF_BYCOMMAND);
  InsertMenuW(Menu, *First, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
  if (!State.BackToDesktop.empty())
    InsertMenuW(Menu, *First, MF_BYPOSITION | MF_STRING, bcBackToDesktop, State.BackToDesktop.c_str());
  // The menu owns the submenu once it holds it.
  if (InsertMenuW(Menu, *First, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(Desktops.Get()),
                  MorvaneTexts::GoToDesktopItem))
    Desktops.Release();
  else
    DeleteMenu(Menu, *First, MF_BYPOSITION);
}

// The entry of an option with another text, in its place.
void SetOptionText(HMENU Menu, TBarOption Option, const wchar_t* Text) {
  const auto First = FirstOptionPosition(Menu);
  if (!First) return;
  DeleteMenu(Menu, *First + Option, MF_BYPOSITION);
  InsertMenuW(Menu, *First + Option, MF_BYPOSITION | MF_STRING, OptionCommand(Option), Text);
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
    AppendMenuW(Menu.Get(), EntryFlags(Entry), Entry.Command, Entry.Text);
  };
  AddSharedEntries(Append);
  Append(CloseEntry);
  UpdateBarMenu(Menu.Get(), State);
  return Menu;
}

void AddBarEntries(HMENU SystemMenu) {
  AddSharedEntries([SystemMenu](const TEntry& Entry) {
    if (!InsertMenuW(SystemMenu, SC_CLOSE, MF_BYCOMMAND | EntryFlags(Entry), Entry.Command, Entry.Text))
      AppendMenuW(SystemMenu, EntryFlags(Entry), Entry.Command, Entry.Text);
  });
}

void UpdateBarMenu(HMENU Menu, const TBarMenuState& State) {
  const auto Check = [Menu](UINT Command, bool On) {
    CheckMenuItem(Menu, Command, MF_BYCOMMAND | (On ? MF_CHECKED : MF_UNCHECKED));
  };
  SetOptionText(Menu, boDesktopKeys,
                State.DesktopKeysItem.empty() ? BarOptionRows[boDesktopKeys].MenuText : State.DesktopKeysItem.c_str());
  for (const TBarOptionRow& Row : BarOptionRows) Check(OptionCommand(Row.Option), State.Options[Row.Option]);
  Check(bcStartAtSignIn, State.StartAtSignIn);
  RemoveDesktopMenu(Menu);
  InsertDesktopMenu(Menu, State);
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
  // Only a menu of the foreground window closes when the user clicks elsewhere.
  SetForegroundWindow(FOwner);
  Choose(TrackPopupMenuEx(Menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, ScreenPoint.x, ScreenPoint.y,
                          FOwner, nullptr));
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
