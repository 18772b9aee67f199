// Morvane.exe must load on every Windows 10 release, also on those that predate per-monitor DPI.
#include "tests/support/PeImports.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>

namespace {

std::wstring Lower(std::wstring Text) {
  std::transform(Text.begin(), Text.end(), Text.begin(), [](wchar_t C) { return static_cast<wchar_t>(towlower(C)); });
  return Text;
}

// The per-monitor DPI calls all carry "Dpi" or "PerMonitor" in their names; the older
// system-wide ones (SetProcessDPIAware) spell it in capitals and exist on every release.
bool IsPerMonitorDpiCall(const std::string& Function) {
  return Function.find("Dpi") != std::string::npos || Function.find("PerMonitor") != std::string::npos;
}

TEST(ImportTest, NoPerMonitorDpiCallIsImportedDirectly) {
  const auto Dlls = TestSupport::ReadImports(TestSupport::ToWindowsPath(MORVANE_EXE));
  bool ReadsUser32Names = false;
  for (const auto& Dll : Dlls) {
    const std::wstring Name = Lower(Dll.Name);
    EXPECT_NE(Name, L"shcore.dll") << "the DPI library of Windows 8.1 and later";
    for (const std::string& Function : Dll.Functions) {
      EXPECT_FALSE(IsPerMonitorDpiCall(Function)) << Function;
      ReadsUser32Names = ReadsUser32Names || (Name == L"user32.dll" && Function == "CreateWindowExW");
    }
  }
  EXPECT_TRUE(ReadsUser32Names) << "the table was read: the bar's window is made with user32's CreateWindowExW";
}

}  // namespace
