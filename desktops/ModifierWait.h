// The wait for the user's own Ctrl, Win and Alt to be up again after a hotkey, before the bar
// sends keys of its own: a step sent while they are down would carry the user's Alt, and the
// step's key-ups would let go of keys the user still holds. A short window timer reads the keys'
// state while, and only while, the bar waits.
#pragma once

#include <windows.h>

enum TModifierTick { mtNotOurs, mtStillDown, mtUp, mtGaveUp };

// How long the bar waits for the keys before it gives the command up.
inline constexpr ULONGLONG ModifierWaitMs = 2000;

class TModifierWait {
 public:
  explicit TModifierWait(HWND Bar) noexcept : FBar(Bar) {}
  TModifierWait(const TModifierWait&) = delete;
  TModifierWait& operator=(const TModifierWait&) = delete;
  ~TModifierWait() { Stop(); }

  // True when the keys are up already; otherwise the wait starts (or starts again) and a later
  // WM_TIMER tells when they are.
  bool Start() noexcept;
  void Stop() noexcept;
  // What a WM_TIMER of the bar means for the wait; the timer is gone once the keys are up or
  // the wait gave up.
  TModifierTick HandleTimer(WPARAM Timer) noexcept;

 private:
  // Among the bar's timers; the step timer has 0x4D56.
  static constexpr UINT_PTR TimerId = 0x4D57;

  HWND FBar;
  bool FWaiting = false;
  ULONGLONG FSince = 0;
};
