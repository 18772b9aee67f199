#include "desktops/DesktopWay.h"

void TDesktopWay::Start(const TDesktopFacts& Facts, const GUID& Target) {
  Stop();
  if (!Facts.Known()) return;
  FRunning = true;
  FTarget = Target;
  FStart = Facts.CurrentId();
  FSteps = 0;
  StepFrom(Facts);
}

void TDesktopWay::FactsRead(const TDesktopFacts& Facts) { Answer(Facts, false); }

void TDesktopWay::StepTimeUp(const TDesktopFacts& Facts) { Answer(Facts, true); }

void TDesktopWay::Stop() noexcept {
  if (!FRunning) return;
  FRunning = false;
  FSystem.StopStepTime();
}

void TDesktopWay::Answer(const TDesktopFacts& Facts, bool TimeUp) {
  if (!FRunning) return;
  if (!Facts.Known()) {
    End(Facts);
    return;
  }
  if (IsEqualGUID(Facts.CurrentId(), FFrom)) {
    // A step that brings no change would only be repeated.
    if (TimeUp) End(Facts);
    return;
  }
  FSystem.StopStepTime();
  const int Ahead = FArrow == VK_RIGHT ? 1 : -1;
  const std::optional<int> From = Facts.IndexOf(FFrom);
  const std::optional<int> To = Facts.IndexOf(FTarget);
  // The step's own answer is the neighbour it headed for; one that lands past the target (the
  // list changed under it) is not undone. Any other change is taken as the place to go on from.
  if (From && To && Facts.Current == *From + Ahead && (Facts.Current - *To) * Ahead > 0) {
    End(Facts);
    return;
  }
  StepFrom(Facts);
}

void TDesktopWay::StepFrom(const TDesktopFacts& Facts) {
  const std::optional<int> To = Facts.IndexOf(FTarget);
  // Even a way that the user keeps turning around never takes more steps than there are desktops.
  if (!To || *To == Facts.Current || FSteps >= Facts.Count()) {
    End(Facts);
    return;
  }
  FArrow = *To > Facts.Current ? VK_RIGHT : VK_LEFT;
  FFrom = Facts.CurrentId();
  ++FSteps;
  if (!FSystem.SendStep(FArrow)) {
    End(Facts);
    return;
  }
  FSystem.StartStepTime(DesktopStepTimeoutMs);
}

void TDesktopWay::End(const TDesktopFacts& Facts) {
  const bool Moved = Facts.Known() && !IsEqualGUID(Facts.CurrentId(), FStart);
  Stop();
  if (Moved && OnArrived) OnArrived();
}

std::optional<int> RoundTarget(TDesktopMove Move, const TDesktopFacts& Facts, bool WrapAround) noexcept {
  if (!WrapAround || Facts.Count() < 2) return std::nullopt;
  const int Last = Facts.Count() - 1;
  if (Move == dmNext && Facts.Current == Last) return 0;
  if (Move == dmPrevious && Facts.Current == 0) return Last;
  return std::nullopt;
}
