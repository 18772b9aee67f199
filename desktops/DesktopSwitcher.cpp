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

void TDesktopSwitcher::OpenTaskView() {
  Stop();
  ::OpenTaskView(FBar);
}

void TDesktopSwitcher::Stop() noexcept {
  FWay.Stop();
  FPlainFrom.reset();
  StopStepTime();
}

bool TDesktopSwitcher::HandleTimer(WPARAM TimerId) {
  if (TimerId != StepTimerId) return false;
  StopStepTime();
  ReadFacts();
  CheckPlainLanding();
  // Its time is over: a plain shortcut that has not landed by now is not waited for any longer.
  FPlainFrom.reset();
  FWay.StepTimeUp(FWatcher.Facts());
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
}

void TDesktopSwitcher::WatcherSignalled() {
  ReadFacts();
  CheckPlainLanding();
  FWay.FactsRead(FWatcher.Facts());
}

void TDesktopSwitcher::CheckPlainLanding() {
  const TDesktopFacts& Facts = FWatcher.Facts();
  if (!FPlainFrom || !Facts.Known() || IsEqualGUID(Facts.CurrentId(), *FPlainFrom)) return;
  FPlainFrom.reset();
  StopStepTime();
  if (OnLanded) OnLanded();
}
