// A button's tooltip: its name and, in brackets, its shortcut, as the string tables give them.
#pragma once

#include "ui/ResourceText.h"

#include <string>

struct TButtonTip {
  Ui::TResourceText Name;
  Ui::TResourceText Shortcut;

  operator std::wstring() const { return Name.Text() + (L" (" + std::wstring(Shortcut.Text()) + L")"); }
};
