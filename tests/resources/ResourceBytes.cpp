#include "tests/resources/ResourceBytes.h"

namespace ResourceTests {

std::span<const BYTE> ResourceBytes(const wchar_t* Name, const wchar_t* Type) {
  // Resources of a loaded module stay mapped for its lifetime and need no freeing.
  HRSRC Info = FindResourceW(nullptr, Name, Type);
  if (!Info) return {};
  HGLOBAL Loaded = LoadResource(nullptr, Info);
  const void* Data = Loaded ? LockResource(Loaded) : nullptr;
  if (!Data) return {};
  return {static_cast<const BYTE*>(Data), SizeofResource(nullptr, Info)};
}

}  // namespace ResourceTests
