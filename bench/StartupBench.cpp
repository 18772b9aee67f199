// Start-up time and memory of Morvane against a minimal window program, started in turns.
// Start-up lasts until the screen shows what a user waits for: Morvane's three pictures, the
// minimal window's painted client.
// Usage: bench_startup MORVANE_EXE MINIMAL_WINDOW_EXE [REPETITIONS]
#include "bench/BenchReport.h"
#include "bench/ScreenColours.h"
#include "bench/StartedProgram.h"
#include "bench/Stopwatch.h"
#include "bench/UnixProcess.h"

#include <psapi.h>

#include <algorithm>
#include <cwchar>
#include <stdexcept>

namespace {

using namespace Bench;

struct TProgram {
  std::wstring ExePath;
  std::wstring Title;
  // Where the screen shows the content, and whether it then is the button face or no longer it.
  std::vector<TClientFraction> Points;
  bool ButtonFace;
};

// The middles of Morvane's three pictures in its 194-pixel client: two 64-pixel cells from the
// left, one from the right.
const std::vector<TClientFraction> PictureMiddles = {{32.0 / 194, 0.5}, {96.0 / 194, 0.5}, {162.0 / 194, 0.5}};

struct TSamples {
  std::vector<double> StartupMs, PrivateBytes, UnsharedFileBytes, WorkingSet, PeakWorkingSet;
};

// Memory is read once the program had time to paint and settle after it became visible.
constexpr DWORD SettleMs = 500;

void MeasureOnce(const TProgram& Program, TSamples& Samples) {
  ParkPointer();
  auto Started = StartVisible(Program.ExePath, Program.Title);
  if (!Started) throw std::runtime_error("a program did not show its window");
  const TStopwatch SinceVisible;
  if (!WaitForScreenColours(Started->Window, Program.Points, GetSysColor(COLOR_BTNFACE), Program.ButtonFace))
    throw std::runtime_error("a program's window did not show its content");
  const double StartupMs = Started->StartupMs + SinceVisible.ElapsedMs();
  Samples.StartupMs.push_back(StartupMs);
  Sleep(SettleMs);
  PROCESS_MEMORY_COUNTERS_EX Memory{};
  Memory.cb = sizeof(Memory);
  if (GetProcessMemoryInfo(Started->Process.Handle(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&Memory),
                           sizeof(Memory))) {
    Samples.WorkingSet.push_back(static_cast<double>(Memory.WorkingSetSize));
    Samples.PeakWorkingSet.push_back(static_cast<double>(Memory.PeakWorkingSetSize));
  }
  TResidentPages Pages;
  if (const auto UnixPid = FindUnixProcess(Program.ExePath))
    if (const auto Read = ReadResidentPages(*UnixPid)) {
      Pages = *Read;
      Samples.PrivateBytes.push_back(static_cast<double>(Pages.Private));
      Samples.UnsharedFileBytes.push_back(static_cast<double>(Pages.UnsharedFilePages));
    }
  CloseProgram(*Started);
  PrintNote(Program.Title + L": visible after " + FormatMs(Started->StartupMs) + L", content on the screen after " +
            FormatMs(StartupMs) + L", private " + FormatKiB(Pages.Private) + L", unshared file pages " +
            FormatKiB(Pages.UnsharedFilePages) + L", working set " + FormatKiB(Memory.WorkingSetSize) + L", peak " +
            FormatKiB(Memory.PeakWorkingSetSize));
}

void PrintMemoryRow(const std::wstring& Measure, const std::vector<double>& Own, const std::vector<double>& Reference,
                    const wchar_t* Target, double Limit) {
  if (Own.empty() || Reference.empty()) {
    PrintRow({L"startup", Measure, L"n/a", L"n/a", L"—", Target, L"not measured"});
    return;
  }
  const double Ratio = Median(Own) / Median(Reference);
  PrintRow({L"startup", Measure, FormatKiBSpread(Own), FormatKiBSpread(Reference), FormatRatio(Ratio), Target,
            Limit > 0 ? FormatMet(Ratio <= Limit) : L"—"});
}

}  // namespace

int wmain(int ArgCount, wchar_t** Args) {
  if (ArgCount < 3) {
    PrintNote(L"usage: bench_startup MORVANE_EXE MINIMAL_WINDOW_EXE [REPETITIONS]");
    return 2;
  }
  const TProgram Morvane{Args[1], L"Morvane", PictureMiddles, false};
  const TProgram Minimal{Args[2], L"Minimal window", {{0.5, 0.5}}, true};
  const int Repetitions = ArgCount > 3 ? std::max(1, _wtoi(Args[3])) : 21;
  try {
    TSamples Discarded, Own, Reference;
    // The first start of each pays for loading files from disk and for Morvane's first settings file.
    MeasureOnce(Morvane, Discarded);
    MeasureOnce(Minimal, Discarded);
    for (int Round = 0; Round < Repetitions; ++Round) {
      const bool MorvaneFirst = Round % 2 == 0;
      MeasureOnce(MorvaneFirst ? Morvane : Minimal, MorvaneFirst ? Own : Reference);
      MeasureOnce(MorvaneFirst ? Minimal : Morvane, MorvaneFirst ? Reference : Own);
    }
    const double Ratio = Median(Own.StartupMs) / Median(Reference.StartupMs);
    PrintRow(
        {L"startup",
         L"start until the content is on the screen (median of " + std::to_wstring(Repetitions) + L", fastest–slowest)",
         FormatMsSpread(Own.StartupMs), FormatMsSpread(Reference.StartupMs), FormatRatio(Ratio), L"≤ 1.10",
         FormatMet(Ratio <= 1.10)});
    PrintMemoryRow(L"private working set", Own.PrivateBytes, Reference.PrivateBytes, L"≤ 1.30", 1.30);
    PrintMemoryRow(L"file pages no other process maps (shareable)", Own.UnsharedFileBytes, Reference.UnsharedFileBytes,
                   L"—", 0);
    PrintMemoryRow(L"peak working set", Own.PeakWorkingSet, Reference.PeakWorkingSet, L"—", 0);
    PrintMemoryRow(L"working set", Own.WorkingSet, Reference.WorkingSet, L"—", 0);
  } catch (const std::exception& Error) {
    PrintFailure(L"bench_startup", Error);
    return 1;
  }
  return 0;
}
