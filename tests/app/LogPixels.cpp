/*
 * Sets LogPixels under the current user's Control Panel\Desktop key to the given DPI while the
 * object lives, then writes back the earlier value or deletes the one it created.
 */
#include "LogPixels.h"

namespace BarTest {

TLogPixels::TLogPixels(DWORD Dpi) {
  RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &FKey,
                  nullptr);
  DWORD Size = sizeof(FOld);
  FHadValue =
      RegQueryValueExW(FKey, L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&FOld), &Size) == ERROR_SUCCESS;
  RegSetValueExW(FKey, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&Dpi), sizeof(Dpi));
}

void TLogPixels::Restore() {
  if (!FKey) return;
  if (FHadValue)
    RegSetValueExW(FKey, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&FOld), sizeof(FOld));
  else
    RegDeleteValueW(FKey, L"LogPixels");
  RegCloseKey(FKey);
  // Cleared so a second Restore, such as the destructor's after an explicit call, does nothing.
  FKey = nullptr;
}

}  // namespace BarTest
