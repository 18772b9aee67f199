// Where a document's bytes go as they are written: a file, or a string.
#pragma once

#include <functional>
#include <string_view>

namespace XMLIniFiles {

// Receives the bytes piece by piece, in order; a piece is valid only during the call.
using TByteSink = std::function<void(std::string_view Bytes)>;

}  // namespace XMLIniFiles
