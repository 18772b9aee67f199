// The program's own texts: its names for the system as constants, and the words a user reads
// from the string tables in resources/texts/, one table per language.
#pragma once

#include "app/ButtonTip.h"
#include "resources/TextIds.h"
#include "ui/ResourceText.h"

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
inline constexpr Ui::TResourceText PreviousDesktopName{IDS_PREVIOUS_DESKTOP_NAME};
inline constexpr Ui::TResourceText NextDesktopName{IDS_NEXT_DESKTOP_NAME};
inline constexpr Ui::TResourceText TaskViewName{IDS_TASK_VIEW_NAME};
inline constexpr Ui::TResourceText PreviousDesktopShortcut{IDS_PREVIOUS_DESKTOP_SHORTCUT};
inline constexpr Ui::TResourceText NextDesktopShortcut{IDS_NEXT_DESKTOP_SHORTCUT};
inline constexpr Ui::TResourceText TaskViewShortcut{IDS_TASK_VIEW_SHORTCUT};
inline constexpr Ui::TResourceText ButtonAction{IDS_BUTTON_ACTION};
inline constexpr TButtonTip PreviousDesktopTip{PreviousDesktopName, PreviousDesktopShortcut};
inline constexpr TButtonTip NextDesktopTip{NextDesktopName, NextDesktopShortcut};
inline constexpr TButtonTip TaskViewTip{TaskViewName, TaskViewShortcut};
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
inline constexpr Ui::TResourceText MouseWheelItem{IDS_MOUSE_WHEEL_ITEM};
inline constexpr Ui::TResourceText HideOverFullScreenItem{IDS_HIDE_OVER_FULL_SCREEN_ITEM};
inline constexpr Ui::TResourceText ShowDesktopNumberItem{IDS_SHOW_DESKTOP_NUMBER_ITEM};
inline constexpr Ui::TResourceText WrapAroundItem{IDS_WRAP_AROUND_ITEM};
// %1 is the name of the keys' set in use.
inline constexpr Ui::TResourceText DesktopKeysItem{IDS_DESKTOP_KEYS_ITEM};
// The choice of the keys' modifiers, and a set's name: its keys in this order, joined by "+".
inline constexpr Ui::TResourceText DesktopKeyModifiersItem{IDS_DESKTOP_KEY_MODIFIERS_ITEM};
inline constexpr Ui::TResourceText CtrlWinAltItem{IDS_CTRL_WIN_ALT_ITEM};
inline constexpr Ui::TResourceText WinAltShiftItem{IDS_WIN_ALT_SHIFT_ITEM};
inline constexpr Ui::TResourceText CtrlName{IDS_CTRL_NAME};
inline constexpr wchar_t WinName[] = L"Win";
inline constexpr wchar_t AltName[] = L"Alt";
inline constexpr Ui::TResourceText ShiftName{IDS_SHIFT_NAME};
inline constexpr wchar_t ModifierSeparator[] = L"+";
// %1 is the last desktop's place from 1, %2 its name as "Go to desktop" shows it.
inline constexpr Ui::TResourceText BackToDesktopItem{IDS_BACK_TO_DESKTOP_ITEM};
// The keys of the set's number keys that another program holds, named after the entry's text
// ("... (2 and 5 are used by another program)") or the message's, whose %1 is the set's name.
inline constexpr Ui::TResourceText TakenKeysMessage{IDS_TAKEN_KEYS_MESSAGE};
inline constexpr Ui::TResourceText TakenKeysBefore{IDS_TAKEN_KEYS_BEFORE};
inline constexpr Ui::TResourceText OneTakenKeyAfter{IDS_ONE_TAKEN_KEY_AFTER};
inline constexpr Ui::TResourceText TakenKeysAfter{IDS_TAKEN_KEYS_AFTER};
// The keys' names there: a digit of the top row is its digit, one of the keypad has this before;
// a list reads "2", "2 and 5", "2, Num 5 and Backspace".
inline constexpr Ui::TResourceText KeypadDigitPrefix{IDS_KEYPAD_DIGIT_PREFIX};
inline constexpr Ui::TResourceText BackspaceName{IDS_BACKSPACE_NAME};
inline constexpr Ui::TResourceText KeyListSeparator{IDS_KEY_LIST_SEPARATOR};
inline constexpr Ui::TResourceText KeyListLastSeparator{IDS_KEY_LIST_LAST_SEPARATOR};
inline constexpr Ui::TResourceText DesktopButtonsItem{IDS_DESKTOP_BUTTONS_ITEM};
inline constexpr Ui::TResourceText CompactAlphaItem{IDS_COMPACT_ALPHA_ITEM};
inline constexpr Ui::TResourceText AlphaNoneItem{IDS_ALPHA_NONE_ITEM};
inline constexpr Ui::TResourceText AlphaLightItem{IDS_ALPHA_LIGHT_ITEM};
inline constexpr Ui::TResourceText AlphaHalfItem{IDS_ALPHA_HALF_ITEM};
inline constexpr Ui::TResourceText AlphaStrongItem{IDS_ALPHA_STRONG_ITEM};
inline constexpr Ui::TResourceText TrayNumberItem{IDS_TRAY_NUMBER_ITEM};
inline constexpr Ui::TResourceText ShowBarItem{IDS_SHOW_BAR_ITEM};
inline constexpr Ui::TResourceText BarOnEveryMonitorItem{IDS_BAR_ON_EVERY_MONITOR_ITEM};
inline constexpr Ui::TResourceText GoToDesktopItem{IDS_GO_TO_DESKTOP_ITEM};
inline constexpr Ui::TResourceText NewDesktopItem{IDS_NEW_DESKTOP_ITEM};
inline constexpr Ui::TResourceText CloseDesktopItem{IDS_CLOSE_DESKTOP_ITEM};
inline constexpr Ui::TResourceText StartAtSignInItem{IDS_START_AT_SIGN_IN_ITEM};
inline constexpr Ui::TResourceText AboutItem{IDS_ABOUT_ITEM};
inline constexpr Ui::TResourceText CloseItem{IDS_CLOSE_ITEM};
// The shortcut in the user's Startup folder; the installer makes the same one.
inline constexpr wchar_t StartupShortcutName[] = L"Morvane.lnk";
inline constexpr Ui::TResourceText ShortcutDescription{IDS_SHORTCUT_DESCRIPTION};
// The boxes of the sign-in entry, when the shortcut cannot be changed (the system's text of the
// error follows) and when the copy runs from a folder that the system empties.
inline constexpr Ui::TResourceText ShortcutFailedText{IDS_SHORTCUT_FAILED_TEXT};
inline constexpr Ui::TResourceText TemporaryFolderText{IDS_TEMPORARY_FOLDER_TEXT};
// The About box.
inline constexpr Ui::TResourceText AboutTitle{IDS_ABOUT_TITLE};
inline constexpr Ui::TResourceText AboutPurpose{IDS_ABOUT_PURPOSE};
// The legal line stays as it stands in the version resource, in every language.
inline constexpr wchar_t AboutLicence[] = L"Copyright (c) 2026 The Morvane developers. MIT License.";
inline constexpr Ui::TResourceText AboutSettingsFile{IDS_ABOUT_SETTINGS_FILE};

}  // namespace MorvaneTexts
