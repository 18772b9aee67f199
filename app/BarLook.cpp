/*
 * Turns what Windows reports into the bar's look, its colours and the ink of the tray number. The
 * reported facts are high contrast and the two light-theme registry values for apps and the
 * taskbar. ReadLookFacts gathers those facts in one pass. DecideLook, DecideTrayInk and LookColors
 * only decide from facts they are given, so a TLookReader can supply other facts.
 */
#include "app/BarLook.h"

TBarLook DecideLook(const TLookFacts& Facts) noexcept {
  if (Facts.HighContrast) return blHighContrast;
  // A missing value, or one of another type, keeps the light look.
  return Facts.AppModeType == REG_DWORD && Facts.AppMode == 0 ? blDark : blLight;
}

TLookFacts ReadLookFacts(const wchar_t* PersonalizeKey) noexcept {
  TLookFacts Facts;
  HIGHCONTRASTW Contrast{};
  Contrast.cbSize = sizeof(Contrast);
  // A failed query counts as high contrast off.
  Facts.HighContrast = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(Contrast), &Contrast, 0) &&
                       (Contrast.dwFlags & HCF_HIGHCONTRASTON);
  // A longer value (a string, a QWORD) does not fit and counts as none, as does a shorter one.
  const auto Read = [PersonalizeKey](const wchar_t* Name, DWORD& ValueType, DWORD& Value) {
    DWORD Type = REG_NONE, Data = 0, Size = sizeof(Data);
    if (RegGetValueW(HKEY_CURRENT_USER, PersonalizeKey, Name, RRF_RT_ANY, &Type, &Data, &Size) == ERROR_SUCCESS &&
        Size == sizeof(Data)) {
      ValueType = Type;
      Value = Data;
    }
  };
  Read(MorvaneTexts::AppsUseLightThemeValue, Facts.AppModeType, Facts.AppMode);
  Read(MorvaneTexts::SystemUsesLightThemeValue, Facts.SystemModeType, Facts.SystemMode);
  return Facts;
}

Ui::TColor DecideTrayInk(const TLookFacts& Facts) noexcept {
  if (Facts.HighContrast) return Ui::TColor::System(COLOR_WINDOWTEXT);
  // For example, SystemMode 1 read as a DWORD gives black, while REG_NONE or 0 gives white.
  return Ui::TColor::Fixed(Facts.SystemModeType == REG_DWORD && Facts.SystemMode != 0 ? RGB(0, 0, 0)
                                                                                      : RGB(255, 255, 255));
}

TLookFacts ReadSystemLookFacts() noexcept { return ReadLookFacts(MorvaneTexts::PersonalizeKey); }

Ui::TFormColors LookColors(TBarLook Look) noexcept {
  switch (Look) {
    case blDark:
      return {.Face = Ui::TColor::Fixed(DarkFace), .Text = Ui::TColor::Fixed(DarkText)};
    case blHighContrast:
      return {.Face = Ui::TColor::System(COLOR_BTNFACE), .Shape = Ui::TColor::System(COLOR_BTNTEXT)};
    default:
      // Light gets a default-constructed TFormColors. High contrast sets Face and Shape but leaves
      // Text at its default.
      return {};
  }
}
