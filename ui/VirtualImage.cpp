#include "ui/VirtualImage.h"

#include "ui/ImageCollection.h"

namespace Ui {

TVirtualImage::TVirtualImage(TForm& Owner, const TBounds& Design, TAlign Align, TImageCollection& Images,
                             int ImageIndex)
    : TControl(Owner, Design, Align), FImages(Images), FImageIndex(ImageIndex) {}

void TVirtualImage::Paint(HDC DC) { FImages.Draw(DC, FImageIndex, BoundsRect()); }

}  // namespace Ui
