// What the parsers of numbers share: the float syntax taken apart, and their errors.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace XMLIniFiles {

// A number in the float syntax, taken apart: value = Digits x 10^(Exponent - FractionDigits).
struct TDecimalText {
  bool Negative = false;
  std::string Digits;
  std::int64_t FractionDigits = 0;
  std::int64_t Exponent = 0;

  bool IsZero() const { return Digits.find_first_not_of('0') == std::string::npos; }
};

inline bool IsDigit(wchar_t C) { return C >= L'0' && C <= L'9'; }

// Leading and trailing spaces, a sign, digits with an optional fraction and exponent.
std::optional<TDecimalText> ScanDecimal(const std::wstring& Text, const std::wstring& DecimalSeparator);

// A conversion error for a text that is no What; a range error for a value too large for What.
[[noreturn]] void RaiseNotA(const wchar_t* What, const std::wstring& Text);
[[noreturn]] void RaiseTooLarge(const wchar_t* What, const std::wstring& Text);

}  // namespace XMLIniFiles
