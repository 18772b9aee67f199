/*
 * Converts between day-count date-times and their texts under the regional formats. SplitDateTime
 * checks the range, rounds the fraction to milliseconds and breaks the value into calendar and
 * clock parts. FormatPicture then expands the short date or long time picture from those parts.
 * Parsing runs the other way: the system's VarDateFromStr first, then ScanShortDate's reading of
 * bare numbers in short-date order, then a plain float day count. Calendar arithmetic goes through
 * days since 1970-01-01, shifted by UnixToDateTime.
 */
#include "settings/DateTexts.h"

#include "common/DecimalText.h"
#include "settings/NumberTexts.h"
#include "settings/SettingsErrors.h"

#include <oleauto.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <optional>
#include <vector>

namespace XMLIniFiles {

namespace {

constexpr double MinDateTime = -693593.0;  // 0001-01-01
constexpr double MaxDateTime = 2958466.0;  // 10000-01-01, excluded
constexpr std::int64_t MsPerDay = 86400000;

struct TDateTimeParts {
  int Year = 0, Month = 0, Day = 0, DayOfWeek = 0;  // DayOfWeek 0 is Monday
  int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

// Counts from March so that a leap day ends the shifted year, and eras of 400 years and 146097
// days repeat exactly. For 1970-01-01, Y becomes 1969, Era is 4, YearOfEra 369, DayOfYear 306 and
// DayOfEra 135080, so 4 x 146097 + 135080 - 719468 = 0.
std::int64_t DaysFromCivil(std::int64_t Y, int M, int D) {
  Y -= M <= 2;
  // Floor division for negative years keeps YearOfEra within 0..399.
  const std::int64_t Era = (Y >= 0 ? Y : Y - 399) / 400;
  const std::int64_t YearOfEra = Y - Era * 400;
  const std::int64_t DayOfYear = (153 * (M + (M > 2 ? -3 : 9)) + 2) / 5 + D - 1;
  const std::int64_t DayOfEra = YearOfEra * 365 + YearOfEra / 4 - YearOfEra / 100 + DayOfYear;
  return Era * 146097 + DayOfEra - 719468;  // days since 1970-01-01
}

constexpr std::int64_t UnixToDateTime = 25569;  // 1899-12-30 lies this many days before 1970-01-01

// The inverse of DaysFromCivil: Z counts days since 1970-01-01, and only Year, Month and Day of
// Parts are set.
void CivilFromDays(std::int64_t Z, TDateTimeParts& Parts) {
  Z += 719468;
  const std::int64_t Era = (Z >= 0 ? Z : Z - 146096) / 146097;
  const std::int64_t DayOfEra = Z - Era * 146097;
  const std::int64_t YearOfEra = (DayOfEra - DayOfEra / 1460 + DayOfEra / 36524 - DayOfEra / 146096) / 365;
  const std::int64_t DayOfYear = DayOfEra - (365 * YearOfEra + YearOfEra / 4 - YearOfEra / 100);
  const std::int64_t MonthPart = (5 * DayOfYear + 2) / 153;
  Parts.Day = static_cast<int>(DayOfYear - (153 * MonthPart + 2) / 5 + 1);
  // MonthPart counts from March, so its values 10 and 11 are January and February of the following
  // calendar year, which the Year line adds back.
  Parts.Month = static_cast<int>(MonthPart < 10 ? MonthPart + 3 : MonthPart - 9);
  Parts.Year = static_cast<int>(YearOfEra + Era * 400 + (Parts.Month <= 2));
}

TDateTimeParts SplitDateTime(double Value) {
  // The negated test also rejects NaN, for which both comparisons are false.
  if (!(Value >= MinDateTime && Value < MaxDateTime))
    throw TRangeError(L"The date-time value " + std::to_wstring(Value) + L" lies outside the years 1 to 9999");
  std::int64_t Day = static_cast<std::int64_t>(std::trunc(Value));
  // Whole days come from truncation toward zero and the time from the distance to them, so the
  // fraction is the time of day on either side of zero: -1.25 gives day -1 at 06:00.
  std::int64_t Ms = std::llround(std::fabs(Value - static_cast<double>(Day)) * MsPerDay);
  // A fraction within half a millisecond of a whole day rounds to 86400000 and is carried into the
  // day count, so the clock never reads 24:00.
  if (Ms >= MsPerDay) {
    Ms -= MsPerDay;
    ++Day;
  }
  TDateTimeParts Parts;
  CivilFromDays(Day - UnixToDateTime, Parts);
  // Day 0 falls on a Saturday, which is 5 when Monday is 0. Adding 7 keeps negative days
  // non-negative: day -1 gives (-1 + 12) % 7 = 4, a Friday.
  Parts.DayOfWeek = static_cast<int>(((Day % 7) + 7 + 5) % 7);
  Parts.Hour = static_cast<int>(Ms / 3600000);
  Parts.Minute = static_cast<int>(Ms / 60000 % 60);
  Parts.Second = static_cast<int>(Ms / 1000 % 60);
  Parts.Millisecond = static_cast<int>(Ms % 1000);
  return Parts;
}

// Longer numbers stay whole: Padded(7, 2) is "07" and Padded(123, 2) is "123".
std::wstring Padded(int Value, std::size_t Width) {
  std::wstring Text = DecimalText(Value);
  if (Text.size() < Width) Text.insert(0, Width - Text.size(), L'0');
  return Text;
}

std::wstring LocaleName(LCID Locale, LCTYPE Type) {
  wchar_t Buffer[128] = {};
  // The returned length counts the terminating null, so 1 or less (0 on failure) yields an empty
  // text.
  const int Length = GetLocaleInfoW(Locale, Type, Buffer, 128);
  return Length > 1 ? std::wstring(Buffer, Length - 1) : std::wstring();
}

// Expands a Windows date or time picture; "/" and ":" stand for the date and time separators.
std::wstring FormatPicture(const std::wstring& Picture, const TDateTimeParts& Parts, const TRegionalFormats& Formats) {
  std::wstring Out;
  for (std::size_t I = 0; I < Picture.size();) {
    const wchar_t C = Picture[I];
    // A quoted run is copied literally up to the closing quote. A doubled quote inside gives one
    // quote, and an unclosed quote takes the rest of the picture.
    if (C == L'\'') {
      for (++I; I < Picture.size(); ++I) {
        if (Picture[I] != L'\'') {
          Out += Picture[I];
        } else if (I + 1 < Picture.size() && Picture[I + 1] == L'\'') {
          Out += L'\'';
          ++I;
        } else {
          ++I;
          break;
        }
      }
      continue;
    }
    // Run counts repeats of the same character, so "dddd" is one field of length 4 and is consumed
    // whole.
    std::size_t Run = 1;
    while (I + Run < Picture.size() && Picture[I + Run] == C) ++Run;
    // Hour 0 shows as 12 and hour 13 as 1.
    const int Hour12 = Parts.Hour % 12 == 0 ? 12 : Parts.Hour % 12;
    const std::wstring& DayHalf = Parts.Hour < 12 ? Formats.TimeAMString : Formats.TimePMString;
    switch (C) {
      case L'd':
        if (Run <= 2)
          Out += Padded(Parts.Day, Run);
        else
          Out += LocaleName(Formats.Locale, (Run == 3 ? LOCALE_SABBREVDAYNAME1 : LOCALE_SDAYNAME1) + Parts.DayOfWeek);
        break;
      case L'M':
        if (Run <= 2)
          Out += Padded(Parts.Month, Run);
        else
          Out +=
              LocaleName(Formats.Locale, (Run == 3 ? LOCALE_SABBREVMONTHNAME1 : LOCALE_SMONTHNAME1) + Parts.Month - 1);
        break;
      case L'y':
        // One or two y give the year within its century, so "y" writes 5 for the year 2005. Three
        // or four y give four digits, and five y give five digits.
        Out += Run <= 2 ? Padded(Parts.Year % 100, Run) : Padded(Parts.Year, Run == 5 ? 5 : 4);
        break;
      case L'h':
        Out += Padded(Hour12, Run > 1 ? 2 : 1);
        break;
      case L'H':
        Out += Padded(Parts.Hour, Run > 1 ? 2 : 1);
        break;
      case L'm':
        Out += Padded(Parts.Minute, Run > 1 ? 2 : 1);
        break;
      case L's':
        Out += Padded(Parts.Second, Run > 1 ? 2 : 1);
        break;
      case L't':
        Out += Run > 1 ? DayHalf : DayHalf.substr(0, 1);
        break;
      case L'g':
        break;  // no era in the Gregorian calendar
      case L'/':
        for (std::size_t K = 0; K < Run; ++K) Out += Formats.DateSeparator;
        break;
      case L':':
        for (std::size_t K = 0; K < Run; ++K) Out += Formats.TimeSeparator;
        break;
      default:
        // Any other character is copied as often as it repeats.
        Out.append(Run, C);
        break;
    }
    I += Run;
  }
  return Out;
}

int CurrentYear() {
  SYSTEMTIME Now{};
  GetLocalTime(&Now);
  return Now.wYear;
}

// A date alone, its numbers in the order of the short date format, cut by the date separator.
std::optional<double> ScanShortDate(const std::wstring& Text, const TRegionalFormats& Formats) {
  // Order records the first unquoted d, M and y, so "dd.MM.yyyy" yields "DMY".
  std::wstring Order;
  bool Quoted = false;
  for (wchar_t C : Formats.ShortDateFormat) {
    if (C == L'\'') Quoted = !Quoted;
    const wchar_t Field = C == L'd' ? L'D' : C == L'M' ? L'M' : (C == L'y' ? L'Y' : 0);
    if (!Quoted && Field && Order.find(Field) == std::wstring::npos) Order += Field;
  }
  // Without all three fields and a separator there is no order to follow, and ParseDateTime moves
  // on to the day count.
  if (Order.size() != 3 || Formats.DateSeparator.empty()) return std::nullopt;
  std::vector<std::pair<int, std::size_t>> Numbers;  // value, digit count
  std::size_t I = 0;
  auto SkipSpaces = [&] {
    while (I < Text.size() && Text[I] == L' ') ++I;
  };
  for (;;) {
    SkipSpaces();
    std::size_t Digits = 0;
    int Value = 0;
    // Each number takes at most six digits. A seventh digit then stands where a separator is
    // expected, which ends the loop and fails the end-of-text test.
    for (; I < Text.size() && Text[I] >= L'0' && Text[I] <= L'9' && Digits < 6; ++I, ++Digits)
      Value = Value * 10 + (Text[I] - L'0');
    if (Digits == 0) return std::nullopt;
    Numbers.push_back({Value, Digits});
    SkipSpaces();
    if (Numbers.size() == 3 || Text.compare(I, Formats.DateSeparator.size(), Formats.DateSeparator) != 0) break;
    I += Formats.DateSeparator.size();
  }
  if (I != Text.size() || Numbers.size() < 2) return std::nullopt;
  int Year = CurrentYear(), Month = 0, Day = 0;
  std::size_t YearDigits = 4;
  // Two numbers give day and month in picture order, with the current year: "5.3" under "DMY" is 5
  // March.
  if (Numbers.size() == 2) {
    const bool DayFirst = Order.find(L'D') < Order.find(L'M');
    Day = Numbers[DayFirst ? 0 : 1].first;
    Month = Numbers[DayFirst ? 1 : 0].first;
  } else {
    for (std::size_t K = 0; K < 3; ++K) {
      if (Order[K] == L'D') Day = Numbers[K].first;
      if (Order[K] == L'M') Month = Numbers[K].first;
      if (Order[K] == L'Y') Year = Numbers[K].first, YearDigits = Numbers[K].second;
    }
  }
  // Only a year typed with one or two digits is windowed. A default year keeps YearDigits at 4,
  // and a three-digit year is taken as written.
  if (YearDigits <= 2) {
    // Two-digit years fall within fifty years of now.
    const int CenturyBase = CurrentYear() - 50;
    Year += CenturyBase / 100 * 100;
    if (Year < CenturyBase) Year += 100;
  }
  if (!IsValidDate(Year, Month, Day)) return std::nullopt;
  return EncodeDate(Year, Month, Day);
}

}  // namespace

bool IsValidDate(int Year, int Month, int Day) {
  static const int DaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1) return false;
  const bool Leap = (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
  return Day <= DaysIn[Month - 1] + (Month == 2 && Leap ? 1 : 0);
}

// Does not check its arguments; ScanShortDate tests IsValidDate before calling it. 1970-01-01
// gives 25569.
double EncodeDate(int Year, int Month, int Day) {
  return static_cast<double>(DaysFromCivil(Year, Month, Day) + UnixToDateTime);
}

std::wstring FormatDate(double Value, const TRegionalFormats& Formats) {
  return FormatPicture(Formats.ShortDateFormat, SplitDateTime(Value), Formats);
}

std::wstring FormatTime(double Value, const TRegionalFormats& Formats) {
  return FormatPicture(Formats.LongTimeFormat, SplitDateTime(Value), Formats);
}

std::wstring FormatDateTime(double Value, const TRegionalFormats& Formats) {
  // Both pictures use the same split, so a fraction that rounds up to the next day shows that day
  // at midnight.
  const TDateTimeParts Parts = SplitDateTime(Value);
  std::wstring Text = FormatPicture(Formats.ShortDateFormat, Parts, Formats);
  if (Parts.Hour || Parts.Minute || Parts.Second || Parts.Millisecond)
    Text += L" " + FormatPicture(Formats.LongTimeFormat, Parts, Formats);
  return Text;
}

double ParseDateTime(const std::wstring& Text, const TRegionalFormats& Formats) {
  std::wstring Buffer = Text;
  DATE Result = 0;
  // Only DISP_E_TYPEMISMATCH lets the other readings run; overflow and any other failure end the
  // parse.
  const HRESULT Status = VarDateFromStr(Buffer.data(), Formats.Locale, 0, &Result);
  if (SUCCEEDED(Status)) return Result;
  if (Status == DISP_E_OVERFLOW) throw TRangeError(L"\"" + Text + L"\" is a date out of range");
  if (Status != DISP_E_TYPEMISMATCH) throw TConversionError(L"\"" + Text + L"\" is not a valid date and time");
  // A bare short date such as "5.3" is tried next, then a day count such as "45000.5" read with
  // the regional decimal separator.
  if (const auto Date = ScanShortDate(Text, Formats)) return *Date;
  double Days = 0;
  try {
    Days = ParseFloat(Text, Formats);
  } catch (const TRangeError&) {
    throw TRangeError(L"\"" + Text + L"\" is a date out of range");
  } catch (const TConversionError&) {
    throw TConversionError(L"\"" + Text + L"\" is not a valid date and time");
  }
  // A day count must still lie within the range SplitDateTime accepts.
  if (!(Days >= MinDateTime && Days < MaxDateTime)) throw TRangeError(L"\"" + Text + L"\" is a date out of range");
  return Days;
}

}  // namespace XMLIniFiles
