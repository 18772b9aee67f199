// The value texts of integers, Booleans, floats, currency, strings and byte arrays.
#include "settings/NumberTexts.h"
#include "settings/SettingsErrors.h"
#include "settings/StringTexts.h"
#include "tests/settings/SettingsFixture.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

using namespace XMLIniFiles;

// ParseInteger takes its bounds as 64-bit values, so these four constants serve as both the 32-bit
// and the 64-bit ranges.
constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t Int64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t Int64Max = std::numeric_limits<std::int64_t>::max();

// What a case expects: a value, the plain conversion error, or the range error.
enum class TOutcome { Value, Conversion, Range };

// A range error is a conversion error too; a text that does not parse must raise the plain one.
template <typename Parse>
void ExpectPlainConversionError(Parse&& Parser, const std::wstring& Text) {
  // TRangeError must be caught before TConversionError because it derives from it; otherwise the
  // base handler would take range errors too.
  try {
    Parser(Text);
    ADD_FAILURE() << "took \"" << testing::PrintToString(Text) << "\"";
  } catch (const TRangeError& Error) {
    ADD_FAILURE() << "a range error for " << testing::PrintToString(Text) << ": " << Error.what();
  } catch (const TConversionError&) {
  }
}

TEST(IntegerTextTest, ReadsDecimalAndHexadecimalThatFits) {
  struct TCase {
    const wchar_t* Text;
    TOutcome Outcome;
    std::int64_t Value;
  };
  // Leading spaces are allowed but trailing spaces and tabs are not. $, x, X, 0x and 0X mark hex,
  // and a sign may precede the prefix but not follow it. A non-digit makes a conversion error even
  // when the digits overflow. -$80000000 fits only because the sign applies to the magnitude
  // 2147483648.
  const TCase Cases[] = {
      {L"0", TOutcome::Value, 0},
      {L"   42", TOutcome::Value, 42},
      {L"+7", TOutcome::Value, 7},
      {L"-7", TOutcome::Value, -7},
      {L"007", TOutcome::Value, 7},
      {L"$FF", TOutcome::Value, 255},
      {L"xff", TOutcome::Value, 255},
      {L"X1a", TOutcome::Value, 26},
      {L"0x1F", TOutcome::Value, 31},
      {L"0X1f", TOutcome::Value, 31},
      {L" -$10", TOutcome::Value, -16},
      {L"2147483647", TOutcome::Value, Int32Max},
      {L"-2147483648", TOutcome::Value, Int32Min},
      {L"-$80000000", TOutcome::Value, Int32Min},
      {L"", TOutcome::Conversion, 0},
      {L"   ", TOutcome::Conversion, 0},
      {L"42 ", TOutcome::Conversion, 0},
      {L"4 2", TOutcome::Conversion, 0},
      {L"\t1", TOutcome::Conversion, 0},
      {L"0x", TOutcome::Conversion, 0},
      {L"$", TOutcome::Conversion, 0},
      {L"+-1", TOutcome::Conversion, 0},
      {L"1.0", TOutcome::Conversion, 0},
      {L"0xG", TOutcome::Conversion, 0},
      {L"$-1", TOutcome::Conversion, 0},
      {L"1e3", TOutcome::Conversion, 0},
      {L"99999999999999999999999z", TOutcome::Conversion, 0},
      {L"2147483648", TOutcome::Range, 0},
      {L"-2147483649", TOutcome::Range, 0},
      {L"$80000000", TOutcome::Range, 0},
      {L"99999999999999999999999", TOutcome::Range, 0},
  };
  for (const auto& Case : Cases) {
    switch (Case.Outcome) {
      case TOutcome::Value:
        EXPECT_EQ(ParseInteger(Case.Text, Int32Min, Int32Max), Case.Value) << Case.Text;
        break;
      case TOutcome::Conversion:
        ExpectPlainConversionError([](const std::wstring& T) { ParseInteger(T, Int32Min, Int32Max); }, Case.Text);
        break;
      case TOutcome::Range:
        EXPECT_THROW(ParseInteger(Case.Text, Int32Min, Int32Max), TRangeError) << Case.Text;
        break;
    }
  }
  // The minimum parses even though its magnitude is one more than Int64Max.
  EXPECT_EQ(ParseInteger(L"-9223372036854775808", Int64Min, Int64Max), Int64Min);
  EXPECT_EQ(ParseInteger(L"$7FFFFFFFFFFFFFFF", Int64Min, Int64Max), Int64Max);
  EXPECT_THROW(ParseInteger(L"9223372036854775808", Int64Min, Int64Max), TRangeError);
  for (std::int64_t Value : {Int64Min, std::int64_t(-1), std::int64_t(0), Int64Max})
    EXPECT_EQ(ParseInteger(FormatInteger(Value), Int64Min, Int64Max), Value);
  EXPECT_EQ(FormatInteger(-100), L"-100");
}

