// Reading a settings file whole, and replacing it atomically.
#pragma once

#include "settings/ByteSink.h"

#include <windows.h>

#include <functional>
#include <string>

namespace XMLIniFiles {

// Whether a failure to replace or to read the file is another program holding it for a moment,
// which is waited out. Windows reports a file held without delete sharing as a sharing
// violation and Wine as access denied, so replacing waits on both; reading waits on a holder
// that shares nothing or locks the bytes, but not on access denied, which waiting never mends.
bool IsReplacementBlocked(DWORD Code) noexcept;
bool IsReadingBlocked(DWORD Code) noexcept;

// False only when the system says the file or its folder is missing; any other failure to look
// (access denied, a network error, a bad name, a link that leads nowhere) raises TDocumentError,
// so that a file which is there is never taken for missing and overwritten.
bool FileExists(const std::wstring& FileName);
// Raises TDocumentError when the file cannot be read; while another program holds it without
// sharing, reading is tried again for about a second.
std::string ReadWholeFile(const std::wstring& FileName);
// Writes the bytes that Produce hands to its sink to a temporary file beside FileName, flushes it
// and moves it over FileName. While another program holds FileName open without delete sharing,
// the move is tried again for about a second. On failure raises TDocumentError, and an error
// raised by Produce passes on; either way the old file is as it was and the temporary file is
// gone.
void ReplaceFileAtomically(const std::wstring& FileName, const std::function<void(const TByteSink&)>& Produce);

}  // namespace XMLIniFiles
