// Stands in for Explorer's desktop switching: a low-level keyboard hook on a thread of its own
// sees Win+Ctrl+Left and Win+Ctrl+Right, from this process or any other, and moves
// "CurrentVirtualDesktop" one place along "VirtualDesktopIDs", as Explorer does. At either end
// of the list the shortcut does nothing: Explorer does not go round. The keys pass on unchanged,
// so a key recorder sees them too.
#pragma once

#include "tests/support/DesktopRegistry.h"

#include <atomic>
#include <thread>

namespace TestSupport {

class TExplorerStandIn {
 public:
  // The hook is in place when the constructor returns. A missing current value counts as the
  // first desktop, as Explorer has it before the first switch of a session.
  explicit TExplorerStandIn(TDesktopLayout Layout);
  TExplorerStandIn(const TExplorerStandIn&) = delete;
  TExplorerStandIn& operator=(const TExplorerStandIn&) = delete;
  ~TExplorerStandIn();

  bool Hooked() const noexcept { return FHooked; }
  // The shortcuts handled so far, and the moves of the current desktop they made.
  int Shortcuts() const noexcept { return FShortcuts; }
  int Switches() const noexcept { return FSwitches; }

 private:
  static LRESULT CALLBACK HookProc(int Code, WPARAM WParam, LPARAM LParam) noexcept;
  void Run(HANDLE Ready);
  void See(DWORD VirtualKey, bool Down);
  void Move(int Direction);

  TDesktopLayout FLayout;
  std::thread FThread;
  DWORD FThreadId = 0;
  bool FHooked = false;
  // Only the hook's thread reads and writes these.
  bool FWinDown = false;
  bool FCtrlDown = false;
  std::atomic<int> FShortcuts{0};
  std::atomic<int> FSwitches{0};
};

}  // namespace TestSupport
