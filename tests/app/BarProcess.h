// Morvane.exe started as a user would, and what the tests read of it from outside.
#pragma once

#include "tests/support/KeyRecorder.h"
#include "tests/support/TestProcess.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace BarTest {

extern const wchar_t BarTitle[];
std::wstring MorvaneExe();
std::wstring FixtureExe();
std::wstring FieldsExe();

struct TBar {
  std::optional<TestSupport::TestProcess> Process;
  HWND Window = nullptr;  // the visible toolbar window
};

// Starts a copy on a clean profile and waits for its bar; Window is null when none came.
// FirstWindowAt is where the system is to place the copy's new windows.
TBar StartBar(std::optional<POINT> FirstWindowAt = std::nullopt);
// The same on the profile as it is, with whatever settings file it holds.
TBar StartBarOnCurrentProfile(std::optional<POINT> FirstWindowAt = std::nullopt);
// Asks the bar to close, as its close box does, and waits for its process to end.
void CloseBar(TBar& Bar);
// Starts the stand-in for another program with a window of this title; null when none came.
HWND StartOtherProgram(std::optional<TestSupport::TestProcess>& Process, const std::wstring& Title);

// Makes the window the foreground window from this process, asking again when Wine refuses
// now and then; true once it is, and ready for keys with modifiers.
bool BringToFront(HWND Wnd);
// Moves the pointer over the bar at a client point, a little further each time, until the
// bar is in front in its full look, as a user keeps moving when nothing happens at once.
bool HoverUntilInFront(HWND Bar, int ClientX, int ClientY);
// SM_CYCAPTION at the bar's DPI.
int CaptionHeight(HWND Bar);
// The looks once a switch has finished: compact has no caption and is layered, full the reverse.
bool IsCompact(HWND Bar);
bool IsFull(HWND Bar);
// Polls Condition, pumping this thread's messages, until it holds or the time-out passes.
bool WaitUntil(const std::function<bool()>& Condition, DWORD TimeoutMs = 5000);
// The centre of a client rectangle of the bar, on the screen.
POINT BarPoint(HWND Bar, int ClientX, int ClientY);
struct TKey {
  DWORD VirtualKey;
  bool Down;
};
// The three commands' shortcuts, every key-down followed by its key-up in reverse order.
extern const std::vector<TKey> PreviousDesktop;
extern const std::vector<TKey> NextDesktop;
extern const std::vector<TKey> TaskView;
// Expects Events to be exactly Expected; Name tells which case failed.
void ExpectKeys(const std::vector<TestSupport::KeyEvent>& Events, const std::vector<TKey>& Expected, const char* Name);

// The bar's window of a process, shown or not (the hidden application window has the same
// title); null when there is none.
HWND FindBarWindow(DWORD ProcessId);
// The visible bars of a process: one, or one on each monitor.
std::vector<HWND> VisibleBars(DWORD ProcessId);
// What Windows sends every top-level window of a process once the monitors have changed, which
// Wine does not.
void TellDisplayChange(DWORD ProcessId);
// Every visible top-level window of a process.
int CountVisibleWindows(DWORD ProcessId);

}  // namespace BarTest
