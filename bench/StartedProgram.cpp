/*
 * Launches the programs the benchmarks measure and watches them from outside. StartVisible polls
 * until the process shows its window and returns the process with the elapsed time; CloseProgram
 * ends what it returned. PrepareOptions writes a fresh settings file before a start, and
 * TimeUntilDesktopShows times a desktop switch by watching pixels change.
 */
#include "bench/StartedProgram.h"

#include "bench/Stopwatch.h"
#include "tests/support/DesktopRegistry.h"
#include "tests/support/TempFolder.h"

#include <stdexcept>

namespace Bench {

std::optional<TStartedProgram> StartVisible(const std::wstring& ExePath, const std::wstring& Title, DWORD TimeoutMs) {
  TStopwatch Clock;
  auto Process = TestSupport::TestProcess::Start(ExePath);
  if (!Process) return std::nullopt;
  // Polled every millisecond: the time is the figure measured.
  for (;;) {
    if (HWND Wnd = TestSupport::FindProcessWindow(Process->Id(), Title, true))
      return TStartedProgram{std::move(*Process), Wnd, Clock.ElapsedMs()};
    // The one-millisecond wait is also the poll's pause; any result but WAIT_TIMEOUT means the
    // process exited or the wait failed.
    if (Clock.ElapsedMs() > TimeoutMs || WaitForSingleObject(Process->Handle(), 1) != WAIT_TIMEOUT) return std::nullopt;
  }
}

void CloseProgram(TStartedProgram& Program) {
  PostMessageW(Program.Window, WM_CLOSE, 0, 0);
  // Allows ten seconds for the process to end after WM_CLOSE before terminating it.
  if (!Program.Process.WaitForExit(10000)) Program.Process.Terminate();
}

void PrepareOptions(const std::string& OptionsXml) {
  TestSupport::ResetMakerDataFolder();
  const std::wstring Maker = TestSupport::RoamingAppDataPath() + L"\\Ovix Project";
  // Results are ignored, so folders that already exist are fine; only the file write decides
  // success.
  CreateDirectoryW(Maker.c_str(), nullptr);
  CreateDirectoryW((Maker + L"\\Morvane").c_str(), nullptr);
  if (!TestSupport::WriteFileBytes(
          Maker + L"\\Morvane\\Morvane.xml",
          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root><Options>" + OptionsXml + "</Options></root>\n"))
    throw std::runtime_error("the settings file could not be written");
}

double TimeUntilDesktopShows(int Desktop, const std::function<std::vector<std::uint32_t>()>& ReadPixels,
                             const std::string& Where) {
  constexpr double GiveUpMs = 2000;
  // The first pixels are read before the clock starts, so that read is not counted in the time.
  const auto Before = ReadPixels();
  if (Before.empty()) throw std::runtime_error("nothing to read " + Where);
  TStopwatch Clock;
  if (!TestSupport::WriteCurrentDesktop(TestSupport::dlWindows11, Desktop))
    throw std::runtime_error("the current desktop could not be written");
  while (ReadPixels() == Before)
    if (Clock.ElapsedMs() > GiveUpMs) throw std::runtime_error("the number did not change " + Where);
  return Clock.ElapsedMs();
}

void ParkPointer() { SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1); }

}  // namespace Bench
