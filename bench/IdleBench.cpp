// What Morvane does while nothing happens: CPU time and wake-ups over a quiet spell with its
// bar visible and Explorer's desktop values there for it to watch, against a minimal window
// program measured the same way; then the same spell for Morvane with every option on.
// Usage: bench_idle MORVANE_EXE MINIMAL_WINDOW_EXE [SECONDS] [REPETITIONS]
#include "bench/BenchReport.h"
#include "bench/StartedProgram.h"
#include "bench/UnixProcess.h"
#include "tests/support/DesktopRegistry.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cwchar>
#include <stdexcept>
#include <string>

namespace {

using namespace Bench;

struct TProgram {
  std::wstring ExePath;
  std::wstring Title;
};

struct TSnapshot {
  std::uint64_t ProcessTime100ns = 0;  // kernel and user time, as Windows reports it
  std::optional<TThreadActivity> Threads;
  DWORD Handles = 0;
  DWORD GdiObjects = 0;
  DWORD UserObjects = 0;
};

// Largest change seen in any run: "none" has to hold for every run.
struct TIdleFigures {
  std::uint64_t ProcessTime100ns = 0;
  std::uint64_t CpuNs = 0;
  std::uint64_t Switches = 0;
  long long ObjectsGained = 0;
  bool HasThreads = true;
};

// Each option of the menu on, the transparency left as it is.
const std::string EveryOptionOn =
    "<MouseWheel Type=\"2\">-1</MouseWheel><HideOverFullScreen Type=\"2\">-1</HideOverFullScreen>"
    "<ShowDesktopNumber Type=\"2\">-1</ShowDesktopNumber><WrapAround Type=\"2\">-1</WrapAround>"
    "<DesktopKeys Type=\"2\">-1</DesktopKeys><DesktopButtons Type=\"2\">-1</DesktopButtons>"
    "<TrayNumber Type=\"2\">-1</TrayNumber>";

// Start-up work (first paint, settings file) is over by then.
constexpr DWORD SettleMs = 1000;

std::uint64_t ToCount(const FILETIME& Time) {
  return (static_cast<std::uint64_t>(Time.dwHighDateTime) << 32) | Time.dwLowDateTime;
}

TSnapshot TakeSnapshot(HANDLE Process, std::optional<unsigned long> UnixPid) {
  TSnapshot Snapshot;
  FILETIME Created, Exited, Kernel, User;
  if (GetProcessTimes(Process, &Created, &Exited, &Kernel, &User))
    Snapshot.ProcessTime100ns = ToCount(Kernel) + ToCount(User);
  if (UnixPid) Snapshot.Threads = ReadThreadActivity(*UnixPid);
  GetProcessHandleCount(Process, &Snapshot.Handles);
  Snapshot.GdiObjects = GetGuiResources(Process, GR_GDIOBJECTS);
  Snapshot.UserObjects = GetGuiResources(Process, GR_USEROBJECTS);
  return Snapshot;
}

std::wstring FormatNs(std::uint64_t Ns) { return FormatMs(static_cast<double>(Ns) / 1e6); }

void MeasureOnce(const TProgram& Program, DWORD QuietMs, TIdleFigures& Figures) {
  ParkPointer();
  auto Started = StartVisible(Program.ExePath, Program.Title);
  if (!Started) throw std::runtime_error("a program did not show its window");
  Sleep(SettleMs);
  const auto UnixPid = FindUnixProcess(Program.ExePath);
  const TSnapshot Before = TakeSnapshot(Started->Process.Handle(), UnixPid);
  Sleep(QuietMs);
  const TSnapshot After = TakeSnapshot(Started->Process.Handle(), UnixPid);
  CloseProgram(*Started);
  if (Before.Threads && After.Threads)
    PrintNote(Program.Title + L": GetProcessTimes +" +
              FormatNs((After.ProcessTime100ns - Before.ProcessTime100ns) * 100) + L", scheduler +" +
              FormatNs(After.Threads->CpuNs - Before.Threads->CpuNs) + L", switches +" +
              FormatCount(After.Threads->Switches - Before.Threads->Switches) + L", threads " +
              std::to_wstring(After.Threads->Threads));

  Figures.ProcessTime100ns = std::max(Figures.ProcessTime100ns, After.ProcessTime100ns - Before.ProcessTime100ns);
  if (Before.Threads && After.Threads) {
    Figures.CpuNs = std::max(Figures.CpuNs, After.Threads->CpuNs - Before.Threads->CpuNs);
    Figures.Switches = std::max(Figures.Switches, After.Threads->Switches - Before.Threads->Switches);
  } else {
    Figures.HasThreads = false;
  }
  const long long Gained = (static_cast<long long>(After.Handles) - Before.Handles) +
                           (static_cast<long long>(After.GdiObjects) - Before.GdiObjects) +
                           (static_cast<long long>(After.UserObjects) - Before.UserObjects);
  Figures.ObjectsGained = std::max(Figures.ObjectsGained, Gained);
}

}  // namespace

