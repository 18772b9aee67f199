// The menu entry that makes the bar start at sign-in: the shortcut in the Startup folder made or
// removed, and a box owned by the bar when that cannot be done.
#pragma once

#include "system/StartupShortcut.h"

#include <windows.h>

#include <string>
#include <vector>

// Shows a message box owned by the bar; a test stands in to read it.
class TMessageBoxes {
 public:
  virtual ~TMessageBoxes() = default;
  virtual void Show(HWND Owner, const std::wstring& Text) = 0;
};

// The running system's MessageBoxW, with the program's title.
class TSystemMessageBoxes : public TMessageBoxes {
 public:
  explicit TSystemMessageBoxes(std::wstring Title) : FTitle(std::move(Title)) {}
  void Show(HWND Owner, const std::wstring& Text) override;

 private:
  std::wstring FTitle;
};

// The program's sentences for what could not be done.
struct TSignInTexts {
  std::wstring ShortcutFailed;   // the system's text of the error follows it
  std::wstring TemporaryFolder;  // the copy runs from a folder that the system empties
};

// Whether a path lies in a folder or below it, with each given in every form it has (as it
// was given, long, short); compared without regard to case, as Windows compares paths.
bool LiesInFolder(const std::vector<std::wstring>& PathForms, const std::vector<std::wstring>& FolderForms);

// A path as given and in its long and short forms (empty where the system cannot tell them).
std::vector<std::wstring> PathForms(const std::wstring& Path);

// The user's temporary folder (GetTempPathW) in its forms; a zip opened without unpacking runs
// its program from there, and the system empties it.
std::vector<std::wstring> TemporaryFolderForms();

// The box's text for a shortcut that could not be changed: the program's sentence, then the
// system's text of the error.
std::wstring ShortcutFailedText(const std::wstring& Sentence, HRESULT Error);

// Removes a shortcut that starts Exe, or makes one, unless Exe runs from a temporary folder;
// tells the user in a box owned by Owner what could not be done.
void ToggleStartAtSignIn(HWND Owner, const TStartupShortcut& Shortcut, const std::wstring& Exe,
                         const std::vector<std::wstring>& TemporaryFolders, TMessageBoxes& Boxes,
                         const TSignInTexts& Texts);
