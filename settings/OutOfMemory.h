// Memory that runs out while a whole document is created, loaded or saved ends that step, not
// the program: the store's callers get a TDocumentError, which never says that the file is
// damaged.
#pragma once

#include "settings/SettingsErrors.h"

#include <new>
#include <string>

namespace XMLIniFiles {

[[noreturn]] inline void RaiseOutOfMemory(const wchar_t* Action, const std::wstring& FileName) {
  throw TDocumentError(std::wstring(L"There is not enough memory to ") + Action + L" the settings file \"" + FileName +
                       L"\"");
}

// Runs Work and turns std::bad_alloc into that error.
template <typename TWork>
decltype(auto) ReportingOutOfMemory(const wchar_t* Action, const std::wstring& FileName, TWork&& Work) {
  try {
    return Work();
  } catch (const std::bad_alloc&) {
    RaiseOutOfMemory(Action, FileName);
  }
}

}  // namespace XMLIniFiles
