// Going to a desktop through the system's own shortcuts, driven by the owner's message loop:
// one whole Win+Ctrl+arrow, then a wait with no key down until Explorer's registry shows another
// desktop current or the step's time runs out, then the next step. The way heads for the
// target's GUID, so desktops made or closed on the way do not lead it astray.
#pragma once

#include "desktops/DesktopFacts.h"

#include <functional>
#include <optional>

// What a way goes through: the keys it sends and the time a step may take.
class TDesktopWaySystem {
 public:
  virtual ~TDesktopWaySystem() = default;
  // Win+Ctrl+Arrow, whole; false when the system took in less, with its keys up again.
  virtual bool SendStep(BYTE Arrow) = 0;
  // The owner reads the facts anew and calls StepTimeUp once TimeoutMs have passed, unless
  // StopStepTime comes first.
  virtual void StartStepTime(DWORD TimeoutMs) = 0;
  virtual void StopStepTime() = 0;
};

// How long one step may take before the way is given up.
inline constexpr DWORD DesktopStepTimeoutMs = 500;

class TDesktopWay {
 public:
  explicit TDesktopWay(TDesktopWaySystem& System) noexcept : FSystem(System) {}
  TDesktopWay(const TDesktopWay&) = delete;
  TDesktopWay& operator=(const TDesktopWay&) = delete;

  bool Running() const noexcept { return FRunning; }
  // Ends a way that runs, then heads for Target from Facts, which the caller has just read
  // anew. Nothing happens while they are unknown, or when Target is current or not listed.
  void Start(const TDesktopFacts& Facts, const GUID& Target);
  // The facts read anew after the registry signalled: a change of the current desktop is
  // the step's answer, or, where the step cannot have made it, the user's, and the new place
  // to go on from. Other changes (a name) leave the step waiting for the rest of its time.
  void FactsRead(const TDesktopFacts& Facts);
  // The facts read anew once the step's time ran out: without a change the way ends.
  void StepTimeUp(const TDesktopFacts& Facts);
  // Ends the way where it is: between the steps no key is down.
  void Stop() noexcept;

  // Runs when a way ends by itself on another desktop than the one it started from.
  std::function<void()> OnArrived;

 private:
  void Answer(const TDesktopFacts& Facts, bool TimeUp);
  // The next step from the current desktop, or the end when there is none to take.
  void StepFrom(const TDesktopFacts& Facts);
  void End(const TDesktopFacts& Facts);

  TDesktopWaySystem& FSystem;
  bool FRunning = false;
  GUID FTarget{};
  GUID FStart{};  // current when the way started
  GUID FFrom{};   // current when the last step was sent
  BYTE FArrow = 0;
  int FSteps = 0;
};

enum TDesktopMove { dmPrevious, dmNext };

// Where the previous or next command goes while going round is on and the facts are known:
// from the first desktop back to the last, and from the last on to the first. Nothing means
// the plain arrow of today's command: while the facts are unknown, with the option off, with
// a single desktop, and everywhere but at the two ends.
std::optional<int> RoundTarget(TDesktopMove Move, const TDesktopFacts& Facts, bool WrapAround) noexcept;
