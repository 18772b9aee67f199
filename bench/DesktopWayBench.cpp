// How long the bar takes to answer a message while it goes round from the last of four desktops
// to the first, three steps, against a stand-in for Explorer that answers each step after 350 ms
// as Explorer's animation does; and while another program rewrites a list of desktops longer
// than any real one again and again, which the bar must read as unknown without reading a name
// for each. Another thread asks it with WM_NULL again and again.
// Usage: bench_desktop_way MORVANE_EXE [REPETITIONS]
#include "bench/BenchReport.h"
#include "bench/StartedProgram.h"
#include "tests/support/DesktopRegistry.h"
#include "tests/support/ExplorerStandIn.h"
#include "tests/support/Pointer.h"
#include "tests/support/ResponseProbe.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Bench;
using TestSupport::dlWindows11;

constexpr int Desktops = 4;
constexpr UINT ExplorerAnswersAfterMs = 350;
constexpr double TargetMs = 50;
constexpr DWORD GiveUpMs = 5000;
constexpr int LongList = 5000;
constexpr DWORD RewritingMs = 2000;
constexpr double LongListTargetMs = 250;

// The middle of the right arrow, on the screen.
POINT RightArrow(HWND Bar) {
  RECT Client{};
  GetClientRect(Bar, &Client);
  POINT Point{Client.right * 96 / 194, Client.bottom / 2};
  ClientToScreen(Bar, &Point);
  return Point;
}

double MeasureWay(HWND Bar) {
  if (!TestSupport::WriteCurrentDesktop(dlWindows11, Desktops - 1))
    throw std::runtime_error("the current desktop could not be written");
  const POINT Arrow = RightArrow(Bar);
  // The hover brings the bar to the front, as a user's pointer does on its way to the button.
  TestSupport::MovePointerTo({Arrow.x - 6, Arrow.y});
  Sleep(200);
  TestSupport::MovePointerTo(Arrow);
  Sleep(300);
  TestSupport::TResponseProbe Probe(Bar);
  TestSupport::ClickAt(Arrow);
  const ULONGLONG Deadline = GetTickCount64() + GiveUpMs;
  while (TestSupport::ReadCurrentDesktop(dlWindows11) != 0) {
    if (GetTickCount64() > Deadline) throw std::runtime_error("the way did not reach the first desktop");
    Sleep(5);
  }
  Sleep(100);
  return Probe.Stop();
}

// The list is written whole each time, with another desktop current, as fast as the registry
// takes it.
double MeasureLongList(HWND Bar) {
  if (!TestSupport::SetUpDesktops({LongList, dlWindows11, LongList - 1}))
    throw std::runtime_error("the long list could not be written");
  TestSupport::TResponseProbe Probe(Bar);
  std::atomic<bool> Writing{true};
  std::thread Writer([&] {
    for (int Current = 0; Writing; Current = (Current + 1) % LongList)
      TestSupport::SetUpDesktops({LongList, dlWindows11, Current});
  });
  Sleep(RewritingMs);
  Writing = false;
  Writer.join();
  return Probe.Stop();
}

}  // namespace

int wmain(int ArgCount, wchar_t** Args) {
  if (ArgCount < 2) {
    PrintNote(L"usage: bench_desktop_way MORVANE_EXE [REPETITIONS]");
    return 2;
  }
  const int Repetitions = ArgCount > 2 ? std::max(1, _wtoi(Args[2])) : 7;
  int Status = 0;
  try {
    PrepareOptions("<WrapAround Type=\"2\">-1</WrapAround>");
    if (!TestSupport::SetUpDesktops({Desktops, dlWindows11, Desktops - 1}))
      throw std::runtime_error("the desktops could not be written");
    const TestSupport::TExplorerStandIn Explorer(dlWindows11, ExplorerAnswersAfterMs);
    if (!Explorer.Hooked()) throw std::runtime_error("the stand-in for Explorer could not hook the keyboard");
    ParkPointer();
    auto Started = StartVisible(Args[1], L"Morvane");
    if (!Started) throw std::runtime_error("Morvane did not show its bar");
    Sleep(1000);
    std::vector<double> Samples;
    for (int Run = 0; Run < Repetitions; ++Run) {
      Samples.push_back(MeasureWay(Started->Window));
      PrintNote(L"way " + std::to_wstring(Run + 1) + L": longest answer " + FormatMs(Samples.back()));
    }
    ParkPointer();
    std::vector<double> LongListSamples;
    for (int Run = 0; Run < Repetitions; ++Run) {
      LongListSamples.push_back(MeasureLongList(Started->Window));
      PrintNote(L"long list " + std::to_wstring(Run + 1) + L": longest answer " + FormatMs(LongListSamples.back()));
    }
    CloseProgram(*Started);
    PrintRow({L"desktop way",
              L"the longest answer to a message during a three-step way, Explorer answering after 350 ms (median of " +
                  std::to_wstring(Repetitions) + L" ways, fastest–slowest)",
              FormatMsSpread(Samples), L"—", L"—", L"≤ " + FormatMs(TargetMs), FormatMet(Median(Samples) <= TargetMs)});
    PrintRow({L"desktop list",
              L"the longest answer to a message while another program rewrites a list of 5,000 desktops for 2 s "
              L"(median of " +
                  std::to_wstring(Repetitions) + L" spells, fastest–slowest)",
              FormatMsSpread(LongListSamples), L"—", L"—", L"≤ " + FormatMs(LongListTargetMs),
              FormatMet(Median(LongListSamples) <= LongListTargetMs)});
  } catch (const std::exception& Error) {
    PrintFailure(L"bench_desktop_way", Error);
    Status = 1;
  }
  TestSupport::ClearDesktops();
  TestSupport::ResetMakerDataFolder();
  return Status;
}
