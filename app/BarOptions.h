// The bar's options: one row each, which says where the option is kept, what it starts as, what
// the menu calls it and what the bar does when it changes.
#pragma once

#include <array>
#include <cstddef>

class Tmainform;

// In the order of the rows, which is the order of the menu.
enum TBarOption : std::size_t { boMouseWheel, boHideOverFullScreen, boShowDesktopNumber, boWrapAround };
inline constexpr std::size_t BarOptionCount = 4;

struct TBarOptionRow {
  TBarOption Option;
  const wchar_t* Key;  // its value under "/Options" in the settings file
  bool Default;
  const wchar_t* MenuText;
  void (Tmainform::*OnChange)();  // run once the new value is in force; null when nothing more
};

// One row for each option, in the order of TBarOption.
extern const std::array<TBarOptionRow, BarOptionCount> BarOptionRows;

class TBarOptions {
 public:
  // Each option at its default.
  TBarOptions() noexcept {
    for (const TBarOptionRow& Row : BarOptionRows) FValues[Row.Option] = Row.Default;
  }
  bool operator[](TBarOption Option) const noexcept { return FValues[Option]; }
  void Set(TBarOption Option, bool Value) noexcept { FValues[Option] = Value; }

 private:
  std::array<bool, BarOptionCount> FValues{};
};
