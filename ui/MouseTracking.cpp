#include "ui/MouseTracking.h"

namespace Ui {

void TrackMouse(HWND Wnd, DWORD Flags) noexcept {
  TRACKMOUSEEVENT Now{};
  Now.cbSize = sizeof(Now);
  Now.dwFlags = TME_QUERY;
  const bool SamePart =
      TrackMouseEvent(&Now) && Now.hwndTrack == Wnd && (Now.dwFlags & TME_NONCLIENT) == (Flags & TME_NONCLIENT);
  const DWORD Kept = SamePart ? Now.dwFlags & (TME_HOVER | TME_LEAVE) : 0;
  // A hover request starts the hover time afresh, as it always has; a leave needs no renewal.
  if (!(Flags & TME_HOVER) && (Kept & TME_LEAVE)) return;
  TRACKMOUSEEVENT Track{};
  Track.cbSize = sizeof(Track);
  Track.dwFlags = Flags | Kept;
  Track.hwndTrack = Wnd;
  Track.dwHoverTime = HOVER_DEFAULT;
  TrackMouseEvent(&Track);
}

}  // namespace Ui
