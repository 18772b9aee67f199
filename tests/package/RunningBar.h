// Copies of Morvane that run on the test desktop, whoever started them (a test, or an
// installer that put back the copy it closed).
#pragma once

#include <windows.h>

namespace PackageTests {

// True while some copy holds the single-instance mutex.
bool IsBarRunning();
// A visible top-level window titled "Morvane", or null after the time-out.
HWND WaitForBarWindow(DWORD TimeoutMs = 10000);
// Asks every copy to close, ends those that do not; true when none is left.
bool EndEveryRunningBar();

}  // namespace PackageTests