TEST(BoolTextTest, ReadsNumbersAndWords) {
  const auto English = EnglishFormats();
  struct TCase {
    const wchar_t* Text;
    bool Value;
  };
  // Any number that is not zero is true, including 2.5 and 1E999. Numbers may carry spaces, but
  // true and false words, in any case, may not.
  const TCase Cases[] = {{L"-1", true},   {L"1", true},     {L"2.5", true},  {L"0", false},   {L" 0.0 ", false},
                         {L"0E5", false}, {L"1E999", true}, {L"true", true}, {L"TRUE", true}, {L"False", false}};
  for (const auto& Case : Cases) EXPECT_EQ(ParseBool(Case.Text, English), Case.Value) << Case.Text;
  for (const wchar_t* Bad : {L" True", L"True ", L"yes", L"", L"2,5", L"NAN"})
    EXPECT_THROW(ParseBool(Bad, English), TConversionError) << Bad;
  // The number path uses the format's decimal separator, so 2,5 is a number under German formats
  // only.
  EXPECT_TRUE(ParseBool(L"2,5", GermanFormats()));
  // True is written as -1, not 1.
  EXPECT_EQ(FormatBool(true), L"-1");
  EXPECT_EQ(FormatBool(false), L"0");
}

TEST(FloatTextTest, WritesFifteenDigitsInPlainOrExponentForm) {
  struct TCase {
    double Value;
    const wchar_t* Text;
  };
  // Fifteen significant digits. Exponent form starts at 1E15 and below 1E-4: 999999999999999 and
  // 0.0001 stay plain, while 1E15 and 1E-5 do not. The sixteenth digit rounds, as in
  // 1.23456789012346E17, and both zeros print as 0.
  const TCase Cases[] = {
      {0.1 + 0.2, L"0.3"},
      {1E15, L"1E15"},
      {999999999999999.0, L"999999999999999"},
      {1.5E-5, L"1.5E-5"},
      {1E-4, L"0.0001"},
      {0.00012345, L"0.00012345"},
      {1E-5, L"1E-5"},
      {-2.5, L"-2.5"},
      {100, L"100"},
      {1.0 / 3, L"0.333333333333333"},
      {2.0 / 3, L"0.666666666666667"},
      {123456789012345678.0, L"1.23456789012346E17"},
      {-1.25E-300, L"-1.25E-300"},
      {0.0, L"0"},
      {-0.0, L"0"},
      {std::numeric_limits<double>::infinity(), L"INF"},
      {-std::numeric_limits<double>::infinity(), L"-INF"},
      {std::numeric_limits<double>::quiet_NaN(), L"NAN"},
  };
  for (const auto& Case : Cases) EXPECT_EQ(FormatFloat(Case.Value, EnglishFormats()), Case.Text) << Case.Text;
  EXPECT_EQ(FormatFloat(-2.5, GermanFormats()), L"-2,5");
  EXPECT_EQ(FormatFloat(1.5E-5, GermanFormats()), L"1,5E-5");
}

TEST(FloatTextTest, ReadsTheFloatSyntaxOnly) {
  const auto English = EnglishFormats();
  struct TCase {
    const wchar_t* Text;
    double Value;
  };
  // 1E-400 reads as 0 without error, while 1E400 raises TRangeError. INF and NAN are plain
  // conversion errors.
  const TCase Cases[] = {{L" 1.5 ", 1.5}, {L"-1e3", -1000}, {L"+2E+2", 200}, {L"1.", 1},
                         {L".5", 0.5},    {L"0.3", 0.3},    {L"1E-400", 0},  {L"1.5E-5", 1.5E-5}};
  for (const auto& Case : Cases) EXPECT_EQ(ParseFloat(Case.Text, English), Case.Value) << Case.Text;
  for (const wchar_t* Bad : {L"", L".", L"1e", L"e5", L"1,5", L"1 000", L"INF", L"NAN", L"0x10", L"1.5.", L"--1"})
    ExpectPlainConversionError([&](const std::wstring& T) { ParseFloat(T, English); }, Bad);
  EXPECT_THROW(ParseFloat(L"1E400", English), TRangeError);
  EXPECT_EQ(ParseFloat(L"1,5", GermanFormats()), 1.5);
  // Under German formats the point is not a decimal separator.
  EXPECT_THROW(ParseFloat(L"1.5", GermanFormats()), TConversionError);
  // Fifteen digits round the largest double up past the range; it must read back all the same.
  const double Smallest = std::numeric_limits<double>::denorm_min();
  // For the smallest subnormal, |Value| * 1E-14 underflows to zero, so that case must read back
  // exactly.
  for (double Value : {0.1, 1.0 / 3, 6.02214076E23, -1E-300, 123456.789, DBL_MAX, -DBL_MAX, DBL_MIN, Smallest})
    EXPECT_NEAR(ParseFloat(FormatFloat(Value, English), English), Value, std::fabs(Value) * 1E-14)
        << testing::PrintToString(FormatFloat(Value, English));
  // The fifteen-digit text of DBL_MAX, and the same digits with another exponent, must read as
  // DBL_MAX. Every text above it, including a sixteen-digit one, must raise TRangeError.
  EXPECT_EQ(ParseFloat(L"1.79769313486232E308", English), DBL_MAX);
  EXPECT_EQ(ParseFloat(L"-179769313486232000E291", English), -DBL_MAX);
  for (const wchar_t* Beyond : {L"1.79769313486233E308", L"1.797693134862321E308", L"1E309"})
    EXPECT_THROW(ParseFloat(Beyond, English), TRangeError) << Beyond;
}

