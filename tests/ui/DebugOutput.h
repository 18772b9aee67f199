// Listens to OutputDebugString as a system trace tool does when no debugger is attached:
// through the shared DBWIN buffer and its two events.
#pragma once

#include "common/WinHandle.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace UiTest {

class TDebugOutputListener {
 public:
  TDebugOutputListener();
  TDebugOutputListener(const TDebugOutputListener&) = delete;
  TDebugOutputListener& operator=(const TDebugOutputListener&) = delete;
  ~TDebugOutputListener();

  bool Listening() const noexcept { return FView != nullptr; }
  // What this process has written so far, one entry per call.
  std::vector<std::string> Lines();

 private:
  void Run();

  Win::KernelHandle FMapping;
  Win::KernelHandle FBufferReady;
  Win::KernelHandle FDataReady;
  void* FView = nullptr;
  std::atomic<bool> FStop{false};
  std::mutex FLock;
  std::vector<std::string> FLines;
  std::thread FThread;
};

}  // namespace UiTest
