// Where the keyboard goes when the bar lets it go: after a switch, to the window in front on the
// desktop now shown, as Alt+Tab chooses it; after a hover that only passed over the bar, back to
// the window that had it. The choices are pure, over facts read from the system.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// What the choices see of a top-level window.
struct TWindowFacts {
  HWND Window = nullptr;
  bool Visible = false;  // false also for a window that is gone
  bool Cloaked = false;  // on another virtual desktop
  bool Minimised = false;
  bool Disabled = false;
  LONG_PTR ExStyle = 0;
  HWND Owner = nullptr;
  // The last active popup of the window's root owner (the window itself when it was the last
  // active or owns none): where Alt+Tab sends the keyboard for it, a modal dialog before its
  // disabled owner.
  HWND RootPopup = nullptr;
  std::wstring ClassName;
};

// The window Alt+Tab would switch to for the first of Windows, given front to back, that leads
// to one: for each, its root owner's last active popup, or the window itself when it is owned
// and asks for a taskbar button of its own. That one is shown on this desktop, enabled, not
// minimised, no tool window (unless it asks for a taskbar button), not one that never activates,
// neither the bar nor the shell's desktop or taskbar. Null for none.
HWND ChooseKeyboardWindow(const std::vector<TWindowFacts>& Windows, HWND Bar);

// Whether the foreground goes back to Previous, which had it before a hover gave it to the bar:
// only while the bar still has it, and while Previous is there to type into.
bool GivesForegroundBack(const TWindowFacts& Previous, HWND Bar, HWND Foreground);

// What the system tells of a window now.
TWindowFacts ReadWindowFacts(HWND Wnd);
// The system's top-level windows, front to back.
std::vector<TWindowFacts> ReadTopLevelWindows();
