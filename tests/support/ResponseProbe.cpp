/*
 * Runs Ask on a thread started in the constructor, which sends WM_NULL to the window with a 5,000
 * ms limit about every 2 ms and keeps the longest wait. Stop sets the flag, joins the thread and
 * returns that maximum; the destructor calls Stop too, and a second call returns the same value.
 */
#include "tests/support/ResponseProbe.h"

#include <algorithm>

namespace TestSupport {

namespace {

constexpr UINT GiveUpMs = 5000;

double NowMs() {
  LARGE_INTEGER Frequency, Count;
  QueryPerformanceFrequency(&Frequency);
  QueryPerformanceCounter(&Count);
  return static_cast<double>(Count.QuadPart) * 1000.0 / static_cast<double>(Frequency.QuadPart);
}

}  // namespace

TResponseProbe::TResponseProbe(HWND Wnd) : FThread([this, Wnd] { Ask(Wnd); }) {}

TResponseProbe::~TResponseProbe() { Stop(); }

double TResponseProbe::Stop() {
  FStopping = true;
  if (FThread.joinable()) FThread.join();
  return FLongestMs;
}

void TResponseProbe::Ask(HWND Wnd) {
  while (!FStopping) {
    const double Start = NowMs();
    DWORD_PTR Answer = 0;
    const bool Answered = SendMessageTimeoutW(Wnd, WM_NULL, 0, 0, SMTO_NORMAL, GiveUpMs, &Answer) != 0;
    // A time-out counts as 5,001 ms, so an answer that never came stands above the limit.
    FLongestMs = std::max(FLongestMs, Answered ? NowMs() - Start : GiveUpMs + 1.0);
    Sleep(2);
  }
}

}  // namespace TestSupport
