// Special folders and the maker's data folders.
#include "helpers/Ovix.h"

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
  // GetFileAttributesW follows links, so a link to a folder counts as a folder.
  const DWORD Attributes = GetFileAttributesW(Path.c_str());
  return Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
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
