// Edge snapping of a window that is being moved.
#pragma once

#include <windows.h>

namespace Ui {

// True when the change moves the window, to anywhere but (0, 0), and keeps its size.
bool IsSnappableMove(const WINDOWPOS& Pos, SIZE CurrentSize);

// The proposed top-left corner, shifted so that every window edge nearer than Buffer pixels
// to the same edge of the work area lies on it. Edges are taken left, top, right, bottom, so
// a later edge wins over an earlier one.
POINT SnapToWorkArea(POINT Proposed, SIZE Size, const RECT& WorkArea, int Buffer);

}  // namespace Ui
