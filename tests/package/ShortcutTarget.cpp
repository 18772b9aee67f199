/*
 * Reads a .lnk file by loading it into the shell's link object through IPersistFile and returning
 * the stored target path. Any failing step gives nothing.
 */
#include "tests/package/ShortcutTarget.h"

#include "common/WinHandle.h"

#include <shlobj.h>

namespace PackageTests {

std::optional<std::wstring> ReadShortcutTarget(const std::wstring& LinkPath) {
  Win::ComInit Com;
  Win::com_ptr<IShellLinkW> Link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(Link.Put()))))
    return std::nullopt;
  Win::com_ptr<IPersistFile> File;
  if (FAILED(Link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(File.Put())))) return std::nullopt;
  if (FAILED(File->Load(LinkPath.c_str(), STGM_READ))) return std::nullopt;
  wchar_t Target[MAX_PATH] = {};
  // SLGP_RAWPATH returns the path as stored, without expanding environment variables; S_FALSE,
  // meaning no path, also counts as failure.
  if (Link->GetPath(Target, MAX_PATH, nullptr, SLGP_RAWPATH) != S_OK) return std::nullopt;
  return std::wstring(Target);
}

}  // namespace PackageTests
