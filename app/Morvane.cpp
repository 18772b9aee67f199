// The entry point: one copy per logon session, its data folder, then the bar and the loop.
#include "app/Texts.h"
#include "app/main.h"
#include "common/WinHandle.h"
#include "helpers/Ovix.h"
#include "resources/ResourceNames.h"
#include "ui/Application.h"

namespace {

// Held for the life of the process; the system lets go of the mutex when the process ends.
Win::KernelHandle SingleInstanceMutex;

void RunMorvane() {
  // An icon of the program's own resources is shared and lives as long as the process.
  Ui::TApplication Application(MorvaneTexts::Title, LoadIconW(GetModuleHandleW(nullptr), MorvaneResources::MainIcon));
  if (!Ovix::ForceDataFolder(MorvaneTexts::DataFolderName, false)) return;
  if (Win::KernelHandle Running{OpenMutexW(MUTEX_ALL_ACCESS, FALSE, MorvaneTexts::MutexName)}) return;
  HANDLE Mutex = CreateMutexW(nullptr, FALSE, MorvaneTexts::MutexName);
  const DWORD CreateError = GetLastError();
  SingleInstanceMutex.Reset(Mutex);
  // Copies started at the same instant all miss the open; only the first to create runs.
  if (Mutex && CreateError == ERROR_ALREADY_EXISTS) return;
  Ovix::SetToolWindowStyle(Application.Handle());
  Application.CreateForm<Tmainform>();
  Application.Run();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  try {
    RunMorvane();
  } catch (...) {
    // The program shows no message of its own, whatever way it ends.
  }
  return 0;
}
