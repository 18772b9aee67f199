// Keeps the desktop facts up to date by watching Explorer's keys in the user's registry. The
// system sets an event at a change; the owner's message loop waits on the events and has the
// facts read again on its own thread. No thread, timer or wait runs while nothing changes.
#pragma once

#include "common/WinHandle.h"
#include "desktops/DesktopFacts.h"

#include <array>

// The user's registry as the watcher opens, watches and reads it; a test steps in between.
class TWatchedRegistry : public TUserRegistry {
 public:
  // The key under HKEY_CURRENT_USER, open for reading and watching; null when it is not there.
  virtual HKEY OpenForWatching(const std::wstring& Path) const;
  // Asks the system to set Event once, at the next such change of Key.
  virtual bool RequestChange(HKEY Key, bool Subtree, DWORD Changes, HANDLE Event) const;
};

const TWatchedRegistry& UserWatchedRegistry() noexcept;

class TDesktopWatcher {
 public:
  // The events the owner's loop waits on: one per watched key.
  using TSignals = std::array<HANDLE, 4>;

  // Reads the facts and starts watching. When a watched key changes, one of Signals() is set,
  // and stays set until the next Refresh. A key that does not exist yet is watched through its
  // nearest existing parent and picked up when it appears. Registry must outlive the watcher.
  explicit TDesktopWatcher(const TWatchedRegistry& Registry = UserWatchedRegistry());
  TDesktopWatcher(const TDesktopWatcher&) = delete;
  TDesktopWatcher& operator=(const TDesktopWatcher&) = delete;
  ~TDesktopWatcher() = default;

  // The facts as last read.
  const TDesktopFacts& Facts() const noexcept { return FFacts; }
  // Manual-reset events, open as long as the watcher; any one set means Refresh has news. One
  // the system could not make is null, and its key goes unwatched.
  TSignals Signals() const noexcept;
  // On the thread that made the watcher, after a signal or whenever the facts must be fresh:
  // takes back the signals, watches again, reads the facts anew. True when they differ from
  // those the last Refresh gave.
  bool Refresh();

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
  void Arm(TPathWatch& Watch);
  void RequestChanges(TPathWatch& Watch);
  // Opens the key or its nearest parent; true when Here moved.
  bool Reopen(TPathWatch& Watch, bool Gone);
  void Request(TKeyWatch& Watch, bool Subtree, DWORD Changes);
  void ArmAndRead();

  const TWatchedRegistry& FRegistry;
  DWORD FSessionId;
  TDesktopFacts FFacts;
  TDesktopFacts FReported;
  // The key of the list and the names, and the logon session's key of the current desktop.
  std::array<TPathWatch, 2> FWatches;
};
