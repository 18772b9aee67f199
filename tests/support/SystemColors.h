// System colours changed for a test and put back afterwards, also when it fails. Wine gives the
// new colours to this process and to the processes it starts afterwards; the others keep theirs.
#pragma once

#include <windows.h>

#include <vector>

namespace TestSupport {

class TSystemColorsChange {
 public:
  TSystemColorsChange(std::vector<int> Indexes, const std::vector<COLORREF>& Colors);
  TSystemColorsChange(const TSystemColorsChange&) = delete;
  TSystemColorsChange& operator=(const TSystemColorsChange&) = delete;
  ~TSystemColorsChange();
  bool Changed() const noexcept { return FChanged; }

 private:
  std::vector<int> FIndexes;
  std::vector<COLORREF> FSaved;
  bool FChanged = false;
};

}  // namespace TestSupport
