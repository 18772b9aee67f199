// Asks a window of another process for an answer again and again, from a thread of its own, as
// the system does to tell a window that hangs, and keeps the longest time an answer took.
#pragma once

#include <windows.h>

#include <atomic>
#include <thread>

namespace TestSupport {

class TResponseProbe {
 public:
  explicit TResponseProbe(HWND Wnd);  // asks from now on
  TResponseProbe(const TResponseProbe&) = delete;
  TResponseProbe& operator=(const TResponseProbe&) = delete;
  ~TResponseProbe();

  // Stops asking; the longest time an answer took, in milliseconds, or more than 5,000 when
  // one never came.
  double Stop();

 private:
  void Ask(HWND Wnd);

  std::atomic<bool> FStopping{false};
  double FLongestMs = 0;  // written by the thread, read once it has ended
  std::thread FThread;    // last: it runs on the members above
};

}  // namespace TestSupport
