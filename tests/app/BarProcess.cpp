/*
 * Drives the bar's executable from outside for the app tests. StartBar and
 * StartBarOnCurrentProfile launch it, wait for the window titled BarTitle and then for it to come
 * to the foreground; CloseBar posts WM_CLOSE and waits for the process to exit. The focus helpers
 * (BringToFront, HoverUntilInFront) and the start helpers all rely on WaitUntil, which polls a
 * condition while pumping this thread's messages. Window lookups go by class name through
 * TestSupport's list of a process's top-level windows. The shortcut vectors and ExpectKeys compare
 * recorded key events in order.
 */
#include "BarProcess.h"

#include "tests/support/Pointer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace BarTest {

const wchar_t BarTitle[] = L"Morvane";

// The modifiers go down first and come up in reverse order after the main key.
const std::vector<TKey> PreviousDesktop = {{VK_LWIN, true},  {VK_CONTROL, true},  {VK_LEFT, true},
                                           {VK_LEFT, false}, {VK_CONTROL, false}, {VK_LWIN, false}};
const std::vector<TKey> NextDesktop = {{VK_LWIN, true},   {VK_CONTROL, true},  {VK_RIGHT, true},
                                       {VK_RIGHT, false}, {VK_CONTROL, false}, {VK_LWIN, false}};
const std::vector<TKey> TaskView = {{VK_LWIN, true}, {VK_TAB, true}, {VK_TAB, false}, {VK_LWIN, false}};

void ExpectKeys(const std::vector<TestSupport::KeyEvent>& Events, const std::vector<TKey>& Expected, const char* Name) {
  // An ASSERT returns from this void function, so events of the wrong length stop the test before
  // the loop indexes past the end of either vector.
  ASSERT_EQ(Events.size(), Expected.size()) << Name;
  for (size_t I = 0; I < Expected.size(); ++I) {
    EXPECT_EQ(Events[I].VirtualKey, Expected[I].VirtualKey) << Name << ", key " << I;
    EXPECT_EQ(Events[I].Down, Expected[I].Down) << Name << ", key " << I;
  }
}

std::wstring MorvaneExe() { return TestSupport::ToWindowsPath(MORVANE_EXE); }
std::wstring FixtureExe() { return TestSupport::ToWindowsPath(FIXTURE_WINDOW_EXE); }
std::wstring FieldsExe() { return TestSupport::ToWindowsPath(FIELDS_WINDOW_EXE); }

TBar StartBar(std::optional<POINT> FirstWindowAt) {
  // The maker's data folder is reset first, so the settings file is absent and the bar starts from
  // its defaults.
  TestSupport::ResetMakerDataFolder();
  return StartBarOnCurrentProfile(FirstWindowAt);
}

TBar StartBarOnCurrentProfile(std::optional<POINT> FirstWindowAt) {
  TBar Bar;
  Bar.Process = TestSupport::TestProcess::Start(MorvaneExe(), L"", FirstWindowAt);
  if (Bar.Process) Bar.Window = Bar.Process->WaitForWindow(BarTitle);
  // The result of this wait is ignored: a bar that never comes to the foreground is still
  // returned, with Window set.
  if (Bar.Window) WaitUntil([&] { return GetForegroundWindow() == Bar.Window; }, 3000);
  return Bar;
}

void CloseBar(TBar& Bar) {
  // PostMessageW does not wait for the bar to handle the close, so a bar busy on a modal dialog
  // cannot block the test thread here; WaitForExit does the waiting.
  if (Bar.Window) PostMessageW(Bar.Window, WM_CLOSE, 0, 0);
  if (Bar.Process) Bar.Process->WaitForExit();
}

namespace {
// Wine gives a window its X focus a moment after it turns foreground, and then lets go of every
// modifier that X did not see pressed: an Alt or Shift sent before that point is lost. Two
// round trips through the window's queue, a little apart, let it take that focus first.
void WaitForKeyboardFocusSettled(HWND Wnd) {
  for (int Round = 0; Round < 2; ++Round) {
    DWORD_PTR Answer = 0;
    // SendMessageTimeoutW returns only once the window's thread has handled WM_NULL, or after 2000
    // ms, so everything queued before it has been processed.
    SendMessageTimeoutW(Wnd, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &Answer);
    TestSupport::PumpMessages(100);
  }
}
}  // namespace

bool BringToFront(HWND Wnd) {
  // Up to five attempts of up to one second each; focus settling adds at most about 4.2 s per
  // attempt.
  for (int Attempt = 0; Attempt < 5; ++Attempt) {
    SetForegroundWindow(Wnd);
    if (WaitUntil([&] { return GetForegroundWindow() == Wnd; }, 1000)) {
      WaitForKeyboardFocusSettled(Wnd);
      // A window that turned foreground just before may still take its X focus late, and with
      // it the foreground back.
      if (GetForegroundWindow() == Wnd) return true;
    }
  }
  return false;
}

