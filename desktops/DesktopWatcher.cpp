#include "desktops/DesktopWatcher.h"

#include "desktops/ExplorerRegistry.h"

#include <string>

namespace {

bool KeyIsThere(HKEY Key) {
  return RegQueryInfoKeyW(Key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr) == ERROR_SUCCESS;
}

}  // namespace

HKEY TWatchedRegistry::OpenForWatching(const std::wstring& Path) const {
  HKEY Key = nullptr;
  return RegOpenKeyExW(HKEY_CURRENT_USER, Path.c_str(), 0, KEY_NOTIFY | KEY_QUERY_VALUE, &Key) == ERROR_SUCCESS
             ? Key
             : nullptr;
}

bool TWatchedRegistry::RequestChange(HKEY Key, bool Subtree, DWORD Changes, HANDLE Event) const {
  return RegNotifyChangeKeyValue(Key, Subtree, Changes, Event, TRUE) == ERROR_SUCCESS;
}

const TWatchedRegistry& UserWatchedRegistry() noexcept {
  static const TWatchedRegistry Registry;
  return Registry;
}

TDesktopWatcher::TDesktopWatcher(const TWatchedRegistry& Registry)
    : FRegistry(Registry), FSessionId(CurrentSessionId()) {
  FWatches[0].Path = ExplorerRegistry::VirtualDesktopsKey;
  FWatches[1].Path = SessionDesktopsKey(FSessionId);
  for (TPathWatch& Watch : FWatches) {
    Start(Watch.Here);
    Start(Watch.Parent);
  }
  ArmAndRead();
  FReported = FFacts;
}

void TDesktopWatcher::Start(TKeyWatch& Watch) { Watch.Signal.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr)); }

TDesktopWatcher::TSignals TDesktopWatcher::Signals() const noexcept {
  return {FWatches[0].Here.Signal.Get(), FWatches[0].Parent.Signal.Get(), FWatches[1].Here.Signal.Get(),
          FWatches[1].Parent.Signal.Get()};
}

bool TDesktopWatcher::Refresh() {
  TakeSignals();
  ArmAndRead();
  const bool Changed = FFacts != FReported;
  FReported = FFacts;
  return Changed;
}

void TDesktopWatcher::TakeSignals() {
  for (TPathWatch& Watch : FWatches)
    for (TKeyWatch* Key : {&Watch.Here, &Watch.Parent})
      if (WaitForSingleObject(Key->Signal.Get(), 0) == WAIT_OBJECT_0) {
        ResetEvent(Key->Signal.Get());
        Key->Armed = false;
      }
}

void TDesktopWatcher::ArmAndRead() {
  // Watching again before reading, so a change made while reading is signalled, not lost.
  for (TPathWatch& Watch : FWatches) Arm(Watch);
  FFacts = ReadDesktopFacts(FRegistry, FSessionId);
}

void TDesktopWatcher::Arm(TPathWatch& Watch) {
  const bool Gone = Watch.Here.Key && !KeyIsThere(Watch.Here.Key.Get());
  if (!Watch.Here.Armed || Gone) Reopen(Watch, Gone);
  RequestChanges(Watch);
  // A key made between the look for it and the request on its stand-in is a name the stand-in
  // has already: nothing would ever tell of it. So look again once the request is in, and move
  // down to whatever came meanwhile.
  while (!Watch.AtPath && Reopen(Watch, false)) RequestChanges(Watch);
}

void TDesktopWatcher::RequestChanges(TPathWatch& Watch) {
  // The names lie below the list's key, so the key is watched with its subtree. A parent that
  // stands in for a key not there yet is watched only for keys made right below it: a subtree
  // watch there (Explorer's whole key) would wake the bar at every change of Explorer's state.
  if (Watch.AtPath) {
    Request(Watch.Here, true, REG_NOTIFY_CHANGE_LAST_SET | REG_NOTIFY_CHANGE_NAME);
    Request(Watch.Parent, false, REG_NOTIFY_CHANGE_NAME);
  } else {
    Request(Watch.Here, false, REG_NOTIFY_CHANGE_NAME);
  }
}

// A key closed with a request on it signals, so a key still the nearest one stays open.
bool TDesktopWatcher::Reopen(TPathWatch& Watch, bool Gone) {
  // The key itself, or the nearest parent that is there; HKEY_CURRENT_USER\Software always is.
  std::wstring Path = Watch.Path;
  Win::RegistryKey Nearest(FRegistry.OpenForWatching(Path));
  while (!Nearest && Path.rfind(L'\\') != std::wstring::npos) {
    Path.resize(Path.rfind(L'\\'));
    Nearest.Reset(FRegistry.OpenForWatching(Path));
  }
  if (!Gone && Watch.Here.Key && Path == Watch.HerePath) return false;
  Watch.Here.Key = std::move(Nearest);
  Watch.Here.Armed = false;
  Watch.HerePath = Path;
  Watch.AtPath = Watch.Here.Key && Path == Watch.Path;
  Watch.Parent.Key.Reset(Watch.AtPath ? FRegistry.OpenForWatching(Path.substr(0, Path.rfind(L'\\'))) : nullptr);
  Watch.Parent.Armed = false;
  return true;
}

void TDesktopWatcher::Request(TKeyWatch& Watch, bool Subtree, DWORD Changes) {
  if (Watch.Armed || !Watch.Key) return;
  // Armed before the request, so a signal that comes at once is not overwritten.
  Watch.Armed = true;
  if (!FRegistry.RequestChange(Watch.Key.Get(), Subtree, Changes, Watch.Signal.Get())) Watch.Armed = false;
}
