// The numbers of the texts in the string tables of resources/texts/, one table per language.
// The resource compiler reads this file too, so the numbers are macros. A table holds its texts
// in blocks of sixteen consecutive numbers, so new texts take the next free numbers.
#pragma once

// The buttons' names and shortcuts, which make their tooltips, and what assistive technology
// reads of them.
#define IDS_PREVIOUS_DESKTOP_NAME 1
#define IDS_NEXT_DESKTOP_NAME 2
#define IDS_TASK_VIEW_NAME 3
#define IDS_PREVIOUS_DESKTOP_SHORTCUT 4
#define IDS_NEXT_DESKTOP_SHORTCUT 5
#define IDS_TASK_VIEW_SHORTCUT 6
#define IDS_BUTTON_ACTION 7
// The menu.
#define IDS_MOUSE_WHEEL_ITEM 8
#define IDS_HIDE_OVER_FULL_SCREEN_ITEM 9
#define IDS_SHOW_DESKTOP_NUMBER_ITEM 10
#define IDS_WRAP_AROUND_ITEM 11
#define IDS_DESKTOP_KEYS_ITEM 12
#define IDS_BACK_TO_DESKTOP_ITEM 13
#define IDS_DESKTOP_BUTTONS_ITEM 14
#define IDS_COMPACT_ALPHA_ITEM 15
#define IDS_ALPHA_NONE_ITEM 16
#define IDS_ALPHA_LIGHT_ITEM 17
#define IDS_ALPHA_HALF_ITEM 18
#define IDS_ALPHA_STRONG_ITEM 19
#define IDS_TRAY_NUMBER_ITEM 20
#define IDS_SHOW_BAR_ITEM 21
#define IDS_GO_TO_DESKTOP_ITEM 22
#define IDS_NEW_DESKTOP_ITEM 23
#define IDS_CLOSE_DESKTOP_ITEM 24
#define IDS_START_AT_SIGN_IN_ITEM 25
#define IDS_ABOUT_ITEM 26
#define IDS_CLOSE_ITEM 27
// The keys of Ctrl+Win+Alt+number that another program holds.
#define IDS_TAKEN_KEYS_MESSAGE 28
#define IDS_TAKEN_KEYS_BEFORE 29
#define IDS_ONE_TAKEN_KEY_AFTER 30
#define IDS_TAKEN_KEYS_AFTER 31
#define IDS_KEYPAD_DIGIT_PREFIX 32
#define IDS_BACKSPACE_NAME 33
#define IDS_KEY_LIST_SEPARATOR 34
#define IDS_KEY_LIST_LAST_SEPARATOR 35
// The sign-in shortcut and its boxes, the About box.
#define IDS_SHORTCUT_DESCRIPTION 36
#define IDS_SHORTCUT_FAILED_TEXT 37
#define IDS_TEMPORARY_FOLDER_TEXT 38
#define IDS_ABOUT_TITLE 39
#define IDS_ABOUT_PURPOSE 40
#define IDS_ABOUT_SETTINGS_FILE 41
// How the desktops are named on the screen.
#define IDS_UNNAMED_DESKTOP 42
#define IDS_NAMED_DESKTOP 43
#define IDS_DESKTOP_OF_COUNT 44
#define IDS_NAMED_DESKTOP_OF_COUNT 45
// The keys' modifiers: the choice of the set, the sets' entries and the modifiers' names where a
// language's keyboards print them otherwise.
#define IDS_DESKTOP_KEY_MODIFIERS_ITEM 46
#define IDS_CTRL_WIN_ALT_ITEM 47
#define IDS_WIN_ALT_SHIFT_ITEM 48
#define IDS_CTRL_NAME 49
#define IDS_SHIFT_NAME 50
// A bar on each monitor.
#define IDS_BAR_ON_EVERY_MONITOR_ITEM 51
