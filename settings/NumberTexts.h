// The texts of integer, Boolean, float and currency values, written and read.
// Parsers raise TConversionError for a text that does not parse and TRangeError for a value
// that does not fit.
#pragma once

#include "settings/Currency.h"
#include "settings/RegionalFormats.h"

#include <cstdint>
#include <string>

namespace XMLIniFiles {

std::wstring FormatInteger(std::int64_t Value);
// Leading spaces, a sign, then decimal digits or "$", "x", "X", "0x", "0X" and hexadecimal digits.
std::int64_t ParseInteger(const std::wstring& Text, std::int64_t Min, std::int64_t Max);

std::wstring FormatBool(bool Value);
// A number in the float syntax (non-zero is true), or "True" / "False" in any case.
bool ParseBool(const std::wstring& Text, const TRegionalFormats& Formats);

// Fifteen significant digits; plain notation for 1E-4 <= |Value| < 1E15, else "1.5E-5" style.
std::wstring FormatFloat(double Value, const TRegionalFormats& Formats);
double ParseFloat(const std::wstring& Text, const TRegionalFormats& Formats);

std::wstring FormatCurrency(Currency Value, const TRegionalFormats& Formats);
// Exact: the decimal text is rounded to four places, an exact half to the even neighbour.
Currency ParseCurrency(const std::wstring& Text, const TRegionalFormats& Formats);

}  // namespace XMLIniFiles
