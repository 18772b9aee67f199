// The sections of a Windows executable and the bytes each takes in the file, read from its
// section table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Bench {

struct TPeSection {
  std::wstring Name;       // ".text", ".rdata", ...
  std::uint32_t FileSize;  // bytes the section takes in the file
};

// In file order; throws std::runtime_error when the file cannot be read or is no PE image.
std::vector<TPeSection> ReadPeSections(const std::wstring& ExePath);

}  // namespace Bench
