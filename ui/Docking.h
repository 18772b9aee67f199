// Where docked controls go in a client area.
#pragma once

#include <windows.h>

#include <vector>

namespace Ui {

enum TAlign { alNone, alLeft, alRight };

// A control's place as designed at 96 DPI.
struct TBounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

struct TDockItem {
  TAlign Align = alNone;
  TBounds Design;
};

// The client rectangles of the items, in order, for a client area of the given size at Dpi:
// left-docked items stack from the left edge and right-docked ones from the right edge, both
// with their scaled width and the full client height; the others keep their scaled bounds.
std::vector<RECT> ArrangeDocked(const std::vector<TDockItem>& Items, SIZE Client, UINT Dpi);

}  // namespace Ui
