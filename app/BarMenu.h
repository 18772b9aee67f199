// The bar's menu: opened at the pointer by a right-click on the bar, or at the bar by Shift+F10
// and the Menu key; the same entries, Close excepted, sit in the system menu above its Close.
#pragma once

#include "app/BarOptions.h"
#include "common/WinHandle.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Multiples of 16, as the system menu keeps the low four bits of its commands for itself.
enum TBarCommand : UINT {
  bcNone = 0,
  bcStartAtSignIn = 0x10,
  bcAbout = 0x20,
  bcClose = 0x30,
  bcBackToDesktop = 0x40,
  bcNewDesktop = 0x70,
  bcCloseDesktop = 0x80,
  bcFirstOption = 0x100,   // then one for each option, 16 apart, in the order of their rows
  bcFirstChoice = 0x800,   // then 16 for each option's choices, 16 apart
  bcFirstDesktop = 0x1000  // then one for each desktop of "Go to desktop", 16 apart
};

TBarCommand OptionCommand(TBarOption Option) noexcept;
// The option a command turns on or off; none for any other command.
std::optional<TBarOption> CommandOption(UINT Command) noexcept;
// The entry of a choice's value, by its place among the row's choices.
TBarCommand ChoiceCommand(TBarOption Option, std::size_t Index) noexcept;
struct TOptionChoice {
  TBarOption Option;
  int Value;
};
// The option and the value a command chooses; none for any other command.
std::optional<TOptionChoice> CommandChoice(UINT Command) noexcept;
TBarCommand DesktopCommand(std::size_t Index) noexcept;
// The desktop a command goes to, counted from 0; none for any other command.
std::optional<std::size_t> CommandDesktop(UINT Command) noexcept;

// What the menus show each time they open.
struct TBarMenuState {
  TBarOptions Options;
  // The notification icon is there, so the bar may be hidden.
  bool IconShown = false;
  // The keys' entry as it names the modifiers in use and the keys another program holds; the
  // entry of Ctrl+Win+Alt while empty.
  std::wstring DesktopKeysItem;
  bool StartAtSignIn = false;
  // The entries of "Go to desktop" and which of them is current; no such submenu while empty.
  std::vector<std::wstring> Desktops;
  std::size_t CurrentDesktop = 0;
  // "Close this desktop" is there unless the bar knows there is one desktop only.
  bool CanCloseDesktop = true;
  // The entry below it that goes back to the last desktop; none while empty.
  std::wstring BackToDesktop;
};

// The popup menu, its entries in the order the user sees them.
Win::MenuHandle CreateBarMenu(const TBarMenuState& State);
// Inserts the entries, Close excepted, above the system menu's own Close.
void AddBarEntries(HMENU SystemMenu);
// Brings a menu that holds the entries up to date: the check marks, the keys' entry, "Go to
// desktop", "Back to desktop" and "Close this desktop".
void UpdateBarMenu(HMENU Menu, const TBarMenuState& State);

class TBarMenu {
 public:
  // Adds the entries to the owner's system menu at once.
  explicit TBarMenu(HWND Owner);

  // Handles the messages that open the menu or choose from it; nothing for any other.
  std::optional<LRESULT> HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam);
  // Opens the popup with its corner at a screen point and runs the entry chosen; the owner takes
  // the foreground, also from the notification area while it is hidden.
  void Popup(POINT ScreenPoint);

  // Asked for what to show each time either menu opens.
  std::function<void(TBarMenuState& State)> OnPopup;
  std::function<void(TBarCommand Command)> OnCommand;

 private:
  TBarMenuState State() const;
  // Where a menu opened from the keyboard appears: below the bar's buttons.
  POINT KeyboardPoint() const;
  void Choose(UINT Command);

  HWND FOwner;
};
