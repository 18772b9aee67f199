#include "app/SettingsSave.h"

bool SaveSettings(const std::wstring& FileName, const std::function<void(TXMLIniFile&)>& Write) {
  try {
    TXMLIniFile Ini(FileName);
    Write(Ini);
    return true;
  } catch (const TSettingsError&) {
    // A damaged or unreadable file gives way to one that holds what is being saved.
  }
  try {
    TXMLIniFile Fresh = TXMLIniFile::CreateEmpty(FileName);
    Write(Fresh);
    return true;
  } catch (const TSettingsError&) {
    return false;  // nowhere to save, the folder gone for one
  }
}
