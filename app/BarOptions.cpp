#include "app/BarOptions.h"

#include "app/SettingsSave.h"
#include "app/Texts.h"
#include "settings/SettingsFile.h"
#include "settings/XMLIniFiles.h"

namespace {

const wchar_t* OptionKey(TBarOption Option) {
  return Option == boMouseWheel ? MorvaneTexts::MouseWheelKey : MorvaneTexts::HideOverFullScreenKey;
}

bool ReadOption(const TXMLIniFile& Ini, TBarOption Option, bool Default) {
  try {
    return Ini.ReadBool(OptionKey(Option), Default);
  } catch (const TSettingsError&) {
    return Default;
  }
}

void WriteOption(TXMLIniFile& Ini, TBarOption Option, bool Value) {
  Ini.OpenNode(MorvaneTexts::OptionsSection, true);
  Ini.WriteBool(OptionKey(Option), Value);
  Ini.CloseNode();
  Ini.UpdateFile();
}

}  // namespace

TBarOptions ReadBarOptions(const std::wstring& FileName) {
  TBarOptions Options;
  try {
    // The store would create a missing file; with no file there is nothing to read anyway.
    if (!XMLIniFiles::FileExists(FileName)) return Options;
    TXMLIniFile Ini(FileName);
    if (!Ini.OpenNode(MorvaneTexts::OptionsSection, false)) return Options;
    Options.MouseWheel = ReadOption(Ini, boMouseWheel, Options.MouseWheel);
    Options.HideOverFullScreen = ReadOption(Ini, boHideOverFullScreen, Options.HideOverFullScreen);
  } catch (const TSettingsError&) {
    // An unreadable file leaves every option at its default.
  }
  return Options;
}

bool SaveBarOption(const std::wstring& FileName, TBarOption Option, bool Value) {
  return SaveSettings(FileName, [&](TXMLIniFile& Ini) { WriteOption(Ini, Option, Value); });
}
