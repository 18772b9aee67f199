// The texts of date, date-time and time values, through the regional formats.
// A date-time counts days since 1899-12-30; its fraction is the time of day.
#pragma once

#include "settings/RegionalFormats.h"

#include <string>

namespace XMLIniFiles {

// Raise TRangeError for a value outside the years 1 to 9999 (or not a number).
std::wstring FormatDate(double Value, const TRegionalFormats& Formats);
// The time is left out when it is exactly midnight.
std::wstring FormatDateTime(double Value, const TRegionalFormats& Formats);
std::wstring FormatTime(double Value, const TRegionalFormats& Formats);

// The system's conversion first; when it finds the text of the wrong kind, a scan with the short
// date format, then a number of days. TConversionError when all fail, TRangeError out of range.
double ParseDateTime(const std::wstring& Text, const TRegionalFormats& Formats);

// Days since 1899-12-30 of a calendar date, and back (proleptic Gregorian calendar).
double EncodeDate(int Year, int Month, int Day);
bool IsValidDate(int Year, int Month, int Day);

}  // namespace XMLIniFiles
