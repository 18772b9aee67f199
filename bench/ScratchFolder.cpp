/*
 * Makes a folder named after the process id under the user's temporary folder; the destructor
 * deletes the files directly inside it, then the folder.
 */
#include "bench/ScratchFolder.h"

#include "common/WinHandle.h"

#include <stdexcept>

namespace Bench {

TScratchFolder::TScratchFolder() {
  wchar_t Temp[MAX_PATH + 1];
  const DWORD Length = GetTempPathW(MAX_PATH + 1, Temp);
  // GetTempPathW returns the needed size when the buffer is too small, so a length above MAX_PATH
  // means nothing was written.
  if (Length == 0 || Length > MAX_PATH) throw std::runtime_error("no temporary folder");
  FPath = std::wstring(Temp, Length) + L"MorvaneBench-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
  if (!CreateDirectoryW(FPath.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
    throw std::runtime_error("cannot create the scratch folder");
}

TScratchFolder::~TScratchFolder() {
  WIN32_FIND_DATAW Found;
  {
    // The scope closes the search handle before the folder is removed.
    Win::FindHandle Search(FindFirstFileW((FPath + L"*").c_str(), &Found));
    if (Search) do {
        if (!(Found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW((FPath + Found.cFileName).c_str());
      } while (FindNextFileW(Search.Get(), &Found));
  }
  RemoveDirectoryW(FPath.c_str());
}

}  // namespace Bench