HWND StartOtherProgram(std::optional<TestSupport::TestProcess>& Process, const std::wstring& Title) {
  // The title is quoted so that a title with spaces reaches the program as one argument.
  Process = TestSupport::TestProcess::Start(FixtureExe(), L"\"" + Title + L"\"");
  if (!Process) return nullptr;
  HWND Wnd = Process->WaitForWindow(Title);
  // The window is returned even when it never came to the foreground; focus settling runs only
  // when it did.
  if (Wnd && WaitUntil([&] { return GetForegroundWindow() == Wnd; }, 3000)) WaitForKeyboardFocusSettled(Wnd);
  return Wnd;
}

bool HoverUntilInFront(HWND Bar, int ClientX, int ClientY) {
  for (int Step = 0; Step < 5; ++Step) {
    // Each step shifts x by one pixel, giving ClientX, ClientX+1 … ClientX+4, so every move lands
    // on a new point. The whole wait lasts up to about five seconds.
    TestSupport::MovePointerTo(BarPoint(Bar, ClientX + Step, ClientY));
    if (WaitUntil([&] { return GetForegroundWindow() == Bar && IsFull(Bar); }, 1000)) return true;
  }
  return false;
}

// The metric is read at the bar's own DPI, so it matches the caption the bar actually draws on a
// scaled monitor.
int CaptionHeight(HWND Bar) { return GetSystemMetricsForDpi(SM_CYCAPTION, GetDpiForWindow(Bar)); }

namespace {
// WS_CAPTION is two style bits, so both must be set; testing only for nonzero would accept a
// window with a bare border.
bool HasCaption(HWND Bar) { return (GetWindowLongPtrW(Bar, GWL_STYLE) & WS_CAPTION) == WS_CAPTION; }
bool IsLayered(HWND Bar) { return (GetWindowLongPtrW(Bar, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }
bool HasAlpha(HWND Bar) {
  BYTE Alpha = 0;
  DWORD Flags = 0;
  // This is false unless the window is layered and its layered attributes report LWA_ALPHA; the
  // alpha value itself is not checked.
  return IsLayered(Bar) && GetLayeredWindowAttributes(Bar, nullptr, &Alpha, &Flags) && (Flags & LWA_ALPHA);
}
}  // namespace

// IsCompact and IsFull are not opposites: a bar with a caption that is still layered, as during a
// switch, is neither.
bool IsCompact(HWND Bar) { return !HasCaption(Bar) && HasAlpha(Bar); }
bool IsFull(HWND Bar) { return HasCaption(Bar) && !IsLayered(Bar); }

bool WaitUntil(const std::function<bool()>& Condition, DWORD TimeoutMs) {
  // GetTickCount64 does not wrap, so the deadline comparison holds for any timeout.
  const ULONGLONG Deadline = GetTickCount64() + TimeoutMs;
  // The condition is checked before any pumping, so a condition already true returns at once even
  // with a zero timeout.
  while (!Condition()) {
    if (GetTickCount64() >= Deadline) return false;
    TestSupport::PumpMessages(20);
  }
  return true;
}

POINT BarPoint(HWND Bar, int ClientX, int ClientY) {
  POINT Point{ClientX, ClientY};
  // Converts the given client point, not a centre, into screen coordinates for the pointer.
  ClientToScreen(Bar, &Point);
  return Point;
}

HWND FindBarWindow(DWORD ProcessId) {
  // This returns the first window of the class in TestSupport's order, whether visible or not.
  for (HWND Wnd : TestSupport::TopLevelWindowsOf(ProcessId)) {
    wchar_t Class[32] = {};
    // A class name longer than 31 characters is cut off, and so can never equal the nine-character
    // name compared below.
    GetClassNameW(Wnd, Class, 32);
    if (std::wstring(Class) == L"Tmainform") return Wnd;
  }
  return nullptr;
}

std::vector<HWND> VisibleBars(DWORD ProcessId) {
  std::vector<HWND> Bars;
  for (HWND Wnd : TestSupport::TopLevelWindowsOf(ProcessId)) {
    wchar_t Class[32] = {};
    GetClassNameW(Wnd, Class, 32);
    if (IsWindowVisible(Wnd) && std::wstring(Class) == L"Tmainform") Bars.push_back(Wnd);
  }
  return Bars;
}

void TellDisplayChange(DWORD ProcessId) {
  for (HWND Wnd : TestSupport::TopLevelWindowsOf(ProcessId)) {
    DWORD_PTR Answer = 0;
    // wParam is the bit depth, and lParam packs the width in its low word and the height in its
    // high word. The reply is ignored, and the 5000 ms limit keeps a hung window from stopping the
    // loop.
    SendMessageTimeoutW(Wnd, WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080), SMTO_NORMAL, 5000, &Answer);
  }
}

int CountVisibleWindows(DWORD ProcessId) {
  const std::vector<HWND> Windows = TestSupport::TopLevelWindowsOf(ProcessId);
  // IsWindowVisible is passed directly as the predicate; its nonzero BOOL counts as true.
  return static_cast<int>(std::count_if(Windows.begin(), Windows.end(), IsWindowVisible));
}

}  // namespace BarTest
