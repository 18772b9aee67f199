// The program's own fixed texts.
#pragma once

namespace MorvaneTexts {

// The application's title: the caption of the bar and the title of the error box.
inline constexpr wchar_t Title[] = L"Morvane";
// The data folder under "Ovix Project" in the roaming application data.
inline constexpr wchar_t DataFolderName[] = L"Morvane";
// The single-instance guard, in the logon session's namespace. The build hands this name to
// the installer, which waits for a running copy to let go of it.
inline constexpr wchar_t MutexName[] = L"Morvane/Ovix Project";
inline constexpr wchar_t FormClassName[] = L"Tmainform";
// The position memory: this file in the data folder, the section and its two keys.
inline constexpr wchar_t SettingsFileName[] = L"Morvane.xml";
inline constexpr wchar_t WindowSection[] = L"/Window";
inline constexpr wchar_t LeftKey[] = L"Left";
inline constexpr wchar_t TopKey[] = L"Top";
// The system's name for a change of the regional formats.
inline constexpr wchar_t RegionalSettingsArea[] = L"intl";
// The title of the system's Task View screen on a Japanese system.
inline constexpr wchar_t TaskViewTitle[] = L"\u30BF\u30B9\u30AF \u30D3\u30E5\u30FC";

// The buttons' tooltips, and what assistive technology reads of them.
inline constexpr wchar_t PreviousDesktopTip[] = L"Previous desktop (Win+Ctrl+Left)";
inline constexpr wchar_t NextDesktopTip[] = L"Next desktop (Win+Ctrl+Right)";
inline constexpr wchar_t TaskViewTip[] = L"Task View (Win+Tab)";
inline constexpr wchar_t PreviousDesktopName[] = L"Previous desktop";
inline constexpr wchar_t NextDesktopName[] = L"Next desktop";
inline constexpr wchar_t TaskViewName[] = L"Task View";
inline constexpr wchar_t PreviousDesktopShortcut[] = L"Win+Ctrl+Left";
inline constexpr wchar_t NextDesktopShortcut[] = L"Win+Ctrl+Right";
inline constexpr wchar_t TaskViewShortcut[] = L"Win+Tab";
inline constexpr wchar_t ButtonAction[] = L"Press";

}  // namespace MorvaneTexts
