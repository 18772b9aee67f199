// A folder of its own under the user's temporary folder, removed with its files afterwards.
#pragma once

#include <string>

namespace Bench {

class TScratchFolder {
 public:
  TScratchFolder();
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;
  ~TScratchFolder();

  std::wstring File(const std::wstring& Name) const { return FPath + Name; }

 private:
  std::wstring FPath;  // with a trailing backslash
};

}  // namespace Bench
