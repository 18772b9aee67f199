/*
 * Reads and writes .lnk files through the shell's link object. Each call builds a ShellLink, which
 * starts COM, creates the object and gets its IPersistFile. The call then loads or saves through
 * that file interface and reads or sets fields through IShellLinkW. ReadShortcutTarget is
 * ReadShortcut reduced to the target.
 */
#include "tests/support/ShortcutTarget.h"

#include "common/WinHandle.h"

#include <commctrl.h>
#include <shlobj.h>

namespace TestSupport {

namespace {

// The shell's link object and its file interface; COM is declared first, so it goes last.
struct ShellLink {
  Win::ComInit Com;
  Win::com_ptr<IShellLinkW> Link;
  Win::com_ptr<IPersistFile> File;
  // Both interfaces must be obtained; a failure of either fails the whole open, and the callers
  // then give up.
  bool Open() {
    return SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                      reinterpret_cast<void**>(Link.Put()))) &&
           SUCCEEDED(Link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(File.Put())));
  }
};

}  // namespace

std::optional<ShortcutFacts> ReadShortcut(const std::wstring& LinkPath) {
  ShellLink Shortcut;
  if (!Shortcut.Open() || FAILED(Shortcut.File->Load(LinkPath.c_str(), STGM_READ))) return std::nullopt;
  IShellLinkW* Link = Shortcut.Link.Get();
  wchar_t Target[MAX_PATH] = {};
  // GetPath returns S_FALSE for a link without a file path, so only S_OK is accepted and such a
  // link reads as nothing; SLGP_RAWPATH leaves environment variables in the target unexpanded.
  if (Link->GetPath(Target, MAX_PATH, nullptr, SLGP_RAWPATH) != S_OK) return std::nullopt;
  wchar_t Folder[MAX_PATH] = {};
  if (FAILED(Link->GetWorkingDirectory(Folder, MAX_PATH))) return std::nullopt;
  wchar_t Description[INFOTIPSIZE] = {};
  // A failure on any one field makes the whole read return nothing rather than partial facts.
  if (FAILED(Link->GetDescription(Description, INFOTIPSIZE))) return std::nullopt;
  return ShortcutFacts{Target, Folder, Description};
}

std::optional<std::wstring> ReadShortcutTarget(const std::wstring& LinkPath) {
  const auto Facts = ReadShortcut(LinkPath);
  if (!Facts) return std::nullopt;
  return Facts->Target;
}

bool WriteShortcut(const std::wstring& LinkPath, const std::wstring& Target) {
  ShellLink Shortcut;
  // Only the target is set before saving; TRUE makes the saved file the object's current file.
  return Shortcut.Open() && SUCCEEDED(Shortcut.Link->SetPath(Target.c_str())) &&
         SUCCEEDED(Shortcut.File->Save(LinkPath.c_str(), TRUE));
}

}  // namespace TestSupport
