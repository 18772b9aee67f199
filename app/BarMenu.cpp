#include "app/BarMenu.h"

#include "app/Texts.h"

#include <windowsx.h>

namespace {

struct TEntry {
  TBarCommand Command;  // bcNone for a separator
  const wchar_t* Text;
};

// Close is the system menu's own there, so only the popup carries it.
constexpr TEntry SharedEntries[] = {{bcMouseWheel, MorvaneTexts::MouseWheelItem},
                                    {bcHideOverFullScreen, MorvaneTexts::HideOverFullScreenItem},
                                    {bcStartAtSignIn, MorvaneTexts::StartAtSignInItem},
                                    {bcNone, nullptr},
                                    {bcAbout, MorvaneTexts::AboutItem},
                                    {bcNone, nullptr}};
constexpr TEntry CloseEntry = {bcClose, MorvaneTexts::CloseItem};

UINT EntryFlags(const TEntry& Entry) { return Entry.Command == bcNone ? MF_SEPARATOR : MF_STRING; }

bool IsBarCommand(UINT Command) {
  return Command == bcMouseWheel || Command == bcHideOverFullScreen || Command == bcStartAtSignIn ||
         Command == bcAbout || Command == bcClose;
}

}  // namespace

Win::MenuHandle CreateBarMenu(const TBarMenuChecks& Checks) {
  Win::MenuHandle Menu(CreatePopupMenu());
  if (!Menu) return Menu;
  for (const TEntry& Entry : SharedEntries) AppendMenuW(Menu.Get(), EntryFlags(Entry), Entry.Command, Entry.Text);
  AppendMenuW(Menu.Get(), EntryFlags(CloseEntry), CloseEntry.Command, CloseEntry.Text);
  SetBarMenuChecks(Menu.Get(), Checks);
  return Menu;
}

void AddBarEntries(HMENU SystemMenu) {
  for (const TEntry& Entry : SharedEntries)
    if (!InsertMenuW(SystemMenu, SC_CLOSE, MF_BYCOMMAND | EntryFlags(Entry), Entry.Command, Entry.Text))
      AppendMenuW(SystemMenu, EntryFlags(Entry), Entry.Command, Entry.Text);
}

void SetBarMenuChecks(HMENU Menu, const TBarMenuChecks& Checks) {
  const auto Check = [Menu](TBarCommand Command, bool On) {
    CheckMenuItem(Menu, Command, MF_BYCOMMAND | (On ? MF_CHECKED : MF_UNCHECKED));
  };
  Check(bcMouseWheel, Checks.MouseWheel);
  Check(bcHideOverFullScreen, Checks.HideOverFullScreen);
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
