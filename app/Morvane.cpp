// The entry point.
#include "app/Startup.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  try {
    RunMorvane(KernelMutexCalls());
  } catch (...) {
    // The program shows no message of its own, whatever way it ends.
  }
  return 0;
}
