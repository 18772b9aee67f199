/*
 * Takes apart a number in the float syntax and raises the conversion and range errors the number
 * parsers share, each quoting the offending text.
 */
#include "settings/DecimalScan.h"

#include "settings/SettingsErrors.h"

namespace XMLIniFiles {

// With separator ".", the text "-1.25e3" gives Negative, Digits "125", FractionDigits 2 and
// Exponent 3, which is 125 x 10^(3-2) = 1250.
std::optional<TDecimalText> ScanDecimal(const std::wstring& Text, const std::wstring& DecimalSeparator) {
  TDecimalText Result;
  std::size_t I = 0;
  const std::size_t Length = Text.size();
  while (I < Length && Text[I] == L' ') ++I;
  if (I < Length && (Text[I] == L'+' || Text[I] == L'-')) Result.Negative = Text[I++] == L'-';
  while (I < Length && IsDigit(Text[I])) Result.Digits += static_cast<char>(Text[I++]);
  if (!DecimalSeparator.empty() && Text.compare(I, DecimalSeparator.size(), DecimalSeparator) == 0) {
    I += DecimalSeparator.size();
    while (I < Length && IsDigit(Text[I])) {
      Result.Digits += static_cast<char>(Text[I++]);
      ++Result.FractionDigits;
    }
  }
  // A digit must appear before or after the separator, so ".5" passes but "." and "+" do not.
  if (Result.Digits.empty()) return std::nullopt;
  if (I < Length && (Text[I] == L'E' || Text[I] == L'e')) {
    ++I;
    bool NegativeExponent = false;
    if (I < Length && (Text[I] == L'+' || Text[I] == L'-')) NegativeExponent = Text[I++] == L'-';
    if (I >= Length || !IsDigit(Text[I])) return std::nullopt;
    for (; I < Length && IsDigit(Text[I]); ++I)
      if (Result.Exponent < 1000000000) Result.Exponent = Result.Exponent * 10 + (Text[I] - L'0');
    if (NegativeExponent) Result.Exponent = -Result.Exponent;
  }
  while (I < Length && Text[I] == L' ') ++I;
  if (I != Length) return std::nullopt;
  return Result;
}

[[noreturn]] void RaiseNotA(const wchar_t* What, const std::wstring& Text) {
  throw TConversionError(L"\"" + Text + L"\" is not a valid " + What);
}

[[noreturn]] void RaiseTooLarge(const wchar_t* What, const std::wstring& Text) {
  throw TRangeError(L"\"" + Text + L"\" is out of range for " + What);
}

}  // namespace XMLIniFiles
