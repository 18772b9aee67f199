#include "app/BarSettings.h"

#include "app/Texts.h"
#include "settings/SettingsFile.h"
#include "settings/XMLIniFiles.h"

namespace {

// A key that is not an integer, or does not fit one, counts as missing.
std::optional<std::int32_t> ReadPosition(const TXMLIniFile& Ini, const wchar_t* Key) {
  try {
    if (!Ini.CurrentNode()->FindChildElement(Key)) return std::nullopt;
    return Ini.ReadInteger(Key, 0);
  } catch (const TSettingsError&) {
    return std::nullopt;
  }
}

// A choice holds one of its values; any other, as what cannot be read, counts as the default.
int ReadOption(const TXMLIniFile& Ini, const TBarOptionRow& Row) {
  try {
    if (!Row.IsChoice()) return Ini.ReadBool(Row.Key, Row.Default != 0);
    const int Value = Ini.ReadInteger(Row.Key, Row.Default);
    for (const TBarChoice& Choice : Row.Choices)
      if (Choice.Value == Value) return Value;
  } catch (const TSettingsError&) {
    // Unreadable: the default, as for a value of no choice.
  }
  return Row.Default;
}

}  // namespace

std::wstring TBarSettings::BackupFileName() const { return FFileName + MorvaneTexts::SettingsBackupSuffix; }

TStoredSettings TBarSettings::Load() const {
  TStoredSettings Stored;
  try {
    TXMLIniFile Ini(FFileName);
    if (Ini.OpenNode(MorvaneTexts::WindowSection, false))
      Stored.Position = {ReadPosition(Ini, MorvaneTexts::LeftKey), ReadPosition(Ini, MorvaneTexts::TopKey)};
    if (Ini.OpenNode(MorvaneTexts::OptionsSection, false))
      for (const TBarOptionRow& Row : BarOptionRows) Stored.Options.Set(Row.Option, ReadOption(Ini, Row));
  } catch (const TSettingsError&) {
    // Nothing to read: every value keeps its default, and the file stays as it is.
  }
  return Stored;
}

TBarPosition TBarSettings::LoadPosition(const std::wstring& Section) const {
  try {
    TXMLIniFile Ini(FFileName);
    if (Ini.OpenNode(Section, false))
      return {ReadPosition(Ini, MorvaneTexts::LeftKey), ReadPosition(Ini, MorvaneTexts::TopKey)};
  } catch (const TSettingsError&) {
    // Nothing to read: the bar goes where the first one tells.
  }
  return {};
}

bool TBarSettings::SavePosition(std::int32_t Left, std::int32_t Top) const {
  return SavePosition(MorvaneTexts::WindowSection, Left, Top);
}

bool TBarSettings::SavePosition(const std::wstring& Section, std::int32_t Left, std::int32_t Top) const {
  return Save([&](TXMLIniFile& Ini) {
    Ini.OpenNode(Section, true);
    Ini.WriteInteger(MorvaneTexts::LeftKey, Left);
    Ini.WriteInteger(MorvaneTexts::TopKey, Top);
    Ini.CloseNode();
  });
}

bool TBarSettings::SaveOption(TBarOption Option, int Value) const {
  const TBarOptionRow& Row = BarOptionRows[Option];
  return Save([&](TXMLIniFile& Ini) {
    Ini.OpenNode(MorvaneTexts::OptionsSection, true);
    if (Row.IsChoice())
      Ini.WriteInteger(Row.Key, Value);
    else
      Ini.WriteBool(Row.Key, Value != 0);
    Ini.CloseNode();
  });
}

bool TBarSettings::Save(const std::function<void(TXMLIniFile&)>& Write) const {
  try {
    TXMLIniFile Ini(FFileName);
    Write(Ini);
    Ini.UpdateFile();
    return true;
  } catch (const TMalformedDocumentError&) {
    // Damaged: a fresh file takes its place below, once its bytes are safe.
  } catch (const TSettingsError&) {
    return false;  // held, unreadable or not writable: the user's file stays as it is
  }
  try {
    KeepDamagedFile();
    TXMLIniFile Fresh = TXMLIniFile::CreateEmpty(FFileName);
    Write(Fresh);
    Fresh.UpdateFile();
    return true;
  } catch (const TSettingsError&) {
    return false;
  }
}

void TBarSettings::KeepDamagedFile() const {
  const std::string Bytes = XMLIniFiles::ReadWholeFile(FFileName);
  XMLIniFiles::ReplaceFileAtomically(BackupFileName(), [&](const XMLIniFiles::TByteSink& Sink) { Sink(Bytes); });
}
