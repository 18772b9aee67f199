/*
 * Helpers that drive the bar from outside: they prepare and read its XML settings file in the
 * roaming data folder, find its popup menu among the process's top-level windows, inject key
 * presses and start the cover-window fixture. The menu waits poll FindMenuOf through WaitUntil.
 * ChooseFromBarMenu chains opening the menu, tapping the accelerator and waiting for the menu to
 * go, then makes a round trip with WM_NULL.
 */
#include "BarMenuDriver.h"

#include "settings/XMLIniFiles.h"
#include "tests/support/Pointer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <shlobj.h>

namespace BarTest {

namespace {

std::wstring DataFolder() { return TestSupport::RoamingAppDataPath() + L"\\Ovix Project\\Morvane"; }

// Only a visible window of the popup-menu class "#32768" counts; the 16-character buffer is enough
// for that name, and longer names are cut.
HWND FindMenuOf(DWORD ProcessId) {
  for (HWND Wnd : TestSupport::TopLevelWindowsOf(ProcessId)) {
    wchar_t Class[16] = {};
    GetClassNameW(Wnd, Class, 16);
    if (IsWindowVisible(Wnd) && std::wstring(Class) == L"#32768") return Wnd;
  }
  return nullptr;
}

void SendKey(BYTE VirtualKey, bool Down) {
  // Scan code 0 with no extra data; only the up flag differs between press and release.
  keybd_event(VirtualKey, 0, Down ? 0 : KEYEVENTF_KEYUP, 0);
  // Pumps messages for 30 ms after each event before the next one is sent.
  TestSupport::PumpMessages(30);
}

}  // namespace

std::wstring SettingsFilePath() { return DataFolder() + L"\\Morvane.xml"; }

void PrepareSettingsFile(const std::string& Bytes) {
  // Both CreateDirectoryW calls fail on a folder that already exists, so the reset has to leave
  // neither folder in place.
  TestSupport::ResetMakerDataFolder();
  ASSERT_TRUE(CreateDirectoryW((TestSupport::RoamingAppDataPath() + L"\\Ovix Project").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(DataFolder().c_str(), nullptr));
  ASSERT_TRUE(TestSupport::WriteFileBytes(SettingsFilePath(), Bytes));
}

std::string OptionsFile(const std::string& Values) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root><Options>" + Values + "</Options></root>\n";
}

std::optional<bool> StoredOption(const wchar_t* Key) {
  TXMLIniFile Ini(SettingsFilePath());
  // Opening with false never creates the node; a missing node or value gives nothing.
  if (!Ini.OpenNode(L"/Options", false) || Ini.GetNodeType(Key) == xdtUnknown) return std::nullopt;
  // A value of another type fails the test but is still read as a Boolean.
  EXPECT_EQ(Ini.GetNodeType(Key), xdtBool) << "stored as a Boolean";
  return Ini.ReadBool(Key, false);
}

std::optional<int> StoredChoice(const wchar_t* Key) {
  // A TSettingsError thrown while opening or reading the file gives nothing in place of a number.
  try {
    TXMLIniFile Ini(SettingsFilePath());
    if (!Ini.OpenNode(L"/Options", false) || Ini.GetNodeType(Key) == xdtUnknown) return std::nullopt;
    return Ini.ReadInteger(Key, 0);
  } catch (const TSettingsError&) {
    return std::nullopt;
  }
}

std::optional<POINT> StoredPosition() {
  TXMLIniFile Ini(SettingsFilePath());
  if (!Ini.OpenNode(L"/Window", false)) return std::nullopt;
  // INT32_MIN stands in for a missing Left or Top in the point returned.
  return POINT{Ini.ReadInteger(L"Left", INT32_MIN), Ini.ReadInteger(L"Top", INT32_MIN)};
}

HWND WaitForMenu(DWORD ProcessId, DWORD TimeoutMs) {
  HWND Menu = nullptr;
  // The lambda stores each window it finds, so the menu found by the last poll is returned.
  WaitUntil([&] { return (Menu = FindMenuOf(ProcessId)) != nullptr; }, TimeoutMs);
  return Menu;
}

bool WaitForMenuGone(DWORD ProcessId, DWORD TimeoutMs) {
  return WaitUntil([&] { return FindMenuOf(ProcessId) == nullptr; }, TimeoutMs);
}

// Modifier down, key down, key up, modifier up, in that order.
void TapKey(BYTE VirtualKey, BYTE Modifier) {
  if (Modifier) SendKey(Modifier, true);
  SendKey(VirtualKey, true);
  SendKey(VirtualKey, false);
  if (Modifier) SendKey(Modifier, false);
}

bool OpenBarMenu(const TBar& Bar, int ClientX, int ClientY) {
  // Hovers six pixels left of the point that is then right-clicked.
  if (!HoverUntilInFront(Bar.Window, ClientX - 6, ClientY)) return false;
  TestSupport::RightClickAt(BarPoint(Bar.Window, ClientX, ClientY));
  return WaitForMenu(Bar.Process->Id()) != nullptr;
}

// The bar runs the entry after its menu has gone, in the same message: once it answers a message
// of the test's, the entry has run (or, for one that opens a dialog, the dialog is up).
bool ChooseFromBarMenu(const TBar& Bar, BYTE Accelerator) {
  if (!OpenBarMenu(Bar)) return false;
  TapKey(Accelerator);
  if (!WaitForMenuGone(Bar.Process->Id())) return false;
  // An entry that closes the bar leaves no window to answer.
  DWORD_PTR Answer = 0;
  // The result is ignored: true is returned whether or not the bar answered within 5 s.
  SendMessageTimeoutW(Bar.Window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &Answer);
  return true;
}

HWND StartCoverWindow(std::optional<TestSupport::TestProcess>& Process, const std::wstring& Title,
                      const std::wstring& Arguments) {
  // The title is quoted as the first argument, followed by the layout arguments.
  Process = TestSupport::TestProcess::Start(FixtureExe(), L"\"" + Title + L"\" " + Arguments);
  if (!Process) return nullptr;
  HWND Wnd = Process->WaitForWindow(Title);
  // When the window is not in front within 3 s it is brought there, and it is returned either way.
  if (Wnd && !WaitUntil([&] { return GetForegroundWindow() == Wnd; }, 3000)) BringToFront(Wnd);
  return Wnd;
}

std::wstring StartupShortcutPath() {
  wchar_t Folder[MAX_PATH] = {};
  // The result is not checked; a failure leaves Folder empty and the path is just "\Morvane.lnk".
  SHGetFolderPathW(nullptr, CSIDL_STARTUP, nullptr, SHGFP_TYPE_CURRENT, Folder);
  return std::wstring(Folder) + L"\\Morvane.lnk";
}

// The result of DeleteFileW is ignored, so a shortcut that is not there is no error.
void RemoveStartupShortcut() { DeleteFileW(StartupShortcutPath().c_str()); }

}  // namespace BarTest
