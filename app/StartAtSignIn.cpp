/*
 * Turns starting at sign-in on or off through a shortcut in the Startup folder, and warns the user
 * in a message box when it cannot. ToggleStartAtSignIn deletes the shortcut when it already points
 * at the program. Otherwise it refuses when any form of the program's path lies under any form of
 * the temporary folder, and if not, creates the shortcut. A failed call shows the program's text
 * followed by the system's text for the error.
 */
#include "app/StartAtSignIn.h"

#include "app/Texts.h"

#include <cwchar>

namespace {

class TSystemMessageBoxes : public TMessageBoxes {
 public:
  void Show(HWND Owner, const std::wstring& Text) override {
    MessageBoxW(Owner, Text.c_str(), MorvaneTexts::Title, MB_OK | MB_ICONWARNING);
  }
};

bool IsSeparator(wchar_t C) { return C == L'\\' || C == L'/'; }

bool SameText(const wchar_t* A, int ALength, const wchar_t* B, int BLength) {
  return CompareStringOrdinal(A, ALength, B, BLength, TRUE) == CSTR_EQUAL;
}

// Trailing separators are dropped first, so "C:\Temp\" holds "c:\temp\a.exe" (case is ignored).
// "C:\Temporary\a.exe" does not match, as a separator must follow the folder's length.
bool LiesIn(const std::wstring& Path, std::wstring Folder) {
  while (!Folder.empty() && IsSeparator(Folder.back())) Folder.pop_back();
  if (Folder.empty() || Path.size() <= Folder.size() + 1 || !IsSeparator(Path[Folder.size()])) return false;
  return SameText(Path.c_str(), static_cast<int>(Folder.size()), Folder.c_str(), static_cast<int>(Folder.size()));
}

// GetLongPathNameW and GetShortPathNameW, which share their calling pattern.
template <typename Call>
std::wstring PathForm(Call Convert, const std::wstring& Path) {
  std::wstring Result(MAX_PATH, L'\0');
  DWORD Length = Convert(Path.c_str(), Result.data(), static_cast<DWORD>(Result.size()));
  // A buffer that is too small gets back the size it needs, so the second call gets one that size.
  if (Length >= Result.size()) {
    Result.resize(Length);
    Length = Convert(Path.c_str(), Result.data(), static_cast<DWORD>(Result.size()));
  }
  // Zero, or a size that still does not fit, gives an empty form, which PathForms leaves out.
  if (Length == 0 || Length >= Result.size()) return {};
  Result.resize(Length);
  return Result;
}

std::wstring SystemErrorText(HRESULT Error) {
  // A Win32 HRESULT goes back to its Win32 code, which FormatMessage knows; any other is passed as
  // it is.
  const DWORD Code = HRESULT_FACILITY(Error) == FACILITY_WIN32 ? HRESULT_CODE(Error) : static_cast<DWORD>(Error);
  wchar_t* Text = nullptr;
  const DWORD Length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, Code, 0, reinterpret_cast<wchar_t*>(&Text), 0, nullptr);
  std::wstring Result = Length ? std::wstring(Text, Length) : std::wstring();
  LocalFree(Text);
  // The system's texts end in a line break, which would come before nothing in the box.
  while (!Result.empty() && (Result.back() == L'\n' || Result.back() == L'\r' || Result.back() == L' '))
    Result.pop_back();
  if (Result.empty()) {
    wchar_t Number[32] = {};
    std::swprintf(Number, 32, L"Error 0x%08X.", static_cast<unsigned>(Error));
    Result = Number;
  }
  return Result;
}

}  // namespace

TMessageBoxes& SystemMessageBoxes() noexcept {
  static TSystemMessageBoxes Boxes;
  return Boxes;
}

bool LiesInFolder(const std::vector<std::wstring>& PathForms, const std::vector<std::wstring>& FolderForms) {
  for (const std::wstring& Path : PathForms)
    for (const std::wstring& Folder : FolderForms)
      if (LiesIn(Path, Folder)) return true;
  return false;
}

std::vector<std::wstring> PathForms(const std::wstring& Path) {
  std::vector<std::wstring> Forms{Path};
  for (std::wstring Form : {PathForm(GetLongPathNameW, Path), PathForm(GetShortPathNameW, Path)})
    if (!Form.empty()) Forms.push_back(std::move(Form));
  return Forms;
}

std::vector<std::wstring> TemporaryFolderForms() {
  wchar_t Folder[MAX_PATH + 1] = {};
  const DWORD Length = GetTempPathW(MAX_PATH + 1, Folder);
  // With no readable temporary folder the list is empty, so the shortcut is created.
  if (Length == 0 || Length > MAX_PATH) return {};
  return PathForms(Folder);
}

std::wstring ShortcutFailedText(HRESULT Error) {
  return std::wstring(MorvaneTexts::ShortcutFailedText) + L"\n\n" + SystemErrorText(Error);
}

void ToggleStartAtSignIn(HWND Owner, const TStartupShortcut& Shortcut, const std::wstring& Exe,
                         const std::vector<std::wstring>& TemporaryFolders, TMessageBoxes& Boxes) {
  HRESULT Result = S_OK;
  // A shortcut that points elsewhere is replaced.
  if (Shortcut.PointsAt(Exe)) {
    Result = Shortcut.Delete();
  } else if (LiesInFolder(PathForms(Exe), TemporaryFolders)) {
    Boxes.Show(Owner, MorvaneTexts::TemporaryFolderText);
    return;
  } else {
    Result = Shortcut.Create(Exe);
  }
  if (FAILED(Result)) Boxes.Show(Owner, ShortcutFailedText(Result));
}
