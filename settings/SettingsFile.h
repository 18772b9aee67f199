// Reading a settings file whole, and replacing it atomically.
#pragma once

#include <string>

bool FileExists(const std::wstring& FileName);
// Raises TDocumentError when the file cannot be read.
std::string ReadWholeFile(const std::wstring& FileName);
// Writes Bytes to a temporary file beside FileName, flushes it and moves it over FileName.
// On failure raises TDocumentError; the old file is as it was and the temporary file is gone.
void ReplaceFileAtomically(const std::wstring& FileName, const std::string& Bytes);
