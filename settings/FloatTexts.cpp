#include "settings/NumberTexts.h"

#include "common/DecimalText.h"
#include "settings/DecimalScan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <limits>
#include <string_view>

namespace XMLIniFiles {

namespace {

// The largest double as FormatFloat writes it, rounded up to fifteen digits: 0.179769313486232E309.
constexpr std::string_view LargestWrittenDigits = "179769313486232";
constexpr std::int64_t LargestWrittenMagnitude = 309;

// True for a number above the double range by no more than the rounding of the largest double
// to fifteen digits, so that every finite value FormatFloat writes reads back. Leading is the
// index of the first non-zero digit; the value is 0.(digits from Leading) x 10^Magnitude.
bool IsWithinLastRoundingStep(const TDecimalText& Number, std::int64_t Leading, std::int64_t Magnitude) {
  if (Magnitude != LargestWrittenMagnitude) return false;
  std::string_view Significant = std::string_view(Number.Digits).substr(static_cast<std::size_t>(Leading));
  Significant = Significant.substr(0, Significant.find_last_not_of('0') + 1);
  return Significant <= LargestWrittenDigits;
}

}  // namespace

std::wstring FormatFloat(double Value, const TRegionalFormats& Formats) {
  if (std::isnan(Value)) return L"NAN";
  if (std::isinf(Value)) return Value < 0 ? L"-INF" : L"INF";
  if (Value == 0) return L"0";
  // Correctly rounded to fifteen significant digits, as "-d.dddddddddddddde+x"; printf rather
  // than the library's to_chars, whose tables for every precision cost 170 KiB of program.
  wchar_t Buffer[64];
  const int Length = std::swprintf(Buffer, 64, L"%.14e", Value);
  const std::wstring_view Scientific(Buffer, static_cast<std::size_t>(std::max(Length, 0)));
  const bool Negative = Scientific.front() == L'-';
  const std::size_t E = Scientific.find(L'e');
  std::wstring Digits;
  for (wchar_t C : Scientific.substr(0, E))
    if (IsDigit(C)) Digits += C;
  Digits.erase(Digits.find_last_not_of(L'0') + 1);
  const int Exponent = static_cast<int>(std::wcstol(Scientific.data() + E + 1, nullptr, 10));
  const int PointPosition = Exponent + 1;  // the value is 0.Digits x 10^PointPosition
  std::wstring Result = Negative ? L"-" : L"";
  if (PointPosition >= -3 && PointPosition <= 15) {
    if (PointPosition <= 0) {
      Result += L"0" + Formats.DecimalSeparator + std::wstring(-PointPosition, L'0') + Digits;
    } else if (static_cast<int>(Digits.size()) <= PointPosition) {
      Result += Digits + std::wstring(PointPosition - Digits.size(), L'0');
    } else {
      Result += Digits.substr(0, PointPosition) + Formats.DecimalSeparator + Digits.substr(PointPosition);
    }
    return Result;
  }
  Result += Digits[0];
  if (Digits.size() > 1) Result += Formats.DecimalSeparator + Digits.substr(1);
  return Result + L"E" + DecimalText(Exponent);
}

double ParseFloat(const std::wstring& Text, const TRegionalFormats& Formats) {
  const auto Number = ScanDecimal(Text, Formats.DecimalSeparator);
  if (!Number) RaiseNotA(L"floating-point value", Text);
  if (Number->IsZero()) return Number->Negative ? -0.0 : 0.0;
  const std::string Plain =
      (Number->Negative ? "-" : "") + Number->Digits + "e" + std::to_string(Number->Exponent - Number->FractionDigits);
  // MinGW's strtod (gdtoa) rounds correctly, like from_chars, for a fraction of its program size.
  // The text holds digits and an exponent only, so the C locale's decimal point plays no part.
  const double Value = std::strtod(Plain.c_str(), nullptr);
  if (std::isinf(Value) || Value == 0) {
    // The position of the leading digit tells an overflow from an underflow.
    const auto Leading = static_cast<std::int64_t>(Number->Digits.find_first_not_of('0'));
    const std::int64_t Magnitude =
        static_cast<std::int64_t>(Number->Digits.size()) - Number->FractionDigits - Leading + Number->Exponent;
    if (Magnitude <= 0) return Number->Negative ? -0.0 : 0.0;
    if (IsWithinLastRoundingStep(*Number, Leading, Magnitude))
      return Number->Negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    RaiseTooLarge(L"a floating-point value", Text);
  }
  return Value;
}

std::wstring FormatCurrency(Currency Value, const TRegionalFormats& Formats) {
  const std::int64_t Scaled = Value.Scaled();
  const std::uint64_t Magnitude =
      Scaled < 0 ? 0 - static_cast<std::uint64_t>(Scaled) : static_cast<std::uint64_t>(Scaled);
  std::wstring Result = (Scaled < 0 ? L"-" : L"") + DecimalText(Magnitude / 10000);
  std::uint64_t Fraction = Magnitude % 10000;
  if (Fraction == 0) return Result;
  std::wstring Digits = DecimalText(Fraction);
  Digits.insert(0, 4 - Digits.size(), L'0');
  Digits.erase(Digits.find_last_not_of(L'0') + 1);
  return Result + Formats.DecimalSeparator + Digits;
}

Currency ParseCurrency(const std::wstring& Text, const TRegionalFormats& Formats) {
  const auto Number = ScanDecimal(Text, Formats.DecimalSeparator);
  if (!Number) RaiseNotA(L"currency value", Text);
  if (Number->IsZero()) return Currency::FromScaled(0);
  const std::string Digits = Number->Digits.substr(Number->Digits.find_first_not_of('0'));
  const auto Count = static_cast<std::int64_t>(Digits.size());
  // Scaled = Digits x 10^Shift; Kept digits make the whole part, the rest are rounded away.
  const std::int64_t Shift = Number->Exponent - Number->FractionDigits + 4;
  const std::int64_t Kept = Count + Shift;
  if (Kept > 19) RaiseTooLarge(L"a currency value", Text);
  std::uint64_t Magnitude = 0;
  for (std::int64_t K = 0; K < Kept; ++K) Magnitude = Magnitude * 10 + (K < Count ? Digits[K] - '0' : 0);
  if (Kept < Count && Kept >= 0) {
    const char First = Digits[Kept];
    const bool RestZero = Digits.find_first_not_of('0', Kept + 1) == std::string::npos;
    if (First > '5' || (First == '5' && (!RestZero || Magnitude % 2 == 1))) ++Magnitude;
  }
  const std::uint64_t Limit =
      Number->Negative ? std::uint64_t(1) << 63 : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (Magnitude > Limit) RaiseTooLarge(L"a currency value", Text);
  return Currency::FromScaled(Number->Negative ? static_cast<std::int64_t>(0 - Magnitude)
                                               : static_cast<std::int64_t>(Magnitude));
}

}  // namespace XMLIniFiles
