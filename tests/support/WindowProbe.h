// What a window looks like from outside: styles, owner, size, z-band, alpha, focus.
#pragma once

#include <windows.h>

#include <optional>

namespace TestSupport {

struct WindowFacts {
  LONG_PTR Style = 0;
  LONG_PTR ExStyle = 0;
  HWND Owner = nullptr;
  RECT Rect{};
  int ClientWidth = 0;
  int ClientHeight = 0;
  bool Visible = false;
  bool TopMost = false;
  bool Foreground = false;
  std::optional<BYTE> Alpha;  // set only while the window is layered with an alpha value
};

WindowFacts ReadWindowFacts(HWND Wnd);

}  // namespace TestSupport
