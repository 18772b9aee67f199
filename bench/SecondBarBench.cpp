// What the bar on a second monitor costs: Morvane's private working set, its GDI and USER
// objects and its top-level windows, and its wake-ups in a quiet spell, with "Show a bar on every monitor" on and two
// monitors shown, against the same program with the option off (one bar), started in turns. It needs a display with two
// monitors (scripts/bench.sh runs it on the two-monitor one when that can start); with one, it measures nothing. Usage:
// bench_second_bar MORVANE_EXE [REPETITIONS]
#include "bench/BenchReport.h"
#include "bench/StartedProgram.h"
#include "bench/UnixProcess.h"

#include <algorithm>
#include <cwchar>
#include <stdexcept>
#include <string>

namespace {

using namespace Bench;

struct TSamples {
  std::vector<double> PrivateBytes, GdiObjects, UserObjects, Windows;
};

// Memory is read once the bars had time to paint and settle.
constexpr DWORD SettleMs = 500;

std::size_t VisibleBars(DWORD ProcessId) {
  std::size_t Bars = 0;
  for (HWND Wnd : TestSupport::TopLevelWindowsOf(ProcessId)) {
    wchar_t Class[32] = {};
    GetClassNameW(Wnd, Class, 32);
    if (IsWindowVisible(Wnd) && std::wstring(Class) == L"Tmainform") ++Bars;
  }
  return Bars;
}

void MeasureOnce(const std::wstring& ExePath, std::size_t Bars, TSamples& Samples) {
  ParkPointer();
  PrepareOptions(Bars == 2 ? "<BarOnEveryMonitor Type=\"2\">-1</BarOnEveryMonitor>" : "");
  auto Started = StartVisible(ExePath, L"Morvane");
  if (!Started) throw std::runtime_error("Morvane did not show its bar");
  for (int Wait = 0; Wait < 100 && VisibleBars(Started->Process.Id()) != Bars; ++Wait) Sleep(50);
  if (VisibleBars(Started->Process.Id()) != Bars) throw std::runtime_error("Morvane did not show its bars");
  Sleep(SettleMs);
  Samples.Windows.push_back(static_cast<double>(TestSupport::TopLevelWindowsOf(Started->Process.Id()).size()));
  // Wine counts no GDI or USER objects of another process: those rows are then not measured.
  if (const DWORD Gdi = GetGuiResources(Started->Process.Handle(), GR_GDIOBJECTS)) Samples.GdiObjects.push_back(Gdi);
  if (const DWORD User = GetGuiResources(Started->Process.Handle(), GR_USEROBJECTS))
    Samples.UserObjects.push_back(User);
  if (const auto UnixPid = FindUnixProcess(ExePath))
    if (const auto Pages = ReadResidentPages(*UnixPid))
      Samples.PrivateBytes.push_back(static_cast<double>(Pages->Private));
  CloseProgram(*Started);
}

// The most wake-ups and CPU time in a quiet spell of QuietMs with a bar on each monitor, in Runs runs.
void MeasureIdle(const std::wstring& ExePath, DWORD QuietMs, int Runs) {
  std::uint64_t Switches = 0, CpuNs = 0;
  for (int Run = 0; Run < Runs; ++Run) {
    ParkPointer();
    PrepareOptions("<BarOnEveryMonitor Type=\"2\">-1</BarOnEveryMonitor>");
    auto Started = StartVisible(ExePath, L"Morvane");
    if (!Started) throw std::runtime_error("Morvane did not show its bar");
    for (int Wait = 0; Wait < 100 && VisibleBars(Started->Process.Id()) != 2; ++Wait) Sleep(50);
    Sleep(1000);
    const auto UnixPid = FindUnixProcess(ExePath);
    const auto Before = UnixPid ? ReadThreadActivity(*UnixPid) : std::nullopt;
    Sleep(QuietMs);
    const auto After = UnixPid ? ReadThreadActivity(*UnixPid) : std::nullopt;
    CloseProgram(*Started);
    if (!Before || !After) {
      PrintRow({L"second bar", L"idle with a bar on each of two monitors", L"n/a", L"—", L"—", L"0", L"not measured"});
      return;
    }
    Switches = std::max(Switches, After->Switches - Before->Switches);
    CpuNs = std::max(CpuNs, After->CpuNs - Before->CpuNs);
  }
  const std::wstring Spell = std::to_wstring(QuietMs / 1000) + L" s, most in " + std::to_wstring(Runs) + L" runs";
  PrintRow({L"second bar", L"idle with a bar on each of two monitors: wake-ups (" + Spell + L")", FormatCount(Switches),
            L"—", L"—", L"0", FormatMet(Switches == 0)});
  PrintRow({L"second bar", L"idle with a bar on each of two monitors: CPU time, Linux scheduler (" + Spell + L")",
            FormatMs(static_cast<double>(CpuNs) / 1e6), L"—", L"—", L"0", FormatMet(CpuNs == 0)});
}

void PrintCountRow(const std::wstring& Measure, const std::vector<double>& Two, const std::vector<double>& One) {
  if (Two.empty() || One.empty()) {
    PrintRow({L"second bar", Measure, L"n/a", L"n/a", L"—", L"—", L"not measured"});
    return;
  }
  PrintRow({L"second bar", Measure, FormatCount(static_cast<std::uint64_t>(Median(Two))),
            FormatCount(static_cast<std::uint64_t>(Median(One))), FormatRatio(Median(Two) / Median(One)), L"—", L"—"});
}

}  // namespace

int wmain(int ArgCount, wchar_t** Args) {
  if (ArgCount < 2) {
    PrintNote(L"usage: bench_second_bar MORVANE_EXE [REPETITIONS]");
    return 2;
  }
  if (GetSystemMetrics(SM_CMONITORS) < 2) {
    PrintNote(L"bench_second_bar: the display shows one monitor; nothing measured");
    return 0;
  }
  const int Repetitions = ArgCount > 2 ? std::max(1, _wtoi(Args[2])) : 7;
  try {
    TSamples Discarded, Two, One;
    MeasureOnce(Args[1], 2, Discarded);
    for (int Round = 0; Round < Repetitions; ++Round) {
      MeasureOnce(Args[1], Round % 2 ? 1 : 2, Round % 2 ? One : Two);
      MeasureOnce(Args[1], Round % 2 ? 2 : 1, Round % 2 ? Two : One);
    }
    if (Two.PrivateBytes.empty() || One.PrivateBytes.empty())
      PrintRow({L"second bar", L"private working set, two monitors: a bar on each against one bar", L"n/a", L"n/a",
                L"—", L"—", L"not measured"});
    else
      PrintRow({L"second bar", L"private working set, two monitors: a bar on each against one bar",
                FormatKiBSpread(Two.PrivateBytes), FormatKiBSpread(One.PrivateBytes),
                FormatRatio(Median(Two.PrivateBytes) / Median(One.PrivateBytes)), L"—", L"—"});
    PrintCountRow(L"GDI objects, a bar on each monitor against one bar", Two.GdiObjects, One.GdiObjects);
    PrintCountRow(L"USER objects, a bar on each monitor against one bar", Two.UserObjects, One.UserObjects);
    PrintCountRow(L"top-level windows (bars, tooltips, hidden ones), a bar on each monitor against one bar",
                  Two.Windows, One.Windows);
    MeasureIdle(Args[1], 10000, 3);
  } catch (const std::exception& Error) {
    PrintFailure(L"bench_second_bar", Error);
    return 1;
  }
  return 0;
}
