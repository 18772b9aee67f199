// The process-wide regional formats: a fixed set for tests, the user's set after a rebuild.
#include "settings/XMLIniFiles.h"
#include "tests/settings/SettingsFixture.h"

namespace {

using namespace XMLIniFiles;

// The formats are process-wide, so this Ini, made before they were installed, still writes with
// them. With the German set, 2.5 is written as "2,5" and reads back as 2.5. After the rebuild, the
// current set matches the one read from the user's default locale, and the same write uses that
// locale's separator.
TEST(RegionalFormatTest, AnInstalledSetRulesUntilTheRebuildFromTheUserLocale) {
  TXMLIniFile Ini(L"");
  InstallRegionalFormats(GermanFormats());
  Ini.WriteFloat(L"F", 2.5);
  EXPECT_EQ(Ini.ChildNodeByName(L"F")->Text(), L"2,5");
  EXPECT_EQ(Ini.ReadFloat(L"F", 0), 2.5);

  ReloadRegionalFormats();
  const TRegionalFormats User = ReadRegionalFormats(LOCALE_NAME_USER_DEFAULT);
  const auto Current = CurrentRegionalFormats();
  EXPECT_EQ(Current->DecimalSeparator, User.DecimalSeparator);
  EXPECT_EQ(Current->ShortDateFormat, User.ShortDateFormat);
  EXPECT_EQ(Current->LongTimeFormat, User.LongTimeFormat);
  Ini.WriteFloat(L"F", 2.5);
  EXPECT_EQ(Ini.ChildNodeByName(L"F")->Text(), L"2" + User.DecimalSeparator + L"5");
}

// Reading a named locale gives German separators, "," and ".", and a locale id other than the
// user-default marker.
TEST(RegionalFormatTest, ANamedLocaleGivesItsOwnSeparators) {
  const TRegionalFormats German = ReadRegionalFormats(L"de-DE");
  EXPECT_EQ(German.DecimalSeparator, L",");
  EXPECT_EQ(German.DateSeparator, L".");
  EXPECT_NE(German.Locale, static_cast<LCID>(LOCALE_USER_DEFAULT));
}

}  // namespace
