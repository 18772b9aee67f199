/*
 * Tracks the desktop current before this one, skipping reads during a way or while unknown.
 */
#include "desktops/LastDesktop.h"

void TLastDesktop::See(const TDesktopFacts& Facts, bool WayRunning) noexcept {
  if (WayRunning || !Facts.Known()) return;
  const GUID& Current = Facts.CurrentId();
  // Only a change moves the old current into FLast; a repeated read keeps it.
  if (FCurrent && !IsEqualGUID(*FCurrent, Current)) FLast = FCurrent;
  FCurrent = Current;
}
