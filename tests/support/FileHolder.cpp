// A stand-in for a scanner or a sync client: opens the file named by its first argument the way
// they do (for reading, without FILE_SHARE_DELETE), then sets the event named by its second
// argument, holds the file for the milliseconds given as its third and exits. A fourth argument
// "exclusive" opens it sharing nothing, as some scanners do, so that no one else can even read
// it. Exit code 2: the file could not be opened (the event is then never set).
#include "common/WinHandle.h"

#include <shellapi.h>

#include <cwchar>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int Count = 0;
  LPWSTR* Args = CommandLineToArgvW(GetCommandLineW(), &Count);
  if (!Args || Count < 4) return 1;
  const bool Exclusive = Count > 4 && std::wcscmp(Args[4], L"exclusive") == 0;
  const DWORD Sharing = Exclusive ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE;
  const Win::FileHandle File(
      CreateFileW(Args[1], GENERIC_READ, Sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  const Win::KernelHandle Ready(OpenEventW(EVENT_MODIFY_STATE, FALSE, Args[2]));
  const auto HoldMs = static_cast<DWORD>(_wtoi(Args[3]));
  LocalFree(Args);
  if (!File) return 2;
  if (Ready) SetEvent(Ready.Get());
  Sleep(HoldMs);
  return 0;
}
