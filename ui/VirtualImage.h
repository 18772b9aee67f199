// A windowless picture button: one picture of a collection, scaled to the full height of
// its cell and centred across it, over the form's background.
#pragma once

#include "ui/Control.h"

namespace Ui {

class TImageCollection;

class TVirtualImage : public TControl {
 public:
  TVirtualImage(TForm& Owner, const TBounds& Design, TAlign Align, TImageCollection& Images, int ImageIndex);

  int ImageIndex() const noexcept { return FImageIndex; }
  void Paint(HDC DC) override;

 private:
  TImageCollection& FImages;
  int FImageIndex;
};

}  // namespace Ui
