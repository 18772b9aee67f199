/*
 * Fixture helpers that read or replace the whole settings file as bytes and list the entries of a
 * folder, so a test can compare a file and see that nothing extra was left. There are also two
 * builders of fixed German and US regional formats, which tests install so that their results do
 * not depend on the machine.
 */
#include "tests/settings/SettingsFixture.h"

#include "common/WinHandle.h"

std::string TSettingsFileTest::FileBytes() const {
  std::string Bytes;
  EXPECT_TRUE(TestSupport::ReadFileBytes(FileName, Bytes));
  return Bytes;
}

void TSettingsFileTest::PutFileBytes(const std::string& Bytes) const {
  ASSERT_TRUE(TestSupport::WriteFileBytes(FileName, Bytes));
}

// Folder.Path() is joined to "*" with no separator added, while a Subfolder gets "\\*". A search
// that finds nothing, such as a missing folder, gives an empty list. The "." and ".." entries are
// skipped, so an empty folder also gives an empty list.
std::vector<std::wstring> TSettingsFileTest::FolderEntries(const std::wstring& Subfolder) const {
  std::vector<std::wstring> Names;
  WIN32_FIND_DATAW Found;
  const std::wstring Pattern = Subfolder.empty() ? Folder.Path() + L"*" : Subfolder + L"\\*";
  Win::FindHandle Find(FindFirstFileW(Pattern.c_str(), &Found));
  if (!Find) return Names;
  do {
    const std::wstring Name = Found.cFileName;
    if (Name != L"." && Name != L"..") Names.push_back(Name);
  } while (FindNextFileW(Find.Get(), &Found));
  return Names;
}

// A 24-hour time format needs no AM or PM text, so both strings are empty.
XMLIniFiles::TRegionalFormats GermanFormats() {
  return {.Locale = MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT),
          .DecimalSeparator = L",",
          .ShortDateFormat = L"dd.MM.yyyy",
          .DateSeparator = L".",
          .LongTimeFormat = L"HH:mm:ss",
          .TimeSeparator = L":",
          .TimeAMString = L"",
          .TimePMString = L""};
}

XMLIniFiles::TRegionalFormats EnglishFormats() {
  return {.Locale = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT),
          .DecimalSeparator = L".",
          .ShortDateFormat = L"M/d/yyyy",
          .DateSeparator = L"/",
          .LongTimeFormat = L"h:mm:ss tt",
          .TimeSeparator = L":",
          .TimeAMString = L"AM",
          .TimePMString = L"PM"};
}
