// What a Windows executable imports, read from the file itself.
#pragma once

#include <string>
#include <vector>

namespace TestSupport {

struct TImportedDll {
  std::wstring Name;
  // The functions imported by name; one imported by its number is written "#" and the number.
  std::vector<std::string> Functions;
};

// The import and delay-load import tables, in file order; throws std::runtime_error when the
// file cannot be read or is no PE image.
std::vector<TImportedDll> ReadImports(const std::wstring& ExePath);

}  // namespace TestSupport
