// The program's version, read from its own version resource, so it is set in one place.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>

// The fixed part of a version resource (VS_VERSIONINFO); nothing when Block is not one.
std::optional<VS_FIXEDFILEINFO> ReadFixedFileInfo(const void* Block, std::size_t Size);
// "major.minor.patch", with the fourth number only when it is not 0.
std::wstring FormatFileVersion(const VS_FIXEDFILEINFO& Info);
// The file version of a module's own resource; empty when it carries none.
std::wstring ModuleVersion(HMODULE Module);
