// The bar's options: one row each, which says where the option is kept, what it starts as, what
// the menu calls it and whether the bar does more than keep the new value when it changes. An
// option is on or off, or a choice among a few values that the menu lists in a submenu.
#pragma once

#include "ui/ResourceText.h"

#include <array>
#include <cstddef>
#include <span>

// In the order of the rows, which is the order of the menu.
enum TBarOption : std::size_t {
  boMouseWheel,
  boHideOverFullScreen,
  boShowDesktopNumber,
  boWrapAround,
  boDesktopKeys,
  boDesktopKeyModifiers,
  boDesktopButtons,
  boCompactAlpha,
  boTrayNumber,
  boShowBar,
  boBarOnEveryMonitor
};
inline constexpr std::size_t BarOptionCount = 11;

// One value of a choice, and its entry in the choice's submenu.
struct TBarChoice {
  int Value;
  Ui::TResourceText MenuText;
};

struct TBarOptionRow {
  TBarOption Option;
  const wchar_t* Key;  // its value under "/Options" in the settings file
  int Default;         // 0 or 1 for an option that is on or off; one of the choices' values otherwise
  Ui::TResourceText MenuText;
  bool ChangesTheBar;  // a change is acted on at once, not only read where the value is needed
  // None for an option that is on or off.
  std::span<const TBarChoice> Choices = {};

  bool IsChoice() const noexcept { return !Choices.empty(); }
};

// One row for each option, in the order of TBarOption.
extern const std::array<TBarOptionRow, BarOptionCount> BarOptionRows;

class TBarOptions {
 public:
  // Each option at its default.
  TBarOptions() noexcept {
    for (const TBarOptionRow& Row : BarOptionRows) FValues[Row.Option] = Row.Default;
  }
  // On or off.
  bool operator[](TBarOption Option) const noexcept { return FValues[Option] != 0; }
  // The value chosen.
  int Value(TBarOption Option) const noexcept { return FValues[Option]; }
  void Set(TBarOption Option, int Value) noexcept { FValues[Option] = Value; }

 private:
  std::array<int, BarOptionCount> FValues{};
};

// The program is never out of sight and out of reach: the floating bar can be hidden only while
// the notification icon is really there, so "Show the floating bar" can be changed only then.
inline bool OptionAvailable(TBarOption Option, bool IconShown) noexcept { return Option != boShowBar || IconShown; }
// Whether the bar's window is to show, full-screen programs aside.
inline bool BarShown(const TBarOptions& Options, bool IconShown) noexcept { return Options[boShowBar] || !IconShown; }
