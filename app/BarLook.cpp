#include "app/BarLook.h"

TBarLook DecideLook(const TLookFacts& Facts) noexcept {
  if (Facts.HighContrast) return blHighContrast;
  return Facts.AppModeType == REG_DWORD && Facts.AppMode == 0 ? blDark : blLight;
}

TLookFacts ReadLookFacts(const wchar_t* PersonalizeKey) noexcept {
  TLookFacts Facts;
  HIGHCONTRASTW Contrast{};
  Contrast.cbSize = sizeof(Contrast);
  Facts.HighContrast = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(Contrast), &Contrast, 0) &&
                       (Contrast.dwFlags & HCF_HIGHCONTRASTON);
  DWORD Type = REG_NONE, Data = 0, Size = sizeof(Data);
  // A longer value (a string, a QWORD) does not fit and counts as none, as does a shorter one.
  if (RegGetValueW(HKEY_CURRENT_USER, PersonalizeKey, MorvaneTexts::AppsUseLightThemeValue, RRF_RT_ANY, &Type, &Data,
                   &Size) == ERROR_SUCCESS &&
      Size == sizeof(Data)) {
    Facts.AppModeType = Type;
    Facts.AppMode = Data;
  }
  return Facts;
}

TLookFacts ReadSystemLookFacts() noexcept { return ReadLookFacts(MorvaneTexts::PersonalizeKey); }

Ui::TFormColors LookColors(TBarLook Look) noexcept {
  switch (Look) {
    case blDark:
      return {.Face = Ui::TColor::Fixed(DarkFace), .Text = Ui::TColor::Fixed(DarkText)};
    case blHighContrast:
      return {.Face = Ui::TColor::System(COLOR_BTNFACE), .Shape = Ui::TColor::System(COLOR_BTNTEXT)};
    default:
      return {};
  }
}
