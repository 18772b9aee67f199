// The caption of a window drawn dark or light by the compositor, as Windows draws its own apps'
// captions in dark mode.
#pragma once

#include "system/DwmAttribute.h"

#include <windows.h>

// DWMWA_USE_IMMERSIVE_DARK_MODE, 20 from Windows 10 20H1 on and 19 on the builds before it; false
// where neither is known (Windows before 10 1809) or dwmapi cannot be loaded.
bool SetDarkCaption(HWND Wnd, bool Dark, const TDwmLibrary& Library = SystemDwmLibrary()) noexcept;
