// A program started for a measurement and watched from outside until its window is visible.
#pragma once

#include "tests/support/TestProcess.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Bench {

struct TStartedProgram {
  TestSupport::TestProcess Process;  // ended, if still running, when this goes
  HWND Window;
  double StartupMs;  // from CreateProcess to the visible window
};

// Starts ExePath and waits until the process has a visible top-level window titled Title;
// nothing when it exits or does not show the window within the time-out.
std::optional<TStartedProgram> StartVisible(const std::wstring& ExePath, const std::wstring& Title,
                                            DWORD TimeoutMs = 20000);
// Asks the window to close and waits for the process to end; ends it when it does not.
void CloseProgram(TStartedProgram& Program);

// A fresh data folder whose settings file holds these values in "Options" and nothing else, for
// the bar to read at its start.
void PrepareOptions(const std::string& OptionsXml);

// Writes Desktop into "CurrentVirtualDesktop" and returns the milliseconds until ReadPixels gives
// other pixels than before; throws, naming Where, when nothing changes within two seconds.
double TimeUntilDesktopShows(int Desktop, const std::function<std::vector<std::uint32_t>()>& ReadPixels,
                             const std::string& Where);

// Moves the pointer to the bottom right corner, away from every window the benchmarks open.
void ParkPointer();

}  // namespace Bench
