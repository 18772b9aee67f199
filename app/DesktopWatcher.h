// Keeps the desktop facts up to date by watching Explorer's keys in the user's registry. The
// system signals a change; a wait of the thread pool posts one message to the owner's window,
// and the owner reads the facts again on its own thread. Nothing runs while nothing changes.
#pragma once

#include "app/DesktopFacts.h"
#include "common/WinHandle.h"

#include <array>
#include <atomic>

class TDesktopWatcher {
 public:
  static constexpr UINT ChangeMessage = WM_APP + 21;

  // Reads the facts and starts watching. When a watched key changes, Message is posted to
  // Target, once until the next Refresh. A key that does not exist yet is watched through its
  // nearest existing parent and picked up when it appears.
  explicit TDesktopWatcher(HWND Target, UINT Message = ChangeMessage);
  TDesktopWatcher(const TDesktopWatcher&) = delete;
  TDesktopWatcher& operator=(const TDesktopWatcher&) = delete;
  ~TDesktopWatcher() = default;

  // The facts as last read.
  const TDesktopFacts& Facts() const noexcept { return FFacts; }
  // For the posted message, on the thread that made the watcher: watches again and reads the
  // facts anew. True when they differ from those the last Refresh gave, also when a
  // WaitForChange in between has read them already.
  bool Refresh();
  // Waits on the calling thread, without its message loop, at most TimeoutMs until the facts
  // differ from Facts(); true when they did, and Facts() then gives them.
  bool WaitForChange(DWORD TimeoutMs);

 private:
  // One request to the system for the changes of a key, with the wait that posts its signal.
  struct TKeyWatch {
    TDesktopWatcher* Owner = nullptr;
    Win::RegistryKey Key;
    Win::KernelHandle Signal;  // auto-reset, set by the system at a change
    // The system's one signal is asked for and not yet given; each request counts once.
    std::atomic<bool> Armed{false};
    Win::WaitRegistration Wait;  // last, so it is unregistered before the rest goes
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
  static void CALLBACK KeyChanged(void* Watch, BOOLEAN TimedOut) noexcept;
  void Start(TKeyWatch& Watch);
  // Asks the system for the next change of the keys that have signalled, opening the key
  // first when it has appeared, or its nearest parent when it has gone.
  static void Arm(TPathWatch& Watch);
  static void Reopen(TPathWatch& Watch, bool Gone);
  static void Request(TKeyWatch& Watch, bool Subtree, DWORD Changes);
  void ArmAndRead();

  HWND FTarget;
  UINT FMessage;
  DWORD FSessionId;
  TDesktopFacts FFacts;
  TDesktopFacts FReported;
  std::atomic<bool> FPosted{false};
  Win::KernelHandle FChanged;  // auto-reset, set with every signal, for WaitForChange
  // Declared after what their callbacks use, so they go first: the key of the list and the
  // names, and the logon session's key of the current desktop.
  std::array<TPathWatch, 2> FWatches;
};
