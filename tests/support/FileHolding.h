// Another program holding a file open for a while, as scanners and sync clients do.
#pragma once

#include "tests/support/TestProcess.h"

#include <optional>
#include <string>

namespace TestSupport {

enum THoldSharing { hsNoDelete, hsNothing };

// Starts the holder program and returns once it has FileName open; it lets go after HoldMs.
// hsNoDelete lets others read and write but not replace the file; hsNothing lets them do
// nothing with it. Null when the holder could not open the file.
std::optional<TestProcess> HoldFile(const std::wstring& FileName, DWORD HoldMs, THoldSharing Sharing = hsNoDelete);

}  // namespace TestSupport
