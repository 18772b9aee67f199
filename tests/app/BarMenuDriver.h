// The bar's menus and options driven from outside, as a user does: a menu opened by a
// right-click or by keys, an entry chosen by its accelerator, the settings file prepared or read.
#pragma once

#include "BarProcess.h"

#include <optional>
#include <string>

namespace BarTest {

// The settings file of the running user, and its bytes before a start.
std::wstring SettingsFilePath();
void PrepareSettingsFile(const std::string& Bytes);
// A file with these values in "Options" and nothing else.
std::string OptionsFile(const std::string& Values);
// What the file holds now for an option; nothing when it has no such value.
std::optional<bool> StoredOption(const wchar_t* Key);
// What the file holds now for a choice; nothing when it has no such value or cannot be read.
std::optional<int> StoredChoice(const wchar_t* Key);
// The stored Left and Top; nothing when the file has no position.
std::optional<POINT> StoredPosition();

// The process's visible popup menu ("#32768"), or null when none shows within the time-out.
HWND WaitForMenu(DWORD ProcessId, DWORD TimeoutMs = 3000);
bool WaitForMenuGone(DWORD ProcessId, DWORD TimeoutMs = 3000);
// Presses and releases a key; with a modifier held around it when one is given.
void TapKey(BYTE VirtualKey, BYTE Modifier = 0);
// Right-clicks the bar at a client point, once it is in front, and waits for its menu.
bool OpenBarMenu(const TBar& Bar, int ClientX = 96, int ClientY = 20);
// Opens the bar's menu and chooses the entry with this accelerator, and returns once the bar has
// run it; true when the menu opened and went.
bool ChooseFromBarMenu(const TBar& Bar, BYTE Accelerator);

// Starts the stand-in for another program's big window ("popup X Y W H" or "maximised") and
// waits until it is in front; null when it did not come.
HWND StartCoverWindow(std::optional<TestSupport::TestProcess>& Process, const std::wstring& Title,
                      const std::wstring& Arguments);

// The shortcut that starts the bar at sign-in, and removing it so the prefix starts nothing.
std::wstring StartupShortcutPath();
void RemoveStartupShortcut();

}  // namespace BarTest
