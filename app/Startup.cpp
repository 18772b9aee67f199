#include "app/Startup.h"

#include "app/MorvaneSession.h"
#include "app/Texts.h"
#include "helpers/Ovix.h"
#include "resources/ResourceNames.h"
#include "ui/Application.h"

namespace {

// Held for the life of the process; the system lets go of the mutex when the process ends.
Win::KernelHandle SingleInstanceMutex;

}  // namespace

void RunMorvane(TMutexCalls& MutexCalls) {
  // An icon of the program's own resources is shared and lives as long as the process.
  Ui::TApplication Application(MorvaneTexts::Title, LoadIconW(GetModuleHandleW(nullptr), MorvaneResources::MainIcon));
  if (!Ovix::ForceDataFolder(MorvaneTexts::DataFolderName, false)) return;
  if (!TakeSingleInstanceGuard(MutexCalls, MorvaneTexts::MutexName, SingleInstanceMutex)) return;
  Ovix::SetToolWindowStyle(Application.Handle());
  TMorvaneSession Session(Application);
  Session.Start();
  Application.Run();
}
