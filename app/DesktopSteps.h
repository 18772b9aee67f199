// Going to a desktop through the system's own shortcuts: Win+Ctrl and an arrow once per
// desktop on the way, each step waiting until Explorer's registry shows the next one current.
#pragma once

#include "app/DesktopFacts.h"
#include "app/HeldKeys.h"

#include <optional>

class TDesktopWatcher;

// What the steps go through: the keys they send and the answer of the registry.
class TDesktopStepSystem {
 public:
  virtual ~TDesktopStepSystem() = default;
  // One key-down or key-up.
  virtual void SendKey(BYTE VirtualKey, bool Down) = 0;
  // Waits at most TimeoutMs until another desktop than From is current, and gives the one
  // current then: From again when nothing changed, nothing when the facts became unknown.
  virtual std::optional<int> WaitForStep(int From, DWORD TimeoutMs) = 0;
};

// The system's input and the watcher's facts.
class TWatchedDesktopSteps final : public TDesktopStepSystem {
 public:
  explicit TWatchedDesktopSteps(TDesktopWatcher& Watcher) noexcept : FWatcher(Watcher) {}
  void SendKey(BYTE VirtualKey, bool Down) override;
  std::optional<int> WaitForStep(int From, DWORD TimeoutMs) override;

 private:
  TDesktopWatcher& FWatcher;
};

// How long one step may take before the way is given up.
inline constexpr DWORD DesktopStepTimeoutMs = 500;

// From desktop From to desktop To (indexes in Task View's order): presses Win and Ctrl, then
// the arrow towards To once per step, each time waiting for the next desktop to be current.
// Stops as soon as To is current, or when a step brings no change or leads past To or away
// from it, so it never goes further than asked. Ctrl and Win come up on every path, also
// when an error passes. Gives the desktop current at the end; nothing when the facts became
// unknown on the way.
std::optional<int> GoToDesktop(TDesktopStepSystem& System, int From, int To);

enum TDesktopMove { dmPrevious, dmNext };

// Where the previous or next command goes while going round is on and the facts are known:
// from the first desktop back to the last, and from the last on to the first. Nothing means
// the plain arrow of today's command: while the facts are unknown, with the option off, with
// a single desktop, and everywhere but at the two ends.
std::optional<int> RoundTarget(TDesktopMove Move, const TDesktopFacts& Facts, bool WrapAround) noexcept;
