/*
 * Decides what the start-at-sign-in entry does. If the Startup shortcut already points at this
 * executable, the shortcut is deleted. Otherwise the shortcut is created, unless the executable
 * lies in the temporary folder, in which case only a box is shown. LiesInFolder compares every
 * form of the path against every form of the folder, because the long, short and given spellings
 * of one path may differ.
 */
#include "system/StartAtSignIn.h"

namespace {

bool IsSeparator(wchar_t C) { return C == L'\\' || C == L'/'; }

bool LiesIn(const std::wstring& Path, const std::wstring& Folder) {
  std::size_t Length = Folder.size();
  while (Length > 0 && IsSeparator(Folder[Length - 1])) --Length;
  // Trailing separators on the folder are ignored. For folder "C:\Temp\" the length is 7, so
  // "C:\Temp\a.exe" matches because index 7 is a separator and the first 7 characters match, while
  // "C:\Temporary\x" fails at index 7. An empty folder matches nothing.
  return Length > 0 && Path.size() > Length + 1 && IsSeparator(Path[Length]) &&
         CompareStringOrdinal(Path.c_str(), static_cast<int>(Length), Folder.c_str(), static_cast<int>(Length), TRUE) ==
             CSTR_EQUAL;
}

// A form of the path from GetLongPathNameW or GetShortPathNameW; empty when it has none.
std::wstring PathForm(DWORD(WINAPI* Convert)(const wchar_t*, wchar_t*, DWORD), const std::wstring& Path) {
  wchar_t Form[MAX_PATH] = {};
  const DWORD Length = Convert(Path.c_str(), Form, MAX_PATH);
  // A result of MAX_PATH or more is the buffer size the call would need, so it is treated like a
  // failure (0) and gives an empty string.
  return Length > 0 && Length < MAX_PATH ? std::wstring(Form, Length) : std::wstring();
}

std::wstring SystemErrorText(HRESULT Error) {
  // A Win32 error wrapped in an HRESULT is unwrapped, so FormatMessageW looks up its own code. Any
  // other HRESULT is passed whole.
  const DWORD Code = HRESULT_FACILITY(Error) == FACILITY_WIN32 ? HRESULT_CODE(Error) : static_cast<DWORD>(Error);
  wchar_t Text[512] = {};
  DWORD Length =
      FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, Code, 0, Text, 512, nullptr);
  while (Length > 0 && (Text[Length - 1] == L'\n' || Text[Length - 1] == L'\r' || Text[Length - 1] == L' ')) --Length;
  return std::wstring(Text, Length);
}

}  // namespace

void TSystemMessageBoxes::Show(HWND Owner, const std::wstring& Text) {
  MessageBoxW(Owner, Text.c_str(), FTitle.c_str(), MB_OK | MB_ICONWARNING);
}

bool LiesInFolder(const std::vector<std::wstring>& PathForms, const std::vector<std::wstring>& FolderForms) {
  for (const std::wstring& Path : PathForms)
    for (const std::wstring& Folder : FolderForms)
      if (LiesIn(Path, Folder)) return true;
  return false;
}

std::vector<std::wstring> PathForms(const std::wstring& Path) {
  // A form the system cannot tell stays empty, and lies in no folder.
  return {Path, PathForm(GetLongPathNameW, Path), PathForm(GetShortPathNameW, Path)};
}

std::vector<std::wstring> TemporaryFolderForms() {
  wchar_t Folder[MAX_PATH + 1] = {};
  const DWORD Length = GetTempPathW(MAX_PATH + 1, Folder);
  // A failed call, or a folder too long for the buffer, gives no forms, so no path counts as
  // temporary.
  if (Length == 0 || Length > MAX_PATH) return {};
  return PathForms(Folder);
}

std::wstring ShortcutFailedText(const std::wstring& Sentence, HRESULT Error) {
  return Sentence + L"\n\n" + SystemErrorText(Error);
}

void ToggleStartAtSignIn(HWND Owner, const TStartupShortcut& Shortcut, const std::wstring& Exe,
                         const std::vector<std::wstring>& TemporaryFolders, TMessageBoxes& Boxes,
                         const TSignInTexts& Texts) {
  HRESULT Result = S_OK;
  // The existing shortcut is checked first, so it can be removed even when the executable runs
  // from the temporary folder.
  if (Shortcut.PointsAt(Exe)) {
    Result = Shortcut.Delete();
  } else if (LiesInFolder(PathForms(Exe), TemporaryFolders)) {
    Boxes.Show(Owner, Texts.TemporaryFolder);
    return;
  } else {
    Result = Shortcut.Create(Exe);
  }
  // A failed delete and a failed create both show the sentence followed by the system's text.
  if (FAILED(Result)) Boxes.Show(Owner, ShortcutFailedText(Texts.ShortcutFailed, Result));
}
