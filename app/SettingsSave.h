// Saving into the settings file, also when the file on disk cannot be read.
#pragma once

#include "settings/XMLIniFiles.h"

#include <functional>
#include <string>

// Runs Write on the store opened on FileName; when the file cannot be read or changed, on a
// fresh document that replaces it. Write saves. False when neither could be saved.
bool SaveSettings(const std::wstring& FileName, const std::function<void(TXMLIniFile&)>& Write);
