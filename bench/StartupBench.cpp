// Start-up time and memory of Morvane against a minimal window program, started in turns.
// Usage: bench_startup MORVANE_EXE MINIMAL_WINDOW_EXE [REPETITIONS]
#include "bench/BenchReport.h"
#include "bench/StartedProgram.h"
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
};

struct TSamples {
  std::vector<double> StartupMs, PrivateBytes, WorkingSet, PeakWorkingSet;
};

// Memory is read once the program had time to paint and settle after it became visible.
constexpr DWORD SettleMs = 500;

void MeasureOnce(const TProgram& Program, TSamples& Samples) {
  ParkPointer();
  auto Started = StartVisible(Program.ExePath, Program.Title);
  if (!Started) throw std::runtime_error("a program did not show its window");
  Samples.StartupMs.push_back(Started->StartupMs);
  Sleep(SettleMs);
  PROCESS_MEMORY_COUNTERS_EX Memory{};
  Memory.cb = sizeof(Memory);
  if (GetProcessMemoryInfo(Started->Process.Handle(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&Memory),
                           sizeof(Memory))) {
    Samples.WorkingSet.push_back(static_cast<double>(Memory.WorkingSetSize));
    Samples.PeakWorkingSet.push_back(static_cast<double>(Memory.PeakWorkingSetSize));
  }
  if (const auto UnixPid = FindUnixProcess(Program.ExePath))
    if (const auto Private = ReadPrivateResidentBytes(*UnixPid))
      Samples.PrivateBytes.push_back(static_cast<double>(*Private));
  CloseProgram(*Started);
  PrintNote(Program.Title + L": visible after " + FormatMs(Started->StartupMs) + L", working set " +
            FormatKiB(Memory.WorkingSetSize) + L", peak " + FormatKiB(Memory.PeakWorkingSetSize));
}

void PrintMemoryRow(const std::wstring& Measure, const std::vector<double>& Own, const std::vector<double>& Reference,
                    bool WithTarget) {
  if (Own.empty() || Reference.empty()) {
    PrintRow({L"startup", Measure, L"n/a", L"n/a", L"—", WithTarget ? L"≤ 1.5" : L"—", L"not measured"});
    return;
  }
  const double Ratio = Median(Own) / Median(Reference);
  PrintRow({L"startup", Measure, FormatKiB(static_cast<std::uint64_t>(Median(Own))),
            FormatKiB(static_cast<std::uint64_t>(Median(Reference))), FormatRatio(Ratio), WithTarget ? L"≤ 1.5" : L"—",
            WithTarget ? FormatMet(Ratio <= 1.5) : L"—"});
}

}  // namespace

int wmain(int ArgCount, wchar_t** Args) {
  if (ArgCount < 3) {
    PrintNote(L"usage: bench_startup MORVANE_EXE MINIMAL_WINDOW_EXE [REPETITIONS]");
    return 2;
  }
  const TProgram Morvane{Args[1], L"Morvane"};
  const TProgram Minimal{Args[2], L"Minimal window"};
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
    PrintRow({L"startup", L"start to visible window (median of " + std::to_wstring(Repetitions) + L")",
              FormatMs(Median(Own.StartupMs)), FormatMs(Median(Reference.StartupMs)), FormatRatio(Ratio), L"≤ 1.25",
              FormatMet(Ratio <= 1.25)});
    // On a busy machine the fastest start is the one least disturbed by others.
    const double Fastest = *std::min_element(Own.StartupMs.begin(), Own.StartupMs.end());
    const double FastestReference = *std::min_element(Reference.StartupMs.begin(), Reference.StartupMs.end());
    PrintRow({L"startup", L"start to visible window (fastest run)", FormatMs(Fastest), FormatMs(FastestReference),
              FormatRatio(Fastest / FastestReference), L"—", L"—"});
    PrintMemoryRow(L"private working set", Own.PrivateBytes, Reference.PrivateBytes, true);
    PrintMemoryRow(L"peak working set", Own.PeakWorkingSet, Reference.PeakWorkingSet, true);
    PrintMemoryRow(L"working set", Own.WorkingSet, Reference.WorkingSet, false);
  } catch (const std::exception& Error) {
    PrintFailure(L"bench_startup", Error);
    return 1;
  }
  return 0;
}
