#include "desktops/DesktopSwitcher.h"

#include "desktops/DesktopCommands.h"
#include "desktops/WholeShortcut.h"
#include "ui/Application.h"

#include <utility>

namespace {

// The step timer's id among the bar's timers.
constexpr UINT_PTR StepTimerId = 0x4D56;

}  // namespace

TDesktopSwitcher::TDesktopSwitcher(Ui::TApplication& Application, HWND Bar, std::function<void()> OnFactsChanged)
    : FApplication(Application), FBar(Bar), FOnFactsChanged(std::move(OnFactsChanged)), FWay(*this) {
  FWay.OnArrived = [this] {
    if (OnLanded) OnLanded();
  };
  for (HANDLE Signal : FWatcher.Signals()) FApplication.WaitFor(Signal, [this] { WatcherSignalled(); });
  SeeLastDesktop();
}

TDesktopSwitcher::~TDesktopSwitcher() {
  Stop();
  for (HANDLE Signal : FWatcher.Signals()) FApplication.StopWaitingFor(Signal);
}

void TDesktopSwitcher::Switch(TDesktopMove Move, bool GoRound) {
  Stop();
  // The loop may not have seen the registry's latest signal yet, and no modal loop looks at it.
  ReadFacts();
  const TDesktopFacts& Facts = FWatcher.Facts();
  if (const auto Target = RoundTarget(Move, Facts, GoRound)) {
    FWay.Start(Facts, Facts.Desktops[static_cast<std::size_t>(*Target)].Id);
    return;
  }
  SwitchDesktop(Move == dmPrevious ? VK_LEFT : VK_RIGHT);
  AwaitPlainLanding();
}

void TDesktopSwitcher::SendDesktopShortcut(BYTE Key) {
  Stop();
  ReadFacts();
  if (SendWholeShortcut({VK_LWIN, VK_CONTROL, Key}, SendSystemInput)) AwaitPlainLanding();
}

void TDesktopSwitcher::AwaitPlainLanding() {
  const TDesktopFacts& Facts = FWatcher.Facts();
  if (!Facts.Known()) {
    if (OnLanded) OnLanded();
    return;
  }
  FPlainFrom = Facts.CurrentId();
  StartStepTime(DesktopStepTimeoutMs);
  ReadFacts();
  CheckPlainLanding();
}

void TDesktopSwitcher::GoTo(const GUID& Desktop) {
  Stop();
  ReadFacts();
  FWay.Start(FWatcher.Facts(), Desktop);
}

// The last desktop is the one before a way under way once that has ended, so the way ends first
// for it; a desktop by its place only once the place is known to be there.
void TDesktopSwitcher::GoToPlace(std::optional<int> Place, UINT WaitFor) {
  ReadFacts();
  if (Place && *Place >= FWatcher.Facts().Count()) return;
  Stop();
  ReadFacts();
  const TDesktopFacts& Facts = FWatcher.Facts();
  if (!Place) Place = FLast.PlaceIn(Facts);
  if (!Place || *Place >= Facts.Count()) return;
  const GUID Target = Facts.Desktops[static_cast<std::size_t>(*Place)].Id;
  if (!HotKeyModifiersDown(WaitFor)) {
    GoTo(Target);
    return;
  }
  FAfterKeys = Target;
  FKeysWaitedFor = WaitFor;
  FKeysSince = GetTickCount64();
  StartStepTime(ModifierPollMs);
}

void TDesktopSwitcher::OpenTaskView(HWND From) {
  Stop();
  ::OpenTaskView(From);
}

void TDesktopSwitcher::Stop() noexcept {
  FWay.Stop();
  FPlainFrom.reset();
  StopStepTime();
  FAfterKeys.reset();
}

bool TDesktopSwitcher::HandleTimer(WPARAM TimerId) {
  if (TimerId != StepTimerId) return false;
  if (FAfterKeys) {
    // Held too long, the command is given up; the way, once they are up, ends the wait.
    const bool Down = HotKeyModifiersDown(FKeysWaitedFor);
    if (Down && GetTickCount64() - FKeysSince < ModifierWaitMs) return true;
    const GUID Target = *FAfterKeys;
    if (Down)
      Stop();
    else
      GoTo(Target);
    return true;
  }
  StopStepTime();
  ReadFacts();
  CheckPlainLanding();
  // Its time is over: a plain shortcut that has not landed by now is not waited for any longer.
  FPlainFrom.reset();
  FWay.StepTimeUp(FWatcher.Facts());
  SeeLastDesktop();
  return true;
}

bool TDesktopSwitcher::SendStep(BYTE Arrow) { return SendWholeShortcut({VK_LWIN, VK_CONTROL, Arrow}, SendSystemInput); }

void TDesktopSwitcher::StartStepTime(DWORD TimeoutMs) {
  FStepTimeRunning = SetTimer(FBar, StepTimerId, TimeoutMs, nullptr) != 0;
}

void TDesktopSwitcher::StopStepTime() {
  if (!FStepTimeRunning) return;
  KillTimer(FBar, StepTimerId);
  FStepTimeRunning = false;
}

void TDesktopSwitcher::ReadFacts() {
  if (FWatcher.Refresh() && FOnFactsChanged) FOnFactsChanged();
  SeeLastDesktop();
}

void TDesktopSwitcher::WatcherSignalled() {
  ReadFacts();
  CheckPlainLanding();
  FWay.FactsRead(FWatcher.Facts());
  SeeLastDesktop();
}

void TDesktopSwitcher::CheckPlainLanding() {
  const TDesktopFacts& Facts = FWatcher.Facts();
  if (!FPlainFrom || !Facts.Known() || IsEqualGUID(Facts.CurrentId(), *FPlainFrom)) return;
  FPlainFrom.reset();
  StopStepTime();
  if (OnLanded) OnLanded();
}
