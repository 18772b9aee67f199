// The bar's options, kept in the settings file beside its position.
#pragma once

#include <string>

struct TBarOptions {
  bool MouseWheel = false;         // the wheel over the bar switches desktops
  bool HideOverFullScreen = true;  // the bar steps aside while a full-screen program is in front
};

enum TBarOption { boMouseWheel, boHideOverFullScreen };

// The options stored in FileName; whatever is missing or unreadable, the file included, keeps
// its default. Reading never creates or changes the file.
TBarOptions ReadBarOptions(const std::wstring& FileName);

// Stores one option and saves the file at once; false when it could not be saved.
bool SaveBarOption(const std::wstring& FileName, TBarOption Option, bool Value);