// Texts whose nearest double is hard to find: ties, the edge of the subnormals, long digit runs.
TEST(FloatTextTest, ReadsTheNearestDouble) {
  const auto English = EnglishFormats();
  struct TCase {
    const wchar_t* Text;
    double Value;
  };
  // 2^53 + 1 and 2^53 + 3 are ties that round to the even neighbour, giving 2^53 and 2^53 + 4. The
  // long 1.000... text is exactly halfway to the next double, and one more unit in its last digit
  // rounds up. The rest straddle the largest subnormal, the smallest normal, the smallest
  // subnormal and just over half of it.
  const TCase Cases[] = {{L"0.1", 0x1.999999999999ap-4},
                         {L"9007199254740993", 0x1p+53},
                         {L"9007199254740995", 0x1.0000000000002p+53},
                         {L"1.00000000000000011102230246251565404236316680908203125", 1.0},
                         {L"1.00000000000000011102230246251565404236316680908203126", 0x1.0000000000001p+0},
                         {L"123456789012345678901234567890E-10", 0x1.56a95319d63e1p+63},
                         {L"2.2250738585072011E-308", 0x0.fffffffffffffp-1022},
                         {L"2.2250738585072014E-308", 0x1p-1022},
                         {L"4.9406564584124654E-324", 0x0.0000000000001p-1022},
                         {L"2.4703282292062328E-324", 0x0.0000000000001p-1022},
                         {L"-1.7976931348623157E308", -0x1.fffffffffffffp+1023}};
  for (const auto& Case : Cases) EXPECT_EQ(ParseFloat(Case.Text, English), Case.Value) << Case.Text;
}

TEST(CurrencyTextTest, WritesUpToFourPlacesAndReadsExactly) {
  struct TFormatCase {
    std::int64_t Scaled;
    const wchar_t* Text;
  };
  // The scaled value is the amount times 10000; the text drops trailing zeros, and the extremes
  // must round-trip.
  const TFormatCase Formats[] = {{0, L"0"},
                                 {10000, L"1"},
                                 {15000, L"1.5"},
                                 {12345, L"1.2345"},
                                 {-5, L"-0.0005"},
                                 {Int64Max, L"922337203685477.5807"},
                                 {Int64Min, L"-922337203685477.5808"}};
  for (const auto& Case : Formats) {
    EXPECT_EQ(FormatCurrency(Currency::FromScaled(Case.Scaled), EnglishFormats()), Case.Text);
    EXPECT_EQ(ParseCurrency(Case.Text, EnglishFormats()).Scaled(), Case.Scaled) << Case.Text;
  }
  EXPECT_EQ(FormatCurrency(Currency::FromScaled(-15000), GermanFormats()), L"-1,5");

  struct TReadCase {
    const wchar_t* Text;
    std::int64_t Scaled;
  };
  // Rounding at the fifth decimal goes half to even: 1.23455 gives 12346, 1.23445 gives 12344 and
  // 0.00015 gives 2, while anything just above half rounds up. The exponent applies before
  // rounding, and ...58074 rounds down to Int64Max.
  const TReadCase Reads[] = {{L"1.23455", 12346},
                             {L"1.23445", 12344},
                             {L"1.234451", 12345},
                             {L"-1.23455", -12346},
                             {L"0.00005", 0},
                             {L"0.00015", 2},
                             {L"0.000050001", 1},
                             {L"1E3", 10000000},
                             {L"1e-30", 0},
                             {L" 2 ", 20000},
                             {L"12.5E-1", 12500},
                             {L"0000000000000000000000001", 10000},
                             {L"922337203685477.58074", Int64Max}};
  for (const auto& Case : Reads)
    EXPECT_EQ(ParseCurrency(Case.Text, EnglishFormats()).Scaled(), Case.Scaled) << Case.Text;
  // ...58075 would round up to ...5808, one past Int64Max. 1E15 exceeds 922337203685477.
  for (const wchar_t* Big :
       {L"922337203685477.5808", L"922337203685477.58075", L"-922337203685477.5809", L"1E15", L"1E999999999999"})
    EXPECT_THROW(ParseCurrency(Big, EnglishFormats()), TRangeError) << Big;
  for (const wchar_t* Bad : {L"", L"abc", L"1,5", L"$1"})
    ExpectPlainConversionError([](const std::wstring& T) { ParseCurrency(T, EnglishFormats()); }, Bad);
}

