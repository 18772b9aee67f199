// How soon the notification area shows another desktop's number: from the moment a stand-in
// for Explorer writes "CurrentVirtualDesktop" until the screen over Wine's tray window has
// changed; then what the program does over a quiet spell with the icon on and the bar hidden.
// Usage: bench_tray_number MORVANE_EXE [REPETITIONS]
#include "app/BarMenu.h"
#include "bench/BenchReport.h"
#include "bench/StartedProgram.h"
#include "bench/UnixProcess.h"
#include "tests/support/DesktopRegistry.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WineTray.h"

#include <algorithm>
#include <cwchar>
#include <stdexcept>
#include <string>

namespace {

using namespace Bench;

constexpr int Desktops = 3;
constexpr double TargetMs = 20;
constexpr DWORD SettleMs = 1000;
constexpr DWORD QuietMs = 10000;
// "Show the floating bar" as the bar's system menu sends it.
const WPARAM ShowBarCommand = OptionCommand(boShowBar);
const wchar_t PersonalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
const wchar_t TaskbarModeValue[] = L"SystemUsesLightTheme";

double MeasureChange(int Desktop) {
  // Wine draws a changed icon over the old one: the tray painted afresh first shows the old
  // number alone, so the new one changes its pixels.
  TestSupport::RepaintWineTray();
  Sleep(100);
  return TimeUntilDesktopShows(Desktop, TestSupport::WineTrayPixels, "in Wine's tray window");
}

}  // namespace

int wmain(int ArgCount, wchar_t** Args) {
  if (ArgCount < 2) {
    PrintNote(L"usage: bench_tray_number MORVANE_EXE [REPETITIONS]");
    return 2;
  }
  const int Repetitions = ArgCount > 2 ? std::max(1, _wtoi(Args[2])) : 21;
  int Status = 0;
  try {
    PrepareOptions("<TrayNumber Type=\"2\">-1</TrayNumber>");
    // Black on a light taskbar: Wine's tray window is light.
    const DWORD Light = 1;
    RegSetKeyValueW(HKEY_CURRENT_USER, PersonalizeKey, TaskbarModeValue, REG_DWORD, &Light, sizeof(Light));
    if (!TestSupport::SetUpDesktops({Desktops, TestSupport::dlWindows11, 0}))
      throw std::runtime_error("the desktops could not be written");
    ParkPointer();
    auto Started = StartVisible(Args[1], L"Morvane");
    if (!Started) throw std::runtime_error("Morvane did not show its bar");
    // Away from the top left corner, where Wine's tray window is.
    SetWindowPos(Started->Window, nullptr, 900, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Sleep(SettleMs);
    std::vector<double> Samples;
    for (int Run = 1; Run <= Repetitions; ++Run) {
      Samples.push_back(MeasureChange(Run % Desktops));
    }
    PrintRow({L"tray number",
              L"a change of the current desktop until the notification area shows its number (median of " +
                  std::to_wstring(Repetitions) + L", fastest–slowest)",
              FormatMsSpread(Samples), L"—", L"—", L"≤ " + FormatMs(TargetMs), FormatMet(Median(Samples) <= TargetMs)});
    PostMessageW(Started->Window, WM_SYSCOMMAND, ShowBarCommand, 0);
    Sleep(SettleMs);
    if (IsWindowVisible(Started->Window)) throw std::runtime_error("the bar did not hide");
    const auto UnixPid = FindUnixProcess(Args[1]);
    if (!UnixPid) throw std::runtime_error("Morvane's Linux process was not found");
    const TThreadActivity Before = ReadThreadActivity(*UnixPid).value_or(TThreadActivity{});
    Sleep(QuietMs);
    const TThreadActivity After = ReadThreadActivity(*UnixPid).value_or(TThreadActivity{});
    CloseProgram(*Started);
    const std::uint64_t CpuNs = After.CpuNs - Before.CpuNs, Switches = After.Switches - Before.Switches;
    PrintRow({L"tray number", L"idle with the icon on and the bar hidden: CPU time, context switches (10 s)",
              FormatMs(static_cast<double>(CpuNs) / 1e6) + L", " + FormatCount(Switches), L"—", L"—", L"0, 0",
              FormatMet(After.Threads > 0 && CpuNs == 0 && Switches == 0)});
  } catch (const std::exception& Error) {
    PrintFailure(L"bench_tray_number", Error);
    Status = 1;
  }
  RegDeleteKeyValueW(HKEY_CURRENT_USER, PersonalizeKey, TaskbarModeValue);
  TestSupport::ClearDesktops();
  TestSupport::ResetMakerDataFolder();
  return Status;
}
