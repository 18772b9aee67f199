/*
 * Implements the OutputDebugString listener. The constructor creates the named mapping and the two
 * events, maps the buffer for reading, and starts the reader thread only if all of these succeed.
 * The thread signals buffer-ready, waits for data-ready, keeps only text from this process, and
 * appends it under the lock that Lines copies under.
 */
#include "DebugOutput.h"

namespace UiTest {

namespace {

constexpr DWORD BufferSize = 4096;

struct TDebugBuffer {
  DWORD ProcessId;
  char Text[BufferSize - sizeof(DWORD)];
};

}  // namespace

TDebugOutputListener::TDebugOutputListener()
    : FMapping(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, BufferSize, L"DBWIN_BUFFER")),
      FBufferReady(CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_BUFFER_READY")),
      FDataReady(CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_DATA_READY")) {
  if (!FMapping || !FBufferReady || !FDataReady) return;
  FView = MapViewOfFile(FMapping.Get(), FILE_MAP_READ, 0, 0, BufferSize);
  if (FView) FThread = std::thread([this] { Run(); });
}

TDebugOutputListener::~TDebugOutputListener() {
  FStop = true;
  // The thread reads the view, so it is joined before the view is unmapped.
  if (FThread.joinable()) FThread.join();
  if (FView) UnmapViewOfFile(FView);
}

std::vector<std::string> TDebugOutputListener::Lines() {
  std::lock_guard Guard(FLock);
  return FLines;
}

void TDebugOutputListener::Run() {
  const auto* Buffer = static_cast<const TDebugBuffer*>(FView);
  while (!FStop) {
    SetEvent(FBufferReady.Get());
    // The 50 ms limit lets the loop see FStop without waiting for output that may never come.
    if (WaitForSingleObject(FDataReady.Get(), 50) != WAIT_OBJECT_0) continue;
    if (Buffer->ProcessId != GetCurrentProcessId()) continue;
    std::lock_guard Guard(FLock);
    // strnlen bounds the copy when the text has no terminator inside the buffer.
    FLines.emplace_back(Buffer->Text, strnlen(Buffer->Text, sizeof(Buffer->Text)));
  }
}

}  // namespace UiTest
