// The DPI of the processes started from now on (a setting of the whole prefix); the old value
// comes back on Restore or at the end of the scope.
#pragma once

#include <windows.h>

namespace BarTest {

class TLogPixels {
 public:
  explicit TLogPixels(DWORD Dpi);
  TLogPixels(const TLogPixels&) = delete;
  TLogPixels& operator=(const TLogPixels&) = delete;
  ~TLogPixels() { Restore(); }
  void Restore();

 private:
  HKEY FKey = nullptr;
  DWORD FOld = 0;
  bool FHadValue = false;
};

}  // namespace BarTest
