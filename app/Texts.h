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
// The hidden window of what the program has once, whatever bars it shows.
inline constexpr wchar_t SessionClassName[] = L"TMorvaneSession";
// The position memory: this file in the data folder, the section and its two keys.
inline constexpr wchar_t SettingsFileName[] = L"Morvane.xml";
// A damaged settings file is kept under its own name with this added, before a fresh one
// replaces it.
inline constexpr wchar_t SettingsBackupSuffix[] = L".bak";
inline constexpr wchar_t WindowSection[] = L"/Window";
inline constexpr wchar_t LeftKey[] = L"Left";
inline constexpr wchar_t TopKey[] = L"Top";
// The system's name for a change of the regional formats.
inline constexpr wchar_t RegionalSettingsArea[] = L"intl";
// The system's name for a change of the app mode or the accent colour, and where under
// HKEY_CURRENT_USER the app mode is kept (0 for dark apps).
inline constexpr wchar_t ColorSetArea[] = L"ImmersiveColorSet";
inline constexpr wchar_t PersonalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
inline constexpr wchar_t AppsUseLightThemeValue[] = L"AppsUseLightTheme";
// Beside it, the mode of the taskbar and so of the notification area (0 for dark).
inline constexpr wchar_t SystemUsesLightThemeValue[] = L"SystemUsesLightTheme";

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
// The options, in the settings file beside the position.
inline constexpr wchar_t OptionsSection[] = L"/Options";
inline constexpr wchar_t MouseWheelKey[] = L"MouseWheel";
inline constexpr wchar_t HideOverFullScreenKey[] = L"HideOverFullScreen";
inline constexpr wchar_t ShowDesktopNumberKey[] = L"ShowDesktopNumber";
inline constexpr wchar_t WrapAroundKey[] = L"WrapAround";
inline constexpr wchar_t DesktopKeysKey[] = L"DesktopKeys";
inline constexpr wchar_t DesktopKeyModifiersKey[] = L"DesktopKeyModifiers";
inline constexpr wchar_t DesktopButtonsKey[] = L"DesktopButtons";
inline constexpr wchar_t CompactAlphaKey[] = L"CompactAlpha";
inline constexpr wchar_t TrayNumberKey[] = L"TrayNumber";
inline constexpr wchar_t ShowBarKey[] = L"ShowBar";
inline constexpr wchar_t BarOnEveryMonitorKey[] = L"BarOnEveryMonitor";
// The place of each other monitor's bar, in a section of its own under this one named by the
// monitor's key.
inline constexpr wchar_t MonitorsSection[] = L"/Monitors/";
// The bar's menu, also in its system menu above Close.
inline constexpr wchar_t MouseWheelItem[] = L"Switch desktops with the mouse &wheel";
inline constexpr wchar_t HideOverFullScreenItem[] = L"&Hide while a full-screen program is in front";
inline constexpr wchar_t ShowDesktopNumberItem[] = L"Show the desktop &number";
inline constexpr wchar_t WrapAroundItem[] = L"Go &round from the last desktop to the first";
// The entry with the keys' first set; with another set, its name stands between the two parts.
inline constexpr wchar_t DesktopKeysItem[] = L"Go to a desktop with Ctrl+Win+Alt+nu&mber";
inline constexpr wchar_t DesktopKeysItemBefore[] = L"Go to a desktop with ";
inline constexpr wchar_t DesktopKeysItemAfter[] = L"+nu&mber";
// The choice of the keys' modifiers, and a set's name: its keys in this order, joined by "+".
inline constexpr wchar_t DesktopKeyModifiersItem[] = L"Keys &pressed with the number";
inline constexpr wchar_t CtrlWinAltItem[] = L"&Ctrl+Win+Alt";
inline constexpr wchar_t WinAltShiftItem[] = L"&Win+Alt+Shift";
inline constexpr wchar_t CtrlName[] = L"Ctrl";
inline constexpr wchar_t WinName[] = L"Win";
inline constexpr wchar_t AltName[] = L"Alt";
inline constexpr wchar_t ShiftName[] = L"Shift";
inline constexpr wchar_t ModifierSeparator[] = L"+";
// %1 is the last desktop's place from 1, %2 its name as "Go to desktop" shows it.
inline constexpr wchar_t BackToDesktopItem[] = L"&Back to desktop %1: %2";
// The keys of the set's number keys that another program holds, named after the entry's text
// ("... (2 and 5 are used by another program)") or the message's, which has the set's name
// between its parts.
inline constexpr wchar_t TakenKeysMessageBefore[] = L"Morvane goes to a desktop with the other keys of ";
inline constexpr wchar_t TakenKeysMessageAfter[] = L"+number";
inline constexpr wchar_t TakenKeysBefore[] = L" (";
inline constexpr wchar_t OneTakenKeyAfter[] = L" is used by another program)";
inline constexpr wchar_t TakenKeysAfter[] = L" are used by another program)";
// The keys' names there: a digit of the top row is its digit, one of the keypad has this before;
// a list reads "2", "2 and 5", "2, Num 5 and Backspace".
inline constexpr wchar_t KeypadDigitPrefix[] = L"Num ";
inline constexpr wchar_t BackspaceName[] = L"Backspace";
inline constexpr wchar_t KeyListSeparator[] = L", ";
inline constexpr wchar_t KeyListLastSeparator[] = L" and ";
inline constexpr wchar_t DesktopButtonsItem[] = L"Show a button for each des&ktop";
inline constexpr wchar_t CompactAlphaItem[] = L"&Transparency while another program is active";
inline constexpr wchar_t AlphaNoneItem[] = L"&None";
inline constexpr wchar_t AlphaLightItem[] = L"&Light";
inline constexpr wchar_t AlphaHalfItem[] = L"&Half";
inline constexpr wchar_t AlphaStrongItem[] = L"&Strong";
inline constexpr wchar_t TrayNumberItem[] = L"Show the desktop number in the noti&fication area";
inline constexpr wchar_t ShowBarItem[] = L"Show the f&loating bar";
inline constexpr wchar_t BarOnEveryMonitorItem[] = L"Show a bar on every mon&itor";
inline constexpr wchar_t GoToDesktopItem[] = L"&Go to desktop";
inline constexpr wchar_t NewDesktopItem[] = L"N&ew desktop";
inline constexpr wchar_t CloseDesktopItem[] = L"Close this &desktop";
inline constexpr wchar_t StartAtSignInItem[] = L"&Start Morvane when I sign in";
inline constexpr wchar_t AboutItem[] = L"&About Morvane";
inline constexpr wchar_t CloseItem[] = L"&Close";
// The shortcut in the user's Startup folder; the installer makes the same one.
inline constexpr wchar_t StartupShortcutName[] = L"Morvane.lnk";
inline constexpr wchar_t ShortcutDescription[] = L"Move between virtual desktops with the mouse";
// The boxes of the sign-in entry, when the shortcut cannot be changed (the system's text of the
// error follows) and when the copy runs from a folder that the system empties.
inline constexpr wchar_t ShortcutFailedText[] = L"Morvane could not change its shortcut in your Startup folder.";
inline constexpr wchar_t TemporaryFolderText[] =
    L"Morvane is running from a temporary folder. Unpack it into a folder of its own first, then choose this "
    L"again.";
// The About box.
inline constexpr wchar_t AboutTitle[] = L"About Morvane";
inline constexpr wchar_t AboutPurpose[] =
    L"A small bar whose buttons move to the previous or the next virtual desktop and open Task View.";
inline constexpr wchar_t AboutLicence[] = L"Copyright (c) 2026 The Morvane developers. MIT License.";
inline constexpr wchar_t AboutSettingsFile[] = L"Settings file:";

}  // namespace MorvaneTexts
