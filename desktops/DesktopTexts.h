// How the desktops are named on the screen, and the system's own title of Task View.
#pragma once

namespace DesktopTexts {

// %1 is a desktop's place from 1, %2 the count, %3 its name.
inline constexpr wchar_t UnnamedDesktop[] = L"Desktop %1";
inline constexpr wchar_t NamedDesktop[] = L"Desktop %1: %2";
inline constexpr wchar_t DesktopOfCount[] = L"Desktop %1 of %2";
inline constexpr wchar_t NamedDesktopOfCount[] = L"Desktop %1 of %2: %3";
// An entry of "Go to desktop", %1 the place and %2 the name: the place is the accelerator of the
// first nine; later ones have none.
inline constexpr wchar_t DesktopEntry[] = L"&%1 %2";
inline constexpr wchar_t LaterDesktopEntry[] = L"%1 %2";
// The title of the system's Task View screen on a Japanese system.
inline constexpr wchar_t TaskViewTitle[] = L"\u30BF\u30B9\u30AF \u30D3\u30E5\u30FC";

}  // namespace DesktopTexts
