/*
 * Ties each control's lifetime to its form's list of controls: it joins when built and leaves when
 * destroyed.
 */
#include "ui/Control.h"

#include "ui/Form.h"

namespace Ui {

TControl::TControl(TForm& Owner, const TBounds& Design, TAlign Align) : FOwner(Owner), FDesign(Design), FAlign(Align) {
  FOwner.InsertControl(*this);
}

TControl::~TControl() { FOwner.RemoveControl(*this); }

}  // namespace Ui
