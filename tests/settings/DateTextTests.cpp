// Date and time texts through fixed regional formats and the system's conversion.
#include "settings/DateTexts.h"
#include "settings/SettingsErrors.h"
#include "tests/settings/SettingsFixture.h"

#include <cmath>
#include <limits>

namespace {

using namespace XMLIniFiles;

constexpr double Second = 1.0 / 86400;

// Adds the whole days from EncodeDate to the seconds scaled to a fraction of a day; for example
// At(2000, 1, 1, 12) is 36526 + 43200/86400 = 36526.5.
double At(int Year, int Month, int Day, int Hour = 0, int Minute = 0, int Sec = 0) {
  return EncodeDate(Year, Month, Day) + (Hour * 3600 + Minute * 60 + Sec) * Second;
}

// Day 0 is 30 December 1899, so 1 January 1900 is day 2 and earlier days are negative, down to
// -693593 for 1 January of year 1. 1900 has no 29 February because a century year is a leap year
// only when divisible by 400. Year 10000 is out of range.
TEST(DateTextTest, EncodesDaysSinceTheEpochOfTheFormat) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_EQ(EncodeDate(2000, 1, 1), 36526);
  EXPECT_EQ(EncodeDate(1, 1, 1), -693593);
  EXPECT_TRUE(IsValidDate(2024, 2, 29));
  EXPECT_FALSE(IsValidDate(2023, 2, 29));
  EXPECT_FALSE(IsValidDate(1900, 2, 29));
  EXPECT_FALSE(IsValidDate(10000, 1, 1));
}

TEST(DateTextTest, WritesThroughTheShortDateAndLongTimeFormats) {
  const auto German = GermanFormats();
  const auto English = EnglishFormats();
  struct TCase {
    const TRegionalFormats& Formats;
    double Value;
    const wchar_t* Date;
    const wchar_t* DateTime;
    const wchar_t* Time;
  };
  // FormatDateTime leaves the time out only at exact midnight. 2 ms past midnight still adds
  // 00:00:00, while 0.9999 s before midnight rounds up into the next day, so 23:59:59.9999 on
  // 1/1/2023 writes as 1/2/2023 alone. For -1.75 the whole part -1 gives 29 December 1899 and the
  // fraction counts 0.75 of a day forward from it, giving 6 PM.
  const TCase Cases[] = {
      {German, At(2023, 12, 24, 13, 45, 30), L"24.12.2023", L"24.12.2023 13:45:30", L"13:45:30"},
      {German, At(2023, 12, 24), L"24.12.2023", L"24.12.2023", L"00:00:00"},
      {German, At(2023, 12, 24) + 2 / 86400000.0, L"24.12.2023", L"24.12.2023 00:00:00", L"00:00:00"},
      {English, At(2023, 12, 24, 13, 45, 30), L"12/24/2023", L"12/24/2023 1:45:30 PM", L"1:45:30 PM"},
      {English, At(2024, 3, 5, 0, 5, 9), L"3/5/2024", L"3/5/2024 12:05:09 AM", L"12:05:09 AM"},
      {English, At(1, 1, 1), L"1/1/0001", L"1/1/0001", L"12:00:00 AM"},
      {English, -1.75, L"12/29/1899", L"12/29/1899 6:00:00 PM", L"6:00:00 PM"},
      {English, At(2023, 1, 1, 23, 59, 59) + 0.9999 * Second, L"1/2/2023", L"1/2/2023", L"12:00:00 AM"},
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(FormatDate(Case.Value, Case.Formats), Case.Date) << Case.DateTime;
    EXPECT_EQ(FormatDateTime(Case.Value, Case.Formats), Case.DateTime) << Case.DateTime;
    EXPECT_EQ(FormatTime(Case.Value, Case.Formats), Case.Time) << Case.DateTime;
  }
}

// In a picture ':' and '/' stand for TimeSeparator and DateSeparator, while quoted text is copied
// as it stands, so '/' stays a slash. yy gives the last two digits of 2023, HH a zero-padded
// 24-hour hour and tt AM or PM.
TEST(DateTextTest, SeparatorsQuotesAndTwoDigitYearsInPictures) {
  TRegionalFormats Formats = EnglishFormats();
  Formats.ShortDateFormat = L"yyyy/MM/dd 'at' yy'/'";
  Formats.DateSeparator = L"-";
  Formats.LongTimeFormat = L"HH:mm tt";
  Formats.TimeSeparator = L".";
  EXPECT_EQ(FormatDateTime(At(2023, 7, 4, 9, 30), Formats), L"2023-07-04 at 23/ 09.30 AM");
}

// NaN, infinity and days outside the range throw TRangeError instead of producing text; -693594 is
// the day before 1 January of year 1.
TEST(DateTextTest, OutOfRangeValuesAreNotWritten) {
  for (double Bad :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 2958466.0, -693594.0})
    EXPECT_THROW(FormatDateTime(Bad, EnglishFormats()), TRangeError) << Bad;
}

// Compares within 1E-9 days because seconds are inexact binary fractions of a day. A date alone
// reads back as the whole day, and a time alone as the bare fraction.
TEST(DateTextTest, ReadsWhatItWritesInBothFormats) {
  for (const auto& Formats : {GermanFormats(), EnglishFormats()}) {
    for (double Value :
         {At(2023, 12, 24, 13, 45, 30), At(2023, 12, 24), At(1999, 1, 31, 7, 5, 1), At(2100, 2, 28, 23)}) {
      EXPECT_NEAR(ParseDateTime(FormatDateTime(Value, Formats), Formats), Value, 1E-9)
          << FormatDateTime(Value, Formats).c_str();
      EXPECT_NEAR(ParseDateTime(FormatDate(Value, Formats), Formats), std::floor(Value), 1E-9);
      EXPECT_NEAR(ParseDateTime(FormatTime(Value, Formats), Formats), Value - std::floor(Value), 1E-9);
    }
  }
}

// A separator that the short date picture does not produce is still read by scanning day, month
// and year in short date order. A bare number written with the German decimal comma is taken as a
// count of days.
TEST(DateTextTest, FallsBackToTheShortDateScanAndToANumberOfDays) {
  TRegionalFormats Formats = GermanFormats();
  Formats.DateSeparator = L"_";
  EXPECT_EQ(ParseDateTime(L"24_12_2023", Formats), At(2023, 12, 24));
  SYSTEMTIME Now{};
  GetLocalTime(&Now);
  // A two-digit year takes the century that keeps it at most fifty years before now: 99 is 1999 up
  // to the year 2049 and 2099 after it.
  const int TwoDigitYear = 1999 >= Now.wYear - 50 ? 1999 : 2099;  // within fifty years of now
  EXPECT_EQ(ParseDateTime(L" 1_2_99 ", Formats), At(TwoDigitYear, 2, 1));
  EXPECT_EQ(ParseDateTime(L"45284,5", GermanFormats()), 45284.5);
  // Empty text, words, 31 February and a fourth part are conversion errors; a number of days
  // beyond the range is a range error instead.
  for (const wchar_t* Bad : {L"", L"not a date", L"31_02_2023", L"1_2_3_4"})
    EXPECT_THROW(ParseDateTime(Bad, Formats), TConversionError) << Bad;
  EXPECT_THROW(ParseDateTime(L"99999999", EnglishFormats()), TRangeError);
}

}  // namespace