TEST(StringTextTest, ReplacementsGoBothWaysIgnoringCaseOnRead) {
  // Only &, <, > and " are replaced.
  EXPECT_EQ(EncodeStringValue(L"a&b<c>\"d\""), L"a&amp;b&lt;c&gt;&quot;d&quot;");
  struct TCase {
    const wchar_t* Text;
    const wchar_t* Value;
  };
  // Entity names match in any case but decode one level only, so &amp;amp; gives &amp;. A name
  // without its semicolon stays as it is.
  const TCase Cases[] = {{L"&GT;", L">"},          {L"&Lt;&QUOT;", L"<\""}, {L"&AMP;lt;", L"&lt;"},
                         {L"&amp;amp;", L"&amp;"}, {L"&gt", L"&gt"},        {L"plain", L"plain"}};
  for (const auto& Case : Cases) EXPECT_EQ(DecodeStringValue(Case.Text), Case.Value) << Case.Text;
  for (const wchar_t* Value : {L"&gt;", L"&amp;lt;", L"<&>\"", L"&&;;", L""})
    EXPECT_EQ(DecodeStringValue(EncodeStringValue(Value)), Value) << Value;
}

TEST(StringTextTest, ExpandsEnvironmentReferences) {
  wchar_t Windows[MAX_PATH] = {};
  ASSERT_GT(GetEnvironmentVariableW(L"WINDIR", Windows, MAX_PATH), 0u);
  const std::wstring Expanded = ExpandEnvironmentText(L"%WINDIR%\\x");
  EXPECT_EQ(Expanded, std::wstring(Windows) + L"\\x");
  // The expansion must not carry a terminating NUL into the returned string.
  EXPECT_EQ(Expanded.find(L'\0'), std::wstring::npos);
  // An unknown variable is left as written.
  EXPECT_EQ(ExpandEnvironmentText(L"%NO_SUCH_VARIABLE_HERE%"), L"%NO_SUCH_VARIABLE_HERE%");
}

TEST(BinaryTextTest, WritesSixteenBytesALine) {
  std::vector<std::uint8_t> Bytes;
  for (std::uint8_t B = 0; B <= 0x10; ++B) Bytes.push_back(B);
  // Uppercase two-digit hex with a comma after each byte but the last, and CRLF after each
  // sixteenth byte when more follow.
  EXPECT_EQ(FormatBinary(Bytes), L"00,01,02,03,04,05,06,07,08,09,0A,0B,0C,0D,0E,0F,\r\n10");
  Bytes.pop_back();
  EXPECT_EQ(FormatBinary(Bytes).find(L'\r'), std::wstring::npos) << "no line break after the last byte";
  EXPECT_EQ(FormatBinary({}), L"");
  EXPECT_EQ(FormatBinary({0xFF, 0xA0}), L"FF,A0");
}

TEST(BinaryTextTest, ReadsHexadecimalItems) {
  struct TCase {
    const wchar_t* Text;
    std::vector<std::uint8_t> Bytes;
  };
  // Whitespace, CR, LF and tabs around items are ignored, empty items are skipped, and quotes
  // around an item are stripped.
  const TCase Cases[] = {
      {L"1ff", {0xFF}},
      {L"0a, ,0b", {0x0A, 0x0B}},
      {L"", {}},
      {L",,", {}},
      {L"01,\r\n02", {0x01, 0x02}},
      {L"\t0c\t,0d", {0x0C, 0x0D}},
      {L"\"0e\",\"0f\"", {0x0E, 0x0F}},
  };
  for (const auto& Case : Cases) EXPECT_EQ(ParseBinary(Case.Text), Case.Bytes) << Case.Text;
  // The last one: a quoted item keeps its comma.
  for (const wchar_t* Bad : {L"zz", L"0a,g1", L"-1", L"$ff", L"\"0,f\""})
    EXPECT_THROW(ParseBinary(Bad), TConversionError) << Bad;
  // An item too large to parse at all raises the range error, not the plain conversion error.
  EXPECT_THROW(ParseBinary(L"100000000"), TRangeError);
  std::vector<std::uint8_t> All;
  for (int B = 0; B < 256; ++B) All.push_back(static_cast<std::uint8_t>(B));
  // All 256 values, sixteen lines' worth, must round-trip through the line breaks.
  EXPECT_EQ(ParseBinary(FormatBinary(All)), All);
}

}  // namespace
