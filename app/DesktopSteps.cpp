#include "app/DesktopSteps.h"

#include "app/DesktopWatcher.h"

void TWatchedDesktopSteps::SendKey(BYTE VirtualKey, bool Down) {
  keybd_event(VirtualKey, 0, Down ? 0 : KEYEVENTF_KEYUP, 0);
}

std::optional<int> TWatchedDesktopSteps::WaitForStep(int From, DWORD TimeoutMs) {
  const ULONGLONG Deadline = GetTickCount64() + TimeoutMs;
  for (;;) {
    const TDesktopFacts& Facts = FWatcher.Facts();
    if (!Facts.Known()) return std::nullopt;
    if (Facts.Current != From) return Facts.Current;
    // A change of a name or of another value is not the step; wait on for the rest of the time.
    const ULONGLONG Now = GetTickCount64();
    if (Now >= Deadline || !FWatcher.WaitForChange(static_cast<DWORD>(Deadline - Now))) return From;
  }
}

std::optional<int> GoToDesktop(TDesktopStepSystem& System, int From, int To) {
  if (From == To) return From;
  const bool Right = To > From;
  const BYTE Arrow = Right ? VK_RIGHT : VK_LEFT;
  const TKeySender Sender = [&System](BYTE VirtualKey, bool Down) { System.SendKey(VirtualKey, Down); };
  THeldKeys Modifiers(Sender);
  Modifiers.Press(VK_LWIN);
  Modifiers.Press(VK_CONTROL);
  int Current = From;
  while (Current != To) {
    {
      THeldKeys Step(Sender);
      Step.Press(Arrow);
    }
    const std::optional<int> Next = System.WaitForStep(Current, DesktopStepTimeoutMs);
    if (!Next) return std::nullopt;
    const bool Towards = Right ? *Next > Current : *Next < Current;
    Current = *Next;
    // A step that went nowhere or the wrong way would only repeat; one that jumped past the
    // target must not be followed by a step back.
    if (!Towards || (Right ? Current > To : Current < To)) break;
  }
  return Current;
}

std::optional<int> RoundTarget(TDesktopMove Move, const TDesktopFacts& Facts, bool WrapAround) noexcept {
  if (!WrapAround || Facts.Count() < 2) return std::nullopt;
  const int Last = Facts.Count() - 1;
  if (Move == dmNext && Facts.Current == Last) return 0;
  if (Move == dmPrevious && Facts.Current == 0) return Last;
  return std::nullopt;
}
