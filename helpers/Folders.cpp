// Special folders and the maker's data folders.
#include "helpers/Ovix.h"

#include "common/WinHandle.h"

#include <shlobj.h>

#include <array>
#include <cstdint>

namespace Ovix {

std::wstring CommonDataPath;
std::wstring UserDataPath;

namespace {

constexpr std::array<std::int32_t, 6> SpecialFolderIds = {
    CSIDL_PERSONAL, CSIDL_APPDATA, CSIDL_LOCAL_APPDATA, CSIDL_COMMON_APPDATA, CSIDL_MYPICTURES, CSIDL_COMMON_DOCUMENTS,
};

const wchar_t MakerFolder[] = L"\\Ovix Project";

bool IsExistingDirectory(const std::wstring& Path) noexcept {
  const DWORD Attributes = GetFileAttributesW(Path.c_str());
  if (Attributes == INVALID_FILE_ATTRIBUTES || !(Attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  if (!(Attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
  // The attributes above are the link's own: only opening it reaches the folder it points to,
  // and a link whose target has gone cannot be opened.
  const Win::FileHandle Target(CreateFileW(Path.c_str(), FILE_READ_ATTRIBUTES,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION Info{};
  return Target && GetFileInformationByHandle(Target.Get(), &Info) &&
         (Info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// One level only: a missing parent shows later, in the caller's final test.
void CreateMissingDirectory(const std::wstring& Path) noexcept {
  if (!IsExistingDirectory(Path)) CreateDirectoryW(Path.c_str(), nullptr);
}

}  // namespace

std::wstring GetSpecialFolderPath(TSpecialFolder Kind) noexcept {
  if (Kind >= SpecialFolderIds.size()) return {};
  wchar_t Buffer[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, SpecialFolderIds[Kind], nullptr, SHGFP_TYPE_CURRENT, Buffer))) return {};
  try {
    return std::wstring(Buffer);  // up to the first null
  } catch (...) {
    return {};
  }
}

bool ForceDataFolder(const std::wstring& Name, bool AllUsers) noexcept {
  try {
    std::wstring& Stored = AllUsers ? CommonDataPath : UserDataPath;
    std::wstring Path = GetSpecialFolderPath(AllUsers ? sfCommonAppData : sfAppData);
    // Without the shell's folder the path would fall back to the drive's root: make nothing there.
    if (Path.empty()) {
      Stored.clear();
      return false;
    }
    Path += MakerFolder;
    CreateMissingDirectory(Path);
    Path += L"\\" + Name;
    CreateMissingDirectory(Path);
    Path += L"\\";
    Stored = Path;
    return IsExistingDirectory(Path);
  } catch (...) {
    return false;
  }
}

}  // namespace Ovix
