/*
 * Decides whether a WINDOWPOS change is a plain move, and pulls a moved window's corner onto
 * work-area edges close to it.
 */
#include "ui/Snapping.h"

#include <cstdlib>

namespace Ui {

bool IsSnappableMove(const WINDOWPOS& Pos, SIZE CurrentSize) {
  if (Pos.flags & SWP_NOMOVE) return false;
  if (Pos.x == 0 && Pos.y == 0) return false;
  if (!(Pos.flags & SWP_NOSIZE) && (Pos.cx != CurrentSize.cx || Pos.cy != CurrentSize.cy)) return false;
  return true;
}

POINT SnapToWorkArea(POINT Proposed, SIZE Size, const RECT& WorkArea, int Buffer) {
  POINT At = Proposed;
  // With Buffer 10 and a work-area left of 0, an x of 7 becomes 0, while an x of 10 stays where it
  // is.
  if (std::abs(At.x - WorkArea.left) < Buffer) At.x = WorkArea.left;
  if (std::abs(At.y - WorkArea.top) < Buffer) At.y = WorkArea.top;
  if (std::abs(At.x + Size.cx - WorkArea.right) < Buffer) At.x = WorkArea.right - Size.cx;
  if (std::abs(At.y + Size.cy - WorkArea.bottom) < Buffer) At.y = WorkArea.bottom - Size.cy;
  return At;
}

}  // namespace Ui
