#include "app/BarOptions.h"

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
  // The store would create a missing file; with no file there is nothing to read anyway.
  if (!FileExists(FileName)) return Options;
  try {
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
  try {
    TXMLIniFile Ini(FileName);
    WriteOption(Ini, Option, Value);
    return true;
  } catch (const TSettingsError&) {
    // A file that cannot be read is replaced by one that holds the new choice; the close adds
    // the position to it.
  }
  try {
    TXMLIniFile Fresh(L"");
    Fresh.XMLDocument()->SetFileName(FileName);
    WriteOption(Fresh, Option, Value);
    return true;
  } catch (const TSettingsError&) {
    return false;
  }
}
