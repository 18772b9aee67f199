/*
 * Lays out the desktop button row and places the bar after its width changes, both computed from
 * their arguments alone.
 */
#include "app/DesktopRowLayout.h"

#include <algorithm>

TDesktopRowLayout LayOutDesktopRow(bool On, int Desktops, int Current) noexcept {
  if (!On || Desktops <= 0) return {};
  const int Count = std::min(Desktops, MaxDesktopButtons);
  // With 15 desktops and Current 13, Count is 12 and First is clamp(2, 0, 3) = 2, so desktops 2 to
  // 13 show with the current one last.
  const int First = std::clamp(Current - MaxDesktopButtons + 1, 0, Desktops - Count);
  return {First, Count, Count * DesktopButtonWidth};
}

int ResizedBarLeft(const RECT& Bar, int NewWidth, const RECT& WorkArea) noexcept {
  const int Left = Bar.right == WorkArea.right ? WorkArea.right - NewWidth : Bar.left;
  if (Left + NewWidth > WorkArea.right) return std::max<int>(WorkArea.left, WorkArea.right - NewWidth);
  return std::max<int>(Left, WorkArea.left);
}
