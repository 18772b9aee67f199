// A temporary folder with one settings file name in it, and fixed regional formats.
#pragma once

#include "settings/RegionalFormats.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class TSettingsFileTest : public ::testing::Test {
 protected:
  std::string FileBytes() const;
  void PutFileBytes(const std::string& Bytes) const;
  // The names in the folder (or in Subfolder, a full path), so a test can see that no temporary
  // file was left behind.
  std::vector<std::wstring> FolderEntries(const std::wstring& Subfolder = L"") const;

  TestSupport::TempFolder Folder;
  const std::wstring FileName = Folder.File(L"Settings.xml");
};

// German formats: "," as decimal separator, d.M.yyyy dates, 24-hour times.
XMLIniFiles::TRegionalFormats GermanFormats();
// US formats: "." as decimal separator, M/d/yyyy dates, 12-hour times with AM and PM.
XMLIniFiles::TRegionalFormats EnglishFormats();

// Puts a set of formats in force for one scope, then goes back to the user's own.
class TFormatsScope {
 public:
  explicit TFormatsScope(const XMLIniFiles::TRegionalFormats& Formats) { XMLIniFiles::InstallRegionalFormats(Formats); }
  TFormatsScope(const TFormatsScope&) = delete;
  TFormatsScope& operator=(const TFormatsScope&) = delete;
  ~TFormatsScope() { XMLIniFiles::ReloadRegionalFormats(); }
};

// The declaration line every saved file starts with.
inline const std::string Declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
