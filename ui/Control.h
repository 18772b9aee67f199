// A windowless control: a rectangle of its form that paints itself and reports the mouse.
#pragma once

#include "ui/Docking.h"

#include <windows.h>

#include <functional>

namespace Ui {

class TForm;

class TControl {
 public:
  TControl(TForm& Owner, const TBounds& Design, TAlign Align);
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  virtual ~TControl();

  TForm& Owner() const noexcept { return FOwner; }
  TAlign Align() const noexcept { return FAlign; }
  const TBounds& DesignBounds() const noexcept { return FDesign; }
  // Where the control is now, in device pixels of the form's client area.
  const RECT& BoundsRect() const noexcept { return FBoundsRect; }

  // A left release inside the control after a left press on it; the second press of a
  // double-click gives none.
  std::function<void()> OnClick;
  // Every movement of the mouse over the control; X and Y are relative to the control.
  std::function<void(TControl& Sender, UINT Shift, int X, int Y)> OnMouseMove;

  virtual void Paint(HDC DC) = 0;

 private:
  friend class TForm;
  TForm& FOwner;
  TBounds FDesign;
  TAlign FAlign;
  RECT FBoundsRect{};
};

}  // namespace Ui
