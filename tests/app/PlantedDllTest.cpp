// DLLs of system names put beside a copy of the bar, as in a zip unpacked into a downloads
// folder next to whatever else lies there: the bar loads the system's own, also when it makes
// its tooltip and answers a screen reader. Wine prefers its own builtin DLLs unless told
// otherwise, so the bar runs with them set to load as Windows does.
#include "BarProcess.h"

#include "tests/support/AccessibleReader.h"
#include "tests/support/Pointer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ToolTipProbe.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <cwctype>
#include <optional>
#include <string>
#include <vector>

using namespace BarTest;
using namespace TestSupport;

namespace {

const wchar_t* const PlantedNames[] = {L"oleacc.dll", L"comctl32.dll"};

// An environment variable of this process, and so of the programs it starts, for a while.
class TScopedEnvironment {
 public:
  TScopedEnvironment(const wchar_t* Name, const wchar_t* Value) : FName(Name) {
    wchar_t Old[512] = {};
    const DWORD Length = GetEnvironmentVariableW(Name, Old, 512);
    if (Length > 0 && Length < 512) FOld = Old;
    SetEnvironmentVariableW(Name, Value);
  }
  TScopedEnvironment(const TScopedEnvironment&) = delete;
  TScopedEnvironment& operator=(const TScopedEnvironment&) = delete;
  ~TScopedEnvironment() { SetEnvironmentVariableW(FName, FOld ? FOld->c_str() : nullptr); }

 private:
  const wchar_t* FName;
  std::optional<std::wstring> FOld;
};

std::wstring Lower(std::wstring Text) {
  for (wchar_t& C : Text) C = towlower(C);
  return Text;
}

// The full paths of the DLLs a process has loaded, in lower case.
std::vector<std::wstring> LoadedModules(HANDLE Process) {
  HMODULE Modules[512] = {};
  DWORD Needed = 0;
  std::vector<std::wstring> Paths;
  if (!EnumProcessModules(Process, Modules, sizeof(Modules), &Needed)) return Paths;
  for (DWORD I = 0; I < Needed / sizeof(HMODULE) && I < 512; ++I) {
    wchar_t Path[MAX_PATH] = {};
    if (GetModuleFileNameExW(Process, Modules[I], Path, MAX_PATH)) Paths.push_back(Lower(Path));
  }
  return Paths;
}

class PlantedDllTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MovePointerTo({1000, 900});
    ResetMakerDataFolder();
    ASSERT_TRUE(CopyFileW(MorvaneExe().c_str(), Copy.c_str(), FALSE));
    for (const wchar_t* Name : PlantedNames)
      ASSERT_TRUE(CopyFileW(ToWindowsPath(PLANTED_DLL).c_str(), Folder.File(Name).c_str(), FALSE));
  }
  void TearDown() override { CloseBar(Bar); }
  std::wstring Mark(const wchar_t* Name) const { return Folder.File(Name) + L".loaded"; }

  TempFolder Folder;
  const std::wstring Copy = Folder.File(L"Morvane.exe");
  TBar Bar;
};

TEST_F(PlantedDllTest, ThePlantedDllLeavesItsMarkWhenLoaded) {
  const std::wstring Check = Folder.File(L"planted-check.dll");
  ASSERT_TRUE(CopyFileW(ToWindowsPath(PLANTED_DLL).c_str(), Check.c_str(), FALSE));
  {
    const Win::ModuleHandle Loaded(LoadLibraryW(Check.c_str()));
    ASSERT_TRUE(Loaded);
  }
  EXPECT_TRUE(PathExists(Check + L".loaded"));
}

TEST_F(PlantedDllTest, NoneIsLoadedByTheBarItsTooltipOrItsAccessibleObject) {
  {
    const TScopedEnvironment Search(L"WINEDLLOVERRIDES", L"oleacc,comctl32=n,b");
    Bar.Process = TestProcess::Start(Copy);
    ASSERT_TRUE(Bar.Process);
    Bar.Window = Bar.Process->WaitForWindow(BarTitle);
  }
  ASSERT_NE(Bar.Window, nullptr);

  MovePointerTo(BarPoint(Bar.Window, 93, 20));
  MovePointerTo(BarPoint(Bar.Window, 96, 20));
  EXPECT_TRUE(WaitUntil([&] { return FindVisibleToolTip(Bar.Window) != nullptr; }, 5000)) << "the tooltip was made";
  {
    const Win::ComInit Com;
    const Win::com_ptr<IAccessible> Client = AccessibleOf(Bar.Window, OBJID_CLIENT);
    ASSERT_TRUE(Client) << "the prefix must register the IAccessible proxy";
    EXPECT_EQ(ReadChildCount(Client.Get()), std::optional<long>(3)) << "the bar answered for its buttons";
  }

  for (const wchar_t* Name : PlantedNames) EXPECT_FALSE(PathExists(Mark(Name))) << Lower(Name) << " was loaded";
  // Wine can map a planted oleacc.dll without its mark appearing, so the bar's own list of
  // modules is read as well.
  const std::wstring CopyFolder = Lower(Folder.Path());
  bool VersionSix = false;
  for (const std::wstring& Module : LoadedModules(Bar.Process->Handle())) {
    if (Module != Lower(Copy)) {
      EXPECT_NE(Module.rfind(CopyFolder, 0), 0u) << Module << " is the planted one";
    }
    VersionSix = VersionSix || (Module.find(L"common-controls") != std::wstring::npos &&
                                Module.find(L"comctl32.dll") != std::wstring::npos);
  }
  EXPECT_TRUE(VersionSix) << "the common controls that the manifest asks for";
}

}  // namespace
