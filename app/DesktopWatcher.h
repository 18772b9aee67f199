// Keeps the desktop facts up to date by watching Explorer's keys in the user's registry. The
// system sets an event at a change; the owner's message loop waits on the events and has the
// facts read again on its own thread. No thread, timer or wait runs while nothing changes.
#pragma once

#include "app/DesktopFacts.h"
#include "common/WinHandle.h"

#include <array>

class TDesktopWatcher {
 public:
  // The events a wait for a change waits on: one per watched key, and one for facts read by
  // WaitForChange and not yet reported.
  using TSignals = std::array<HANDLE, 5>;

  // Reads the facts and starts watching. When a watched key changes, one of Signals() is set,
  // and stays set until the next Refresh. A key that does not exist yet is watched through its
  // nearest existing parent and picked up when it appears.
  TDesktopWatcher();
  TDesktopWatcher(const TDesktopWatcher&) = delete;
  TDesktopWatcher& operator=(const TDesktopWatcher&) = delete;
  ~TDesktopWatcher() = default;

  // The facts as last read.
  const TDesktopFacts& Facts() const noexcept { return FFacts; }
  // Manual-reset events, open as long as the watcher; any one set means Refresh has news. One
  // the system could not make is null, and its key goes unwatched.
  TSignals Signals() const noexcept;
  // Once a signal is set, on the thread that made the watcher: watches again, reads the facts
  // anew and resets the signals. True when the facts differ from those the last Refresh gave,
  // also when a WaitForChange in between has read them already.
  bool Refresh();
  // Waits on the calling thread, without its message loop, at most TimeoutMs until the facts
  // differ from Facts(); true when they did, and Facts() then gives them.
  bool WaitForChange(DWORD TimeoutMs);

 private:
  // One request to the system for the changes of a key.
  struct TKeyWatch {
    Win::RegistryKey Key;
    Win::KernelHandle Signal;  // manual-reset, set by the system at a change
    // The system's one signal is asked for and not yet given; each request counts once.
    bool Armed = false;
  };
  // A key to watch: its own changes with those of its subkeys, and its deletion, which the
  // system tells only to its parent. Where it is not there yet, its nearest parent that is.
  struct TPathWatch {
    std::wstring Path;
    std::wstring HerePath;  // where Here is open
    bool AtPath = false;
    TKeyWatch Here;    // at Path, or at the nearest existing parent
    TKeyWatch Parent;  // Path's parent, for the names of its subkeys, while Here is at Path
  };
  static void Start(TKeyWatch& Watch);
  // Takes back the signals the system has given, so their keys are watched again.
  void TakeSignals();
  // Asks the system for the next change of the keys that have signalled, opening the key
  // first when it has appeared, or its nearest parent when it has gone.
  static void Arm(TPathWatch& Watch);
  static void Reopen(TPathWatch& Watch, bool Gone);
  static void Request(TKeyWatch& Watch, bool Subtree, DWORD Changes);
  void ArmAndRead();

  DWORD FSessionId;
  TDesktopFacts FFacts;
  TDesktopFacts FReported;
  // The key of the list and the names, and the logon session's key of the current desktop.
  std::array<TPathWatch, 2> FWatches;
  Win::KernelHandle FUnreported;  // set by WaitForChange once it has read the facts
};
