// A currency amount: a signed 64-bit count of ten-thousandths.
#pragma once

#include <cstdint>

// The private constructor leaves FromScaled as the only way to a non-zero value: 1.5 is
// FromScaled(15000), and equality compares the scaled counts.
class Currency {
 public:
  constexpr Currency() noexcept = default;
  static constexpr Currency FromScaled(std::int64_t Scaled) noexcept { return Currency(Scaled); }
  constexpr std::int64_t Scaled() const noexcept { return FScaled; }
  friend constexpr bool operator==(Currency, Currency) noexcept = default;

 private:
  constexpr explicit Currency(std::int64_t Scaled) noexcept : FScaled(Scaled) {}
  std::int64_t FScaled = 0;
};
