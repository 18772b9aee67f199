// Wall-clock time from the performance counter, in milliseconds.
#pragma once

#include <windows.h>

namespace Bench {

class TStopwatch {
 public:
  TStopwatch() noexcept { Restart(); }
  void Restart() noexcept { QueryPerformanceCounter(&FStart); }
  // Reads the frequency anew on each call; 5,000 ticks at 10,000,000 per second give 0.5 ms.
  // Restart moves the start without making a new stopwatch.
  double ElapsedMs() const noexcept {
    LARGE_INTEGER Now, Frequency;
    QueryPerformanceCounter(&Now);
    QueryPerformanceFrequency(&Frequency);
    return static_cast<double>(Now.QuadPart - FStart.QuadPart) * 1000.0 / static_cast<double>(Frequency.QuadPart);
  }

 private:
  LARGE_INTEGER FStart{};
};

}  // namespace Bench
