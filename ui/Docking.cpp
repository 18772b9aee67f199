/*
 * Lays out the items in one pass, keeping the next free left edge and right edge as it goes.
 */
#include "ui/Docking.h"

#include "ui/Dpi.h"

namespace Ui {

std::vector<RECT> ArrangeDocked(const std::vector<TDockItem>& Items, SIZE Client, UINT Dpi) {
  std::vector<RECT> Rects;
  Rects.reserve(Items.size());
  int NextLeft = 0, NextRight = Client.cx;
  for (const auto& Item : Items) {
    const int Width = ScaleForDpi(Item.Design.Width, Dpi);
    switch (Item.Align) {
      case alLeft:
        Rects.push_back({NextLeft, 0, NextLeft + Width, Client.cy});
        NextLeft += Width;
        break;
      // Example: at 144 DPI, a right-docked item designed 40 wide in a client 300 wide gets {240,
      // 0, 300, cy}, and the next right-docked item ends at 240.
      case alRight:
        Rects.push_back({NextRight - Width, 0, NextRight, Client.cy});
        NextRight -= Width;
        break;
      // Free items ignore the docked edges, so they may lie under docked ones.
      case alNone: {
        const int Left = ScaleForDpi(Item.Design.Left, Dpi), Top = ScaleForDpi(Item.Design.Top, Dpi);
        Rects.push_back({Left, Top, Left + Width, Top + ScaleForDpi(Item.Design.Height, Dpi)});
        break;
      }
    }
  }
  return Rects;
}

}  // namespace Ui
