// The last desktop: the one the user was on before the current one, whoever made the change.
// The desktops a way of the bar's own passes through on its way do not count: after a way from
// the first desktop to the fourth, the last one is the first.
#pragma once

#include "desktops/DesktopFacts.h"

#include <optional>

class TLastDesktop {
 public:
  // The facts as read anew, while a way of the bar's runs or not: the desktop it started from
  // stays the one to compare with until it has ended.
  void See(const TDesktopFacts& Facts, bool WayRunning) noexcept;
  // Its place in Facts; none before any change, once it was closed, or while it is current.
  std::optional<int> PlaceIn(const TDesktopFacts& Facts) const noexcept {
    if (!FLast || !Facts.Known()) return std::nullopt;
    const std::optional<int> Place = Facts.IndexOf(*FLast);
    return Place == Facts.Current ? std::nullopt : Place;
  }

 private:
  std::optional<GUID> FCurrent;  // the current desktop at the last look outside a way
  std::optional<GUID> FLast;
};
