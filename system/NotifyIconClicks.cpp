#include "system/NotifyIconClicks.h"

#include <shellapi.h>

TNotifyIconAction TNotifyIconClicks::Decide(bool Version4, UINT Event, bool MenuKeyDown) noexcept {
  switch (Event) {
    case WM_LBUTTONDOWN:
      FClickSelected = false;
      FSecondClick = false;
      return naNone;
    case WM_LBUTTONDBLCLK:
      FSecondClick = FClickSelected;
      FClickSelected = false;
      return naNone;
    default:
      break;
  }
  // The end of a click: version 4 tells it as NIN_SELECT after the release, the older callbacks
  // as the release itself.
  if (Event == (Version4 ? static_cast<UINT>(NIN_SELECT) : static_cast<UINT>(WM_LBUTTONUP))) {
    if (FSecondClick) {
      FSecondClick = false;
      return naNone;
    }
    FClickSelected = true;
    return naSelect;
  }
  if (!Version4) return Event == WM_RBUTTONUP ? naMenu : naNone;
  switch (Event) {
    case NIN_KEYSELECT:
      return MenuKeyDown ? naMenu : naSelect;
    case WM_CONTEXTMENU:
      return naMenu;
    default:
      return naNone;
  }
}
