// The process's one set of regional formats that value texts are written and read with.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

namespace XMLIniFiles {

struct TRegionalFormats {
  // The locale that the system's text-to-date conversion reads with.
  LCID Locale = LOCALE_USER_DEFAULT;
  std::wstring DecimalSeparator = L".";
  // A Windows date picture (d, M, y, quoted literals); "/" in it stands for DateSeparator.
  std::wstring ShortDateFormat = L"M/d/yyyy";
  std::wstring DateSeparator = L"/";
  // A Windows time picture (h, H, m, s, t, quoted literals); ":" in it stands for TimeSeparator.
  std::wstring LongTimeFormat = L"h:mm:ss tt";
  std::wstring TimeSeparator = L":";
  std::wstring TimeAMString = L"AM";
  std::wstring TimePMString = L"PM";
};

// The set in force; built from the user's locale on first use.
std::shared_ptr<const TRegionalFormats> CurrentRegionalFormats();
// Rebuilds the set from the user's locale; call it when the system reports a change of
// regional settings (WM_SETTINGCHANGE with "intl").
void ReloadRegionalFormats();
// Puts a fixed set in force (tests use this to run under known formats).
void InstallRegionalFormats(const TRegionalFormats& Formats);
// The formats of a locale by name (LOCALE_NAME_USER_DEFAULT for the user's own).
TRegionalFormats ReadRegionalFormats(const wchar_t* LocaleName);

}  // namespace XMLIniFiles
