// The About box: what the program is, its version and licence, and where its settings are.
#pragma once

#include <windows.h>

#include <string>

// The box's text; Version may be empty when the program carries no version resource.
std::wstring AboutText(const std::wstring& Version, const std::wstring& SettingsFile);
// Shows the box owned by Owner and returns when the user closes it.
void ShowAboutBox(HWND Owner, const std::wstring& SettingsFile);
