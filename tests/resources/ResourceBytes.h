// The bytes of a resource linked into the running test program.
#pragma once

#include <windows.h>

#include <span>

namespace ResourceTests {

// Empty when the program has no such resource.
std::span<const BYTE> ResourceBytes(const wchar_t* Name, const wchar_t* Type);

}  // namespace ResourceTests
