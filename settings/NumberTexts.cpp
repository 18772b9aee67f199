/*
 * Writes and reads integer and Boolean texts. ParseInteger scans by itself, with hexadecimal
 * prefixes and caller-given limits. ParseBool reuses ScanDecimal before it tries the words.
 */
#include "settings/NumberTexts.h"

#include "common/DecimalText.h"
#include "settings/DecimalScan.h"

#include <limits>
#include <string_view>

namespace XMLIniFiles {

namespace {

int HexDigit(wchar_t C) {
  if (IsDigit(C)) return C - L'0';
  if (C >= L'a' && C <= L'f') return C - L'a' + 10;
  if (C >= L'A' && C <= L'F') return C - L'A' + 10;
  return -1;
}

// Folds only the ASCII letters A to Z.
bool EqualsIgnoringCase(const std::wstring& Text, std::wstring_view Word) {
  if (Text.size() != Word.size()) return false;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    auto Lower = [](wchar_t C) { return C >= L'A' && C <= L'Z' ? static_cast<wchar_t>(C - L'A' + L'a') : C; };
    if (Lower(Text[I]) != Lower(Word[I])) return false;
  }
  return true;
}

}  // namespace

std::wstring FormatInteger(std::int64_t Value) { return DecimalText(Value); }

std::int64_t ParseInteger(const std::wstring& Text, std::int64_t Min, std::int64_t Max) {
  std::size_t I = 0;
  const std::size_t Length = Text.size();
  while (I < Length && Text[I] == L' ') ++I;
  bool Negative = false;
  if (I < Length && (Text[I] == L'+' || Text[I] == L'-')) Negative = Text[I++] == L'-';
  unsigned Base = 10;
  if (I < Length && (Text[I] == L'$' || Text[I] == L'x' || Text[I] == L'X')) {
    Base = 16;
    ++I;
  } else if (I + 1 < Length && Text[I] == L'0' && (Text[I + 1] == L'x' || Text[I + 1] == L'X')) {
    Base = 16;
    I += 2;
  }
  // A text of spaces, a sign or a prefix alone has no digits and fails as no integer.
  if (I == Length) RaiseNotA(L"integer", Text);
  std::uint64_t Magnitude = 0;
  bool Overflow = false;
  for (; I < Length; ++I) {
    const int Digit = Base == 16 ? HexDigit(Text[I]) : (IsDigit(Text[I]) ? Text[I] - L'0' : -1);
    if (Digit < 0) RaiseNotA(L"integer", Text);
    // Overflow is recorded rather than raised, so a bad character later in the text still reports
    // a conversion error.
    if (Magnitude > (std::numeric_limits<std::uint64_t>::max() - Digit) / Base) Overflow = true;
    Magnitude = Magnitude * Base + Digit;
  }
  // Limit is the largest magnitude allowed for the sign: with Min -128 and Max 127, "-128" passes
  // and "128" does not. The unsigned negation gives 2^63 for the smallest int64.
  const std::uint64_t Limit = Negative ? 0 - static_cast<std::uint64_t>(Min) : static_cast<std::uint64_t>(Max);
  if (Overflow || (Negative && Min > 0) || (!Negative && Max < 0) || Magnitude > Limit)
    RaiseTooLarge(L"this integer type", Text);
  const std::int64_t Value = Negative ? static_cast<std::int64_t>(0 - Magnitude) : static_cast<std::int64_t>(Magnitude);
  // Catches values between the limits and zero, such as "5" when Min is 10.
  if (Value < Min || Value > Max) RaiseTooLarge(L"this integer type", Text);
  return Value;
}

std::wstring FormatBool(bool Value) { return Value ? L"-1" : L"0"; }

bool ParseBool(const std::wstring& Text, const TRegionalFormats& Formats) {
  // A text in the float syntax counts as a number, so "0.0" is false and "2" is true.
  if (const auto Number = ScanDecimal(Text, Formats.DecimalSeparator)) return !Number->IsZero();
  if (EqualsIgnoringCase(Text, L"true")) return true;
  if (EqualsIgnoringCase(Text, L"false")) return false;
  RaiseNotA(L"Boolean value", Text);
}

}  // namespace XMLIniFiles
