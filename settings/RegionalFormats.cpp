/*
 * Reads a locale's decimal, date and time texts from the system into a TRegionalFormats, and keeps
 * one shared copy for the process. CurrentRegionalFormats builds that copy on its first call, and
 * ReloadRegionalFormats and InstallRegionalFormats swap in a new one. Every touch of the shared
 * pointer happens under one exclusive lock. Each caller gets its own shared_ptr, so a set already
 * handed out stays alive while another thread installs a replacement.
 */
#include "settings/RegionalFormats.h"

#include <windows.h>

namespace XMLIniFiles {

namespace {

// A slim lock of the system's: it needs no set-up and no thread library.
SRWLOCK FormatsLock = SRWLOCK_INIT;

class TFormatsGuard {
 public:
  TFormatsGuard() noexcept { AcquireSRWLockExclusive(&FormatsLock); }
  TFormatsGuard(const TFormatsGuard&) = delete;
  TFormatsGuard& operator=(const TFormatsGuard&) = delete;
  ~TFormatsGuard() { ReleaseSRWLockExclusive(&FormatsLock); }
};
std::shared_ptr<const TRegionalFormats> Formats;

// GetLocaleInfoEx counts the terminating null in Length, so a Length of 1 or less means failure or
// an empty text, and then Fallback stands; "." returns 2 and yields one character.
std::wstring LocaleText(const wchar_t* LocaleName, LCTYPE Type, const std::wstring& Fallback) {
  wchar_t Buffer[128] = {};
  const int Length = GetLocaleInfoEx(LocaleName, Type, Buffer, 128);
  return Length > 1 ? std::wstring(Buffer, Length - 1) : Fallback;
}

}  // namespace

TRegionalFormats ReadRegionalFormats(const wchar_t* LocaleName) {
  TRegionalFormats Result;
  // This compares pointers, so only the constant itself keeps LOCALE_USER_DEFAULT; an unknown name
  // gives 0 and keeps it too.
  if (LocaleName != LOCALE_NAME_USER_DEFAULT) {
    const LCID Id = LocaleNameToLCID(LocaleName, 0);
    if (Id) Result.Locale = Id;
  }
  Result.DecimalSeparator = LocaleText(LocaleName, LOCALE_SDECIMAL, Result.DecimalSeparator);
  Result.ShortDateFormat = LocaleText(LocaleName, LOCALE_SSHORTDATE, Result.ShortDateFormat);
  Result.DateSeparator = LocaleText(LocaleName, LOCALE_SDATE, Result.DateSeparator);
  Result.LongTimeFormat = LocaleText(LocaleName, LOCALE_STIMEFORMAT, Result.LongTimeFormat);
  Result.TimeSeparator = LocaleText(LocaleName, LOCALE_STIME, Result.TimeSeparator);
  Result.TimeAMString = LocaleText(LocaleName, LOCALE_S1159, L"");
  Result.TimePMString = LocaleText(LocaleName, LOCALE_S2359, L"");
  return Result;
}

std::shared_ptr<const TRegionalFormats> CurrentRegionalFormats() {
  TFormatsGuard Guard;
  if (!Formats) Formats = std::make_shared<const TRegionalFormats>(ReadRegionalFormats(LOCALE_NAME_USER_DEFAULT));
  return Formats;
}

void ReloadRegionalFormats() { InstallRegionalFormats(ReadRegionalFormats(LOCALE_NAME_USER_DEFAULT)); }

void InstallRegionalFormats(const TRegionalFormats& NewFormats) {
  // The copy is made before the lock is taken, so the lock is never held while allocating.
  auto Next = std::make_shared<const TRegionalFormats>(NewFormats);
  TFormatsGuard Guard;
  Formats = std::move(Next);
}

}  // namespace XMLIniFiles
