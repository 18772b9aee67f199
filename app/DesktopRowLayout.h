// Where the row of desktop buttons goes and what it holds: at most twelve buttons that always
// hold the current desktop, and the bar's new place when the row changes its width.
#pragma once

#include <windows.h>

inline constexpr int MaxDesktopButtons = 12;
inline constexpr int DesktopButtonWidth = 24;  // at 96 DPI

struct TDesktopRowLayout {
  int First = 0;  // the place of the first desktop shown, from 0
  int Count = 0;  // buttons in the row
  int Width = 0;  // the row's width at 96 DPI
  friend bool operator==(const TDesktopRowLayout&, const TDesktopRowLayout&) = default;
};

// No row while it is off or the desktops are unknown (Desktops 0); desktops 1 to 12, or past
// twelve the twelve that end at the current one.
TDesktopRowLayout LayOutDesktopRow(bool On, int Desktops, int Current) noexcept;

// The bar's left edge once it is NewWidth wide: a bar at the right edge of its monitor's work
// area keeps that edge, any other keeps its left one; either way it stays inside the work area
// as far as its width allows.
int ResizedBarLeft(const RECT& Bar, int NewWidth, const RECT& WorkArea) noexcept;
