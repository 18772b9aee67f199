// The bar's options: one row each, which says where the option is kept, what it starts as, what
// the menu calls it and whether the bar does more than keep the new value when it changes.
#pragma once

#include <array>
#include <cstddef>

// In the order of the rows, which is the order of the menu.
enum TBarOption : std::size_t { boMouseWheel, boHideOverFullScreen, boShowDesktopNumber, boWrapAround, boDesktopKeys };
inline constexpr std::size_t BarOptionCount = 5;

struct TBarOptionRow {
  TBarOption Option;
  const wchar_t* Key;  // its value under "/Options" in the settings file
  bool Default;
  const wchar_t* MenuText;
  bool ChangesTheBar;  // a change is acted on at once, not only read where the value is needed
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