int wmain(int ArgCount, wchar_t** Args) {
  if (ArgCount < 3) {
    PrintNote(L"usage: bench_idle MORVANE_EXE MINIMAL_WINDOW_EXE [SECONDS] [REPETITIONS]");
    return 2;
  }
  const TProgram Morvane{Args[1], L"Morvane"};
  const TProgram Minimal{Args[2], L"Minimal window"};
  const int Seconds = ArgCount > 3 ? std::max(1, _wtoi(Args[3])) : 10;
  const int Repetitions = ArgCount > 4 ? std::max(1, _wtoi(Args[4])) : 3;
  int Status = 0;
  try {
    if (!TestSupport::SetUpDesktops({3, TestSupport::dlWindows11, 1}))
      throw std::runtime_error("the desktops could not be written");
    TIdleFigures Own, Reference;
    for (int Round = 0; Round < Repetitions; ++Round) {
      MeasureOnce(Morvane, static_cast<DWORD>(Seconds) * 1000, Own);
      MeasureOnce(Minimal, static_cast<DWORD>(Seconds) * 1000, Reference);
    }
    const std::wstring Spell = std::to_wstring(Seconds) + L" s, most in " + std::to_wstring(Repetitions) + L" runs";
    // Under Wine this comes from the kernel's tick counts: it moves in steps of 10 ms, now and
    // then by one step while the scheduler saw no run at all, for the reference as well.
    PrintRow({L"idle", L"CPU time, GetProcessTimes in 10 ms steps (" + Spell + L")",
              FormatNs(Own.ProcessTime100ns * 100), FormatNs(Reference.ProcessTime100ns * 100), L"—", L"—", L"—"});
    if (Own.HasThreads && Reference.HasThreads) {
      PrintRow({L"idle", L"CPU time, Linux scheduler (" + Spell + L")", FormatNs(Own.CpuNs), FormatNs(Reference.CpuNs),
                L"—", L"0", FormatMet(Own.CpuNs == 0)});
      PrintRow({L"idle", L"wake-ups: context switches of all threads (" + Spell + L")", FormatCount(Own.Switches),
                FormatCount(Reference.Switches), L"—", L"0", FormatMet(Own.Switches == 0)});
    } else {
      PrintRow({L"idle", L"wake-ups: context switches of all threads", L"n/a", L"n/a", L"—", L"0", L"not measured"});
    }
    PrintRow({L"idle", L"handles, GDI and USER objects gained (" + Spell + L")",
              std::to_wstring(std::max(0LL, Own.ObjectsGained)),
              std::to_wstring(std::max(0LL, Reference.ObjectsGained)), L"—", L"—", L"—"});
    // Every option on, the floating bar shown: the held keys, the row of buttons, the icon, the
    // full-screen watch and the wheel cost nothing while nothing happens either.
    PrepareOptions(EveryOptionOn);
    TIdleFigures AllOn;
    for (int Round = 0; Round < Repetitions; ++Round) MeasureOnce(Morvane, static_cast<DWORD>(Seconds) * 1000, AllOn);
    TestSupport::ResetMakerDataFolder();
    if (AllOn.HasThreads && Reference.HasThreads) {
      PrintRow({L"idle", L"every option on: CPU time, Linux scheduler (" + Spell + L")", FormatNs(AllOn.CpuNs),
                FormatNs(Reference.CpuNs), L"—", L"0", FormatMet(AllOn.CpuNs == 0)});
      PrintRow({L"idle", L"every option on: wake-ups (" + Spell + L")", FormatCount(AllOn.Switches),
                FormatCount(Reference.Switches), L"—", L"0", FormatMet(AllOn.Switches == 0)});
    }
  } catch (const std::exception& Error) {
    PrintFailure(L"bench_idle", Error);
    Status = 1;
  }
  TestSupport::ClearDesktops();
  return Status;
}
