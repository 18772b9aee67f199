// The DLLs a Windows executable names in its import tables, read from the file itself.
#pragma once

#include <string>
#include <vector>

namespace Bench {

// The names in the import and delay-load import tables, in file order; throws
// std::runtime_error when the file cannot be read or is no PE image.
std::vector<std::wstring> ReadImportedDlls(const std::wstring& ExePath);

}  // namespace Bench
