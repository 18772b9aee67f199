// A name for a monitor that stays the same across restarts and re-plugging, made from the
// monitor's device interface path (its EDID maker and product code and the connector's
// instance) and, where the system gives no path, from the monitor's top-left corner. A key is
// an XML element name without a colon (and so never holds "/", which separates the settings
// file's section paths), and different paths give different keys.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// "\\?\DISPLAY#DEL40A8#5&2b0d3e3f&0&UID4353#{e6f07b5f-...}" gives "DEL40A8.5-2b0d3e3f-0-UID4353":
// the prefix, the device class and the interface class, the same for every monitor, are left
// out; "#" becomes ".", "&" becomes "-", letters and digits stay, any other character becomes
// _xHHHH_ (its UTF-16 code in hex), as does a "_" that starts the key or comes before an "x"
// (any other "_" stays), and a key that would start with neither a letter nor an escape gets a
// "_" in front. Empty for an empty path.
std::wstring MonitorKeyFromPath(std::wstring_view InterfacePath);

// The key of a monitor the system gives no path for: "_at_1920_0" for a monitor whose top-left
// corner is (1920, 0); a negative coordinate keeps its "-" ("_at_-1280_0"). No path gives a key
// that starts with "_a".
std::wstring MonitorKeyFromCorner(POINT TopLeft);
