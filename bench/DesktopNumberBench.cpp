// How soon the bar shows another desktop's number: from the moment a stand-in for Explorer
// writes "CurrentVirtualDesktop" until the screen over the Task View button has changed.
// Usage: bench_desktop_number MORVANE_EXE [REPETITIONS]
#include "bench/BenchReport.h"
#include "bench/StartedProgram.h"
#include "tests/support/DesktopRegistry.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cwchar>
#include <stdexcept>
#include <string>

namespace {

using namespace Bench;

constexpr int Desktops = 3;
constexpr double TargetMs = 20;
constexpr DWORD SettleMs = 1000;

// The Task View button: the right third of the bar's client area.
RECT TaskViewArea(HWND Bar) {
  RECT Client{};
  GetClientRect(Bar, &Client);
  POINT From{Client.right * 130 / 194, 0}, To{Client.right, Client.bottom};
  ClientToScreen(Bar, &From);
  ClientToScreen(Bar, &To);
  return {From.x, From.y, To.x, To.y};
}

double MeasureChange(HWND Bar, int Desktop) {
  const RECT Area = TaskViewArea(Bar);
  return TimeUntilDesktopShows(
      Desktop, [Area] { return TestSupport::ScreenPixels(Area); }, "on the screen");
}

}  // namespace

int wmain(int ArgCount, wchar_t** Args) {
  if (ArgCount < 2) {
    PrintNote(L"usage: bench_desktop_number MORVANE_EXE [REPETITIONS]");
    return 2;
  }
  const int Repetitions = ArgCount > 2 ? std::max(1, _wtoi(Args[2])) : 21;
  int Status = 0;
  try {
    PrepareOptions("<ShowDesktopNumber Type=\"2\">-1</ShowDesktopNumber>");
    if (!TestSupport::SetUpDesktops({Desktops, TestSupport::dlWindows11, 0}))
      throw std::runtime_error("the desktops could not be written");
    ParkPointer();
    auto Started = StartVisible(Args[1], L"Morvane");
    if (!Started) throw std::runtime_error("Morvane did not show its bar");
    Sleep(SettleMs);
    std::vector<double> Samples;
    for (int Run = 1; Run <= Repetitions; ++Run) {
      Samples.push_back(MeasureChange(Started->Window, Run % Desktops));
      // The next change comes after the bar has gone quiet again, as a user's next switch does.
      Sleep(100);
    }
    CloseProgram(*Started);
    PrintRow({L"desktop number",
              L"a change of the current desktop until its number is on the screen (median of " +
                  std::to_wstring(Repetitions) + L", fastest–slowest)",
              FormatMsSpread(Samples), L"—", L"—", L"≤ " + FormatMs(TargetMs), FormatMet(Median(Samples) <= TargetMs)});
  } catch (const std::exception& Error) {
    PrintFailure(L"bench_desktop_number", Error);
    Status = 1;
  }
  TestSupport::ClearDesktops();
  TestSupport::ResetMakerDataFolder();
  return Status;
}
