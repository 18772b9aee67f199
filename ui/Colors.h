// The colours a form paints with: a face, the colour of text on it, and where given one colour in
// which each picture is drawn as its shape alone.
#pragma once

#include <windows.h>

#include <optional>

namespace Ui {

// One of the system's colours by its index (COLOR_BTNFACE and the like), read each time it is
// used so that a change of the system's colours shows at the next paint, or a fixed one.
class TColor {
 public:
  static constexpr TColor System(int Index) noexcept { return {true, static_cast<COLORREF>(Index)}; }
  static constexpr TColor Fixed(COLORREF Value) noexcept { return {false, Value}; }

  COLORREF Value() const noexcept { return FSystem ? GetSysColor(static_cast<int>(FValue)) : FValue; }
  friend constexpr bool operator==(const TColor&, const TColor&) = default;

 private:
  constexpr TColor(bool System, COLORREF Value) noexcept : FSystem(System), FValue(Value) {}
  bool FSystem;
  COLORREF FValue;  // the index of a system colour, or the colour itself
};

struct TFormColors {
  TColor Face = TColor::System(COLOR_BTNFACE);
  TColor Text = TColor::System(COLOR_BTNTEXT);
  std::optional<TColor> Shape = std::nullopt;  // where given, every picture is its shape in this colour
  friend constexpr bool operator==(const TFormColors&, const TFormColors&) = default;
};

}  // namespace Ui
