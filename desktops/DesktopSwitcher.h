// The bar's desktop commands with what they know of the desktops: the watch on Explorer's
// registry, the plain shortcuts, and the ways from desktop to desktop that the message loop
// drives, one at a time. Every command starts from facts read anew.
#pragma once

#include "desktops/DesktopWatcher.h"
#include "desktops/DesktopWay.h"
#include "desktops/LastDesktop.h"
#include "desktops/ModifierWait.h"

#include <windows.h>

#include <functional>
#include <optional>

namespace Ui {
class TApplication;
}

class TDesktopSwitcher final : private TDesktopWaySystem {
 public:
  // Bar's window gets the step timer's WM_TIMER, which it hands to HandleTimer. OnFactsChanged
  // runs whenever the facts read differ from the last ones reported.
  TDesktopSwitcher(Ui::TApplication& Application, HWND Bar, std::function<void()> OnFactsChanged);
  TDesktopSwitcher(const TDesktopSwitcher&) = delete;
  TDesktopSwitcher& operator=(const TDesktopSwitcher&) = delete;
  ~TDesktopSwitcher() override;

  const TDesktopFacts& Facts() const noexcept { return FWatcher.Facts(); }
  // The previous or the next desktop: with GoRound, from one end of the list to the other as a
  // way; otherwise the plain shortcut, held long enough for the system to see it.
  void Switch(TDesktopMove Move, bool GoRound);
  // A way to the desktop with this GUID, as "Go to desktop" chose it.
  void GoTo(const GUID& Desktop);
  // A way to the desktop at this place (from 0) of Task View's order, or with none to the last one;
  // a place with no desktop changes nothing, not even a way under way. With WaitFor, a hotkey's
  // modifiers (MOD_...), the way waits until the user has let go of them, and is given up when
  // that takes too long; with 0 it starts at once.
  void GoToPlace(std::optional<int> Place, UINT WaitFor);
  // The last desktop's place in the facts; none while there is none.
  std::optional<int> LastDesktop() const noexcept { return FLast.PlaceIn(FWatcher.Facts()); }
  // Task View from one of the bar's windows; a running way ends first.
  void OpenTaskView(HWND From);
  // Win+Ctrl+D, a new desktop that the system goes to; Win+Ctrl+F4, the current desktop closed,
  // its windows moved to the neighbour that the system goes to. Each lands as a plain switch.
  void NewDesktop() { SendDesktopShortcut('D'); }
  void CloseDesktop() { SendDesktopShortcut(VK_F4); }
  // Ends a running way; the bar closes or another command begins.
  void Stop() noexcept;
  // True for the step timer's WM_TIMER, which it has handled.
  bool HandleTimer(WPARAM TimerId);

  // Runs once a switch has landed: the registry shows another desktop current, or, while the
  // desktops are unknown, the plain shortcut's keys are up again.
  std::function<void()> OnLanded;

 private:
  bool SendStep(BYTE Arrow) override;
  void StartStepTime(DWORD TimeoutMs) override;
  void StopStepTime() override;
  // Sends Win+Ctrl+Key whole, after a running way has ended.
  void SendDesktopShortcut(BYTE Key);
  // Waits for the registry to show another desktop current, up to a step's time.
  void AwaitPlainLanding();
  void ReadFacts();
  // A way starts from facts just read, so the last look outside it was at its start.
  void SeeLastDesktop() noexcept { FLast.See(FWatcher.Facts(), FWay.Running()); }
  void WatcherSignalled();
  // A plain shortcut with known desktops has landed once the registry shows it.
  void CheckPlainLanding();

  Ui::TApplication& FApplication;
  HWND FBar;
  std::function<void()> FOnFactsChanged;
  TDesktopWatcher FWatcher;
  TDesktopWay FWay;
  bool FStepTimeRunning = false;
  // The desktop a plain shortcut left, until the registry shows another or its time runs out.
  std::optional<GUID> FPlainFrom;
  TLastDesktop FLast;
  // Where a hotkey's way goes once the user's keys are up, waited for on the step timer since
  // FKeysSince.
  std::optional<GUID> FAfterKeys;
  UINT FKeysWaitedFor = 0;
  ULONGLONG FKeysSince = 0;
};
