/*
 * Builds the About box's text from the program's title, the version read from the running module,
 * fixed texts and the settings file's path, then shows it in an information message box.
 */
#include "app/AboutBox.h"

#include "app/Texts.h"
#include "system/VersionInfo.h"

std::wstring AboutText(const std::wstring& Version, const std::wstring& SettingsFile) {
  std::wstring Name = MorvaneTexts::Title;
  // An empty version leaves the title bare, with no trailing space.
  if (!Version.empty()) Name += L" " + Version;
  return Name + L"\n\n" + MorvaneTexts::AboutPurpose.Text() + L"\n\n" + MorvaneTexts::AboutLicence + L"\n\n" +
         MorvaneTexts::AboutSettingsFile.Text() + L"\n" + SettingsFile;
}

void ShowAboutBox(HWND Owner, const std::wstring& SettingsFile) {
  const std::wstring Text = AboutText(ModuleVersion(GetModuleHandleW(nullptr)), SettingsFile);
  MessageBoxW(Owner, Text.c_str(), MorvaneTexts::AboutTitle, MB_OK | MB_ICONINFORMATION);
}
