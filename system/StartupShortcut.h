// The shortcut in the user's Startup folder that starts the bar at sign-in.
#pragma once

#include <windows.h>

#include <string>

class TStartupShortcut {
 public:
  // The shortcut file at LinkPath ("Morvane.lnk" in the Startup folder for the real one); a
  // shortcut made there carries Description as its comment.
  explicit TStartupShortcut(std::wstring LinkPath, std::wstring Description = {});
  // The one of this file name in the user's Startup folder; its path is empty when the folder is
  // unknown.
  static TStartupShortcut InStartupFolder(const std::wstring& FileName, std::wstring Description = {});

  const std::wstring& LinkPath() const noexcept { return FLinkPath; }
  // Whether the shortcut exists and starts Target (compared as Windows compares paths).
  bool PointsAt(const std::wstring& Target) const;
  // Makes the shortcut start Target in Target's folder, replacing one that starts anything else;
  // S_OK, or the error of the step that failed.
  HRESULT Create(const std::wstring& Target) const;
  // S_OK also when there was no shortcut.
  HRESULT Delete() const;

 private:
  std::wstring FLinkPath;
  std::wstring FDescription;
};

// The full path of the running program.
std::wstring RunningExePath();
