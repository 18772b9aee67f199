// Whether the window in front belongs to a program of a higher integrity level than this one (a
// program run as administrator): the system then drops this program's synthesised input
// without a word. The decision is pure, over what the system answers.
#pragma once

#include <windows.h>

#include <optional>

// What the system tells of the process of the window in front and of this process: their levels
// (SECURITY_MANDATORY_*_RID) where told, and whether the front's refused to tell.
struct TFrontIntegrity {
  std::optional<DWORD> Front;
  bool FrontRefused = false;
  std::optional<DWORD> Own;
};

// Higher when its level is above this process's; a process that refuses even the question of
// its level is one of a higher level or of the system. Not when this process's own level is
// unknown: it can tell nothing then. No window in front, or this process's own, is no higher.
inline bool FrontIsAboveUs(const TFrontIntegrity& Facts) noexcept {
  if (!Facts.Own) return false;
  return Facts.Front ? *Facts.Front > *Facts.Own : Facts.FrontRefused;
}

TFrontIntegrity ReadFrontIntegrity(HWND Front) noexcept;
