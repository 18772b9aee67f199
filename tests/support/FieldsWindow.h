// What the fields program (FieldsWindow.cpp) does on command, for the tests and the benchmarks
// of what the bar hears while someone works in another program: each command is a message sent
// to its window, and ends with FieldsDoneEvent raised for the window after whatever window
// events the command caused, so a hook on that event knows they have all been delivered.
#pragma once

#include <windows.h>

namespace TestSupport {

enum TFieldsCommand : UINT {
  // The keyboard focus to the other of its two fields.
  fcMoveFocus = WM_APP + 1,
  // The caret one place on in the focused field, with the location event Windows raises for
  // every move of a caret (Wine raises none).
  fcMoveCaret,
  // EVENT_SYSTEM_FOREGROUND for its window, as Windows raises it at every change of the front
  // (Wine raises none).
  fcRaiseForeground,
  // wParam 1: borderless over all of its monitor, where it is, as a video player's full-screen
  // view; 0: its ordinary window again.
  fcCoverMonitor,
};

// An event of the range left to the makers of a system, which nothing else raises here.
constexpr DWORD FieldsDoneEvent = EVENT_OEM_DEFINED_START + 1;

}  // namespace TestSupport
