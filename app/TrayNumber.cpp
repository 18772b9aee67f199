/*
 * Makes the notification icon's picture (the current desktop's number, or else the program's own
 * icon) and its tooltip.
 */
#include "app/TrayNumber.h"

#include "app/Texts.h"
#include "resources/ResourceNames.h"
#include "ui/NumberIcon.h"

Win::IconHandle TrayNumberPicture(HINSTANCE Instance, const TDesktopFacts& Facts, COLORREF Ink, int Size) {
  // The number drawing refuses numbers past 99.
  Win::IconHandle Picture;
  // Current is drawn plus one, so Current 0 shows 1.
  if (Facts.Known()) Picture = Ui::CreateNumberIcon(Facts.Current + 1, Size, Ink);
  if (!Picture)
    Picture.Reset(static_cast<HICON>(LoadImageW(Instance, MorvaneResources::MainIcon, IMAGE_ICON, Size, Size, 0)));
  return Picture;
}

std::wstring TrayNumberTip(const TDesktopFacts& Facts) {
  const std::wstring Line = DesktopLine(Facts);
  // Without a desktop line the tip is the title alone.
  return Line.empty() ? std::wstring(MorvaneTexts::Title) : MorvaneTexts::Title + std::wstring(L"\n") + Line;
}
