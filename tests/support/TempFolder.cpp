/*
 * Makes a uniquely named folder under the system temp path for each TempFolder and removes it
 * recursively on destruction. It also offers helpers for whole-file reads and writes and for the
 * user's roaming data. RemoveTree does the removal for both, depth first, and reports success by
 * checking that nothing remains at the path afterwards.
 */
#include "tests/support/TempFolder.h"

#include "common/WinHandle.h"

#include <shlobj.h>

#include <atomic>

namespace TestSupport {

TempFolder::TempFolder() {
  // Shared by all instances in the process, so names differ within a run; the process id in the
  // name keeps separate runs apart.
  static std::atomic<unsigned> Counter{0};
  wchar_t Temp[MAX_PATH + 1] = {};
  // GetTempPathW ends its path with a backslash, so the name is appended directly.
  GetTempPathW(MAX_PATH + 1, Temp);
  std::wstring Base = Temp;
  for (;;) {
    FPath = Base + L"morvane-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(Counter++);
    if (CreateDirectoryW(FPath.c_str(), nullptr)) break;
    // Only a clash with an existing name moves on to the next number; any other failure ends the
    // loop.
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  FPath += L"\\";
}

// RemoveTree takes the path without the trailing backslash that FPath keeps.
TempFolder::~TempFolder() { RemoveTree(FPath.substr(0, FPath.size() - 1)); }

bool PathExists(const std::wstring& Path) { return GetFileAttributesW(Path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool IsDirectory(const std::wstring& Path) {
  const DWORD Attributes = GetFileAttributesW(Path.c_str());
  return Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool RemoveTree(const std::wstring& Path) {
  // A link goes, the folder it points to stays.
  const DWORD Attributes = GetFileAttributesW(Path.c_str());
  if (Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    if (Attributes & FILE_ATTRIBUTE_DIRECTORY)
      RemoveDirectoryW(Path.c_str());
    else
      DeleteFileW(Path.c_str());
    return !PathExists(Path);
  }
  if (!IsDirectory(Path)) {
    if (PathExists(Path)) {
      // A read-only file refuses DeleteFileW, so its attributes are cleared first.
      SetFileAttributesW(Path.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileW(Path.c_str());
    }
    return !PathExists(Path);
  }
  WIN32_FIND_DATAW Found;
  // The pattern lists every entry, including . and .., which are skipped below so the recursion
  // does not climb out of the tree.
  Win::FindHandle Find(FindFirstFileW((Path + L"\\*").c_str(), &Found));
  if (Find) {
    do {
      const std::wstring Name = Found.cFileName;
      // Children go first, as RemoveDirectoryW removes only an empty folder; a child that stays
      // shows up in the final check.
      if (Name != L"." && Name != L"..") RemoveTree(Path + L"\\" + Name);
    } while (FindNextFileW(Find.Get(), &Found));
  }
  // Ends the search so no handle into the folder is left open when it is removed.
  Find.Reset();
  RemoveDirectoryW(Path.c_str());
  return !PathExists(Path);
}

bool WriteFileBytes(const std::wstring& Path, const std::string& Bytes) {
  Win::FileHandle File(
      CreateFileW(Path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!File) return false;
  DWORD Written = 0;
  return WriteFile(File.Get(), Bytes.data(), static_cast<DWORD>(Bytes.size()), &Written, nullptr) &&
         Written == Bytes.size();
}

bool ReadFileBytes(const std::wstring& Path, std::string& Bytes) {
  Win::FileHandle File(CreateFileW(Path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!File) return false;
  LARGE_INTEGER Size{};
  if (!GetFileSizeEx(File.Get(), &Size)) return false;
  Bytes.resize(static_cast<size_t>(Size.QuadPart));
  DWORD Read = 0;
  // An empty file needs no read and counts as read.
  return Bytes.empty() ||
         (ReadFile(File.Get(), Bytes.data(), static_cast<DWORD>(Bytes.size()), &Read, nullptr) && Read == Bytes.size());
}

std::wstring RoamingAppDataPath() {
  wchar_t Path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, Path))) return L"";
  return Path;
}

bool ResetMakerDataFolder() {
  const std::wstring AppData = RoamingAppDataPath();
  // An empty AppData path would make the target relative, so it is refused before anything is
  // removed.
  return !AppData.empty() && RemoveTree(AppData + L"\\Ovix Project");
}

}  // namespace TestSupport
