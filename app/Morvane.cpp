// The entry point.
#include "app/Startup.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Before anything loads a DLL by name: only the system folder is searched, never the
  // program's own, where a DLL of a system name may have been put beside a portable copy.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  try {
    RunMorvane(KernelMutexCalls());
  } catch (...) {
    // The program shows no message of its own, whatever way it ends.
  }
  return 0;
}
