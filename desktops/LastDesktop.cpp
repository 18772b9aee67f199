#include "desktops/LastDesktop.h"

void TLastDesktop::See(const TDesktopFacts& Facts, bool WayRunning) noexcept {
  if (WayRunning || !Facts.Known()) return;
  const GUID& Current = Facts.CurrentId();
  if (FCurrent && !IsEqualGUID(*FCurrent, Current)) FLast = FCurrent;
  FCurrent = Current;
}

std::optional<int> TLastDesktop::PlaceIn(const TDesktopFacts& Facts) const noexcept {
  if (!FLast || !Facts.Known()) return std::nullopt;
  const std::optional<int> Place = Facts.IndexOf(*FLast);
  if (Place == Facts.Current) return std::nullopt;
  return Place;
}
