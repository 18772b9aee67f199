/*
 * Reads, writes and removes a shell shortcut (.lnk) through the shell's IShellLinkW and
 * IPersistFile objects. TShellLink holds COM initialisation together with both interfaces, and its
 * Open must succeed before Link or File is touched. InStartupFolder builds the link path from the
 * user's Startup folder and leaves it empty when that folder cannot be found. PointsAt, Create and
 * Delete each test for that empty path before doing anything else. RunningExePath gives the
 * program's own path, doubling its buffer until the name fits.
 */
#include "system/StartupShortcut.h"

#include "common/WinHandle.h"

#include <shlobj.h>

#include <utility>

namespace {

// A shell link object; COM stays initialised while it is used, and is declared first so it goes last.
struct TShellLink {
  Win::ComInit Com;
  Win::com_ptr<IShellLinkW> Link;
  Win::com_ptr<IPersistFile> File;

  // Creates the link object and then asks it for IPersistFile, returning the first failure; File
  // is set only when Link already is.
  HRESULT Open() {
    const HRESULT Result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                            reinterpret_cast<void**>(Link.Put()));
    return FAILED(Result) ? Result : Link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(File.Put()));
  }
};

// Cuts at the last backslash or slash, so "C:\Apps\bar.exe" gives "C:\Apps"; a path with no
// separator gives an empty folder.
std::wstring FolderOf(const std::wstring& Path) {
  const std::size_t Slash = Path.find_last_of(L"\\/");
  return Slash == std::wstring::npos ? std::wstring() : Path.substr(0, Slash);
}

}  // namespace

TStartupShortcut::TStartupShortcut(std::wstring LinkPath, std::wstring Description)
    : FLinkPath(std::move(LinkPath)), FDescription(std::move(Description)) {}

TStartupShortcut TStartupShortcut::InStartupFolder(const std::wstring& FileName, std::wstring Description) {
  wchar_t Folder[MAX_PATH] = {};
  // Any result but S_OK, S_FALSE included, leaves the path empty, so the other methods fail early
  // or report no shortcut.
  if (SHGetFolderPathW(nullptr, CSIDL_STARTUP, nullptr, SHGFP_TYPE_CURRENT, Folder) != S_OK)
    return TStartupShortcut(L"", std::move(Description));
  return TStartupShortcut(std::wstring(Folder) + L"\\" + FileName, std::move(Description));
}

bool TStartupShortcut::PointsAt(const std::wstring& Target) const {
  // A missing file answers false before COM is started at all.
  if (FLinkPath.empty() || GetFileAttributesW(FLinkPath.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  TShellLink Shortcut;
  if (FAILED(Shortcut.Open()) || FAILED(Shortcut.File->Load(FLinkPath.c_str(), STGM_READ))) return false;
  wchar_t Path[MAX_PATH] = {};
  // GetPath answers S_FALSE for a link with no path; only S_OK counts, so such a link does not
  // point at Target.
  if (Shortcut.Link->GetPath(Path, MAX_PATH, nullptr, 0) != S_OK) return false;
  // Ordinal comparison with case ignored (TRUE); each length of -1 means the string runs to its
  // terminator.
  return CompareStringOrdinal(Path, -1, Target.c_str(), -1, TRUE) == CSTR_EQUAL;
}

HRESULT TStartupShortcut::Create(const std::wstring& Target) const {
  if (FLinkPath.empty()) return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
  TShellLink Shortcut;
  HRESULT Result = Shortcut.Open();
  if (SUCCEEDED(Result)) Result = Shortcut.Link->SetPath(Target.c_str());
  if (SUCCEEDED(Result)) Result = Shortcut.Link->SetWorkingDirectory(FolderOf(Target).c_str());
  if (SUCCEEDED(Result)) Result = Shortcut.Link->SetDescription(FDescription.c_str());
  // Saving over an existing file at FLinkPath is what replaces a shortcut that starts something
  // else.
  if (SUCCEEDED(Result)) Result = Shortcut.File->Save(FLinkPath.c_str(), TRUE);
  // Other success codes, such as S_FALSE, are reported as S_OK.
  return SUCCEEDED(Result) ? S_OK : Result;
}

HRESULT TStartupShortcut::Delete() const {
  if (FLinkPath.empty()) return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
  if (DeleteFileW(FLinkPath.c_str())) return S_OK;
  const DWORD Error = GetLastError();
  // A shortcut that is already gone counts as deleted, so Delete can be repeated.
  return Error == ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(Error);
}

std::wstring RunningExePath() {
  std::wstring Path(MAX_PATH, L'\0');
  for (;;) {
    // When the buffer is too small the name is cut and Length equals the buffer size.
    const DWORD Length = GetModuleFileNameW(nullptr, Path.data(), static_cast<DWORD>(Path.size()));
    if (Length == 0) return {};
    // Only a length below the buffer size proves nothing was cut: with 260 slots, 259 characters
    // fit, while 260 means cut and the buffer grows to 520.
    if (Length < Path.size()) {
      Path.resize(Length);
      return Path;
    }
    Path.resize(Path.size() * 2);
  }
}
