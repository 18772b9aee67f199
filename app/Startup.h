// The program's start: its data folder, one copy per logon session, then the bar and the loop.
#pragma once

#include "system/SingleInstance.h"

// Returns when the bar has closed, or at once when this copy may not run.
void RunMorvane(TMutexCalls& MutexCalls);
