// Morvane.exe must load on every Windows 10 release, also on those that predate per-monitor DPI,
// and load nothing from its own folder: what it imports is mapped before any of its code runs.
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

// The system's known DLLs on Windows 10 (the KnownDLLs key of the session manager), which it
// always maps from the system folder; ntdll is mapped into every process first. Any other DLL
// that the import table names is searched for in the program's folder first.
const wchar_t* const KnownDlls[] = {
    L"ntdll.dll",    L"advapi32.dll", L"clbcatq.dll",  L"combase.dll",  L"comdlg32.dll", L"coml2.dll",   L"difxapi.dll",
    L"gdi32.dll",    L"gdiplus.dll",  L"imagehlp.dll", L"imm32.dll",    L"kernel32.dll", L"msctf.dll",   L"msvcrt.dll",
    L"normaliz.dll", L"nsi.dll",      L"ole32.dll",    L"oleaut32.dll", L"psapi.dll",    L"rpcrt4.dll",  L"sechost.dll",
    L"setupapi.dll", L"shcore.dll",   L"shell32.dll",  L"shlwapi.dll",  L"user32.dll",   L"wldap32.dll", L"ws2_32.dll"};

bool IsKnownDll(const std::wstring& LowerName) {
  return std::find(std::begin(KnownDlls), std::end(KnownDlls), LowerName) != std::end(KnownDlls);
}

TEST(ImportTest, EveryImportedDllIsAKnownDllOfTheSystem) {
  const auto Dlls = TestSupport::ReadImports(TestSupport::ToWindowsPath(MORVANE_EXE));
  ASSERT_FALSE(Dlls.empty());
  for (const auto& Dll : Dlls)
    EXPECT_TRUE(IsKnownDll(Lower(Dll.Name))) << Lower(Dll.Name) << " is searched beside the program";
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
