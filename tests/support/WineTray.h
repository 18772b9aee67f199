// Wine's notification area: the small window of its own in which Wine shows the icons, and
// where a picture shows in it, read from the screen's pixels.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace TestSupport {

// The visible tray window; null while none shows.
HWND FindWineTray();
// Where in the tray a square picture (premultiplied 0xAARRGGBB, row by row) shows, on the
// screen, once the tray has painted itself afresh: its opaque pixels as they are, its clear ones
// all of the one background; nothing when it does not show.
std::optional<POINT> FindInWineTray(const std::vector<std::uint32_t>& Picture, int Size);
// Has the tray paint itself afresh: Wine draws a changed icon over the one before without
// erasing it, where Windows shows each icon alone.
void RepaintWineTray();
// The pixels of the tray window on the screen; empty while none shows.
std::vector<std::uint32_t> WineTrayPixels();

}  // namespace TestSupport
