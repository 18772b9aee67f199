// How the desktops are named on the screen, and the system's own title of Task View.
#pragma once

#include "resources/TextIds.h"
#include "ui/ResourceText.h"

namespace DesktopTexts {

// In the string tables: %1 is a desktop's place from 1, %2 the count, %3 its name.
inline constexpr Ui::TResourceText UnnamedDesktop{IDS_UNNAMED_DESKTOP};
inline constexpr Ui::TResourceText NamedDesktop{IDS_NAMED_DESKTOP};
inline constexpr Ui::TResourceText DesktopOfCount{IDS_DESKTOP_OF_COUNT};
inline constexpr Ui::TResourceText NamedDesktopOfCount{IDS_NAMED_DESKTOP_OF_COUNT};
// An entry of "Go to desktop", %1 the place and %2 the name: the place is the accelerator of the
// first nine; later ones have none. The same in every language, as numbered entries are.
inline constexpr wchar_t DesktopEntry[] = L"&%1 %2";
inline constexpr wchar_t LaterDesktopEntry[] = L"%1 %2";
// The title of the system's Task View screen on a Japanese system. It stays this one title in
// every language: Explorer names the screen in Windows' display language, not in the table the
// bar picks, and in every language the foreground moving away from the bar tells Task View too.
inline constexpr wchar_t TaskViewTitle[] = L"\u30BF\u30B9\u30AF \u30D3\u30E5\u30FC";

}  // namespace DesktopTexts
