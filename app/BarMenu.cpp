#include "app/BarMenu.h"

#include "app/Texts.h"

#include <windowsx.h>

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
  return Command == bcStartAtSignIn || Command == bcAbout || Command == bcClose || CommandOption(Command).has_value();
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

Win::MenuHandle CreateBarMenu(const TBarMenuChecks& Checks) {
  Win::MenuHandle Menu(CreatePopupMenu());
  if (!Menu) return Menu;
  const auto Append = [&](const TEntry& Entry) { AppendMenuW(Menu.Get(), EntryFlags(Entry), Entry.Command, Entry.Text); };
  AddSharedEntries(Append);
  Append(CloseEntry);
  SetBarMenuChecks(Menu.Get(), Checks);
  return Menu;
}

void AddBarEntries(HMENU SystemMenu) {
  AddSharedEntries([SystemMenu](const TEntry& Entry) {
    if (!InsertMenuW(SystemMenu, SC_CLOSE, MF_BYCOMMAND | EntryFlags(Entry), Entry.Command, Entry.Text))
      AppendMenuW(SystemMenu, EntryFlags(Entry), Entry.Command, Entry.Text);
  });
}

void SetBarMenuChecks(HMENU Menu, const TBarMenuChecks& Checks) {
  const auto Check = [Menu](UINT Command, bool On) {
    CheckMenuItem(Menu, Command, MF_BYCOMMAND | (On ? MF_CHECKED : MF_UNCHECKED));
  };
  for (const TBarOptionRow& Row : BarOptionRows) Check(OptionCommand(Row.Option), Checks.Options[Row.Option]);
  Check(bcStartAtSignIn, Checks.StartAtSignIn);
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
      if (HIWORD(LParam)) SetBarMenuChecks(reinterpret_cast<HMENU>(WParam), Checks());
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
  const Win::MenuHandle Menu = CreateBarMenu(Checks());
  if (!Menu) return;
  // Only a menu of the foreground window closes when the user clicks elsewhere.
  SetForegroundWindow(FOwner);
  Choose(TrackPopupMenuEx(Menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, ScreenPoint.x, ScreenPoint.y,
                          FOwner, nullptr));
}

TBarMenuChecks TBarMenu::Checks() const {
  TBarMenuChecks Result;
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
