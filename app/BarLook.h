// Which look the bar takes: the user's own colours while high contrast is on, Windows' dark
// face for dark apps, or the button face as on every Windows set to light apps. Decided from
// what the system tells of the user's choice, at the start and whenever the system says it
// changed.
#pragma once

#include "app/Texts.h"
#include "ui/Colors.h"

#include <windows.h>

enum TBarLook { blLight, blDark, blHighContrast };

struct TLookFacts {
  bool HighContrast = false;  // SPI_GETHIGHCONTRAST has HCF_HIGHCONTRASTON
  // The app mode as the registry holds it: the value's type (REG_NONE where it is absent or
  // cannot be read in four bytes) and its data.
  DWORD AppModeType = REG_NONE;
  DWORD AppMode = 0;
  // The taskbar's mode beside it, read the same way.
  DWORD SystemModeType = REG_NONE;
  DWORD SystemMode = 0;
};

// High contrast wins; otherwise dark only for a DWORD of 0.
TBarLook DecideLook(const TLookFacts& Facts) noexcept;
// What the system tells now, with the app mode from this key under HKEY_CURRENT_USER.
TLookFacts ReadLookFacts(const wchar_t* PersonalizeKey) noexcept;
TLookFacts ReadSystemLookFacts() noexcept;
// The colour of the number in the notification area: the theme's window text while high
// contrast is on; else black on a light taskbar (a DWORD other than 0) and white on a dark one,
// which Windows 10 had before it had the value.
Ui::TColor DecideTrayInk(const TLookFacts& Facts) noexcept;
// Where the bar asks; a test or a screenshot can stand in for the system.
using TLookReader = TLookFacts (*)();

// The dark face and its text are Windows' own for dark apps; the light and the high-contrast looks take the
// system's colours at each paint.
inline constexpr COLORREF DarkFace = RGB(32, 32, 32);
inline constexpr COLORREF DarkText = RGB(255, 255, 255);
Ui::TFormColors LookColors(TBarLook Look) noexcept;
