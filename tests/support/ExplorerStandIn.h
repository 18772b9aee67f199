// Stands in for Explorer's desktop switching: a low-level keyboard hook on a thread of its own
// sees Win+Ctrl+Left and Win+Ctrl+Right, from this process or any other, and moves
// "CurrentVirtualDesktop" one place along "VirtualDesktopIDs", as Explorer does. At either end
// of the list the shortcut does nothing: Explorer does not go round. Like Explorer, which writes
// the registry once its animation is over, it can answer late. The keys pass on unchanged, so a
// key recorder sees them too. Win+Ctrl+D appends a new desktop to the list and makes it current;
// Win+Ctrl+F4 takes the current one out of a list of two or more and makes its left neighbour
// current, or its right one for the first; both answer at once.
#pragma once

#include "tests/support/DesktopRegistry.h"
#include "tests/support/KeyboardHookThread.h"

#include <atomic>
#include <deque>
#include <map>

namespace TestSupport {

class TExplorerStandIn {
 public:
  // Answers at the test's word alone (AnswerOne): a late Explorer whose moment the test picks.
  static constexpr UINT AnswerWhenTold = INFINITE;

  // The hook is in place when the constructor returns. A missing current value counts as the
  // first desktop, as Explorer has it before the first switch of a session. Each shortcut moves
  // the current desktop AnswerAfterMs after its arrow went down.
  explicit TExplorerStandIn(TDesktopLayout Layout, UINT AnswerAfterMs = 0);
  TExplorerStandIn(const TExplorerStandIn&) = delete;
  TExplorerStandIn& operator=(const TExplorerStandIn&) = delete;

  bool Hooked() const noexcept { return FHook.Hooked(); }
  // The shortcuts handled so far, and the moves of the current desktop they made.
  int Shortcuts() const noexcept { return FShortcuts; }
  int Switches() const noexcept { return FSwitches; }
  // With AnswerWhenTold: the shortcuts seen and not yet answered, and answering the oldest.
  int Waiting() const noexcept { return FWaiting; }
  void AnswerOne() const noexcept;

 private:
  void See(DWORD VirtualKey, bool Down);
  void Answer(const MSG& Message);
  void Move(int Direction);
  void MakeDesktop();
  void CloseDesktop();

  TDesktopLayout FLayout;
  UINT FAnswerAfterMs;
  // The answers still to come, by their timer; only the hook's thread uses it.
  std::map<UINT_PTR, int> FLateMoves;
  // The answers waiting for the test's word; only the hook's thread uses it.
  std::deque<int> FToldMoves;
  std::atomic<int> FWaiting{0};
  // Only the hook's thread reads and writes these.
  bool FWinDown = false;
  bool FCtrlDown = false;
  std::atomic<int> FShortcuts{0};
  std::atomic<int> FSwitches{0};
  TKeyboardHookThread FHook;  // last: it runs on the rest
};

}  // namespace TestSupport
