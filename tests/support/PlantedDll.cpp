// A DLL that leaves a mark when a process loads it: an empty file beside it, named after it with
// ".loaded" added. Put beside a program under a system DLL's name, it shows whether the program
// loads a DLL of that name from its own folder.
#include "common/WinHandle.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE Instance, DWORD Reason, LPVOID) {
  if (Reason != DLL_PROCESS_ATTACH) return TRUE;
  wchar_t Path[MAX_PATH + 16] = {};
  const DWORD Length = GetModuleFileNameW(Instance, Path, MAX_PATH);
  if (Length == 0 || Length >= MAX_PATH) return TRUE;
  lstrcatW(Path, L".loaded");
  const Win::FileHandle Mark(
      CreateFileW(Path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  return TRUE;
}
