/*
 * Writes and reads Explorer's virtual-desktop values under HKEY_CURRENT_USER for tests. The list
 * is a REG_BINARY of packed GUIDs under the VirtualDesktops key, and each name sits in a subkey
 * named by its GUID. The current desktop is one GUID, kept beside the list or under the session's
 * key depending on TDesktopLayout. Desktops are named by TestDesktopId(Index), so an index maps to
 * a GUID, and a GUID maps back to its position in the list. SetUpDesktops clears both keys before
 * writing, so each setup starts from no values.
 */
#include "tests/support/DesktopRegistry.h"

#include "tests/support/TestProcess.h"

#include <objbase.h>

#include <cstring>

namespace TestSupport {

namespace {

const wchar_t ExplorerKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
const wchar_t ListValue[] = L"VirtualDesktopIDs";
const wchar_t CurrentValue[] = L"CurrentVirtualDesktop";

// RegSetKeyValueW creates a missing key. Count is in bytes.
bool SetBinary(const std::wstring& Key, const wchar_t* Name, const void* Bytes, std::size_t Count) {
  return RegSetKeyValueW(HKEY_CURRENT_USER, Key.c_str(), Name, REG_BINARY, Bytes, static_cast<DWORD>(Count)) ==
         ERROR_SUCCESS;
}

// The first call passes no buffer and only learns the size. The second call reads into the buffer
// and reports how many bytes it wrote, which is why the vector is resized afterwards. A missing
// value and a failed read both give an empty vector.
std::vector<BYTE> ReadBinary(const std::wstring& Key, const wchar_t* Name) {
  DWORD Size = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, Key.c_str(), Name, RRF_RT_REG_BINARY, nullptr, nullptr, &Size) != ERROR_SUCCESS)
    return {};
  std::vector<BYTE> Bytes(Size);
  if (RegGetValueW(HKEY_CURRENT_USER, Key.c_str(), Name, RRF_RT_REG_BINARY, nullptr, Bytes.data(), &Size) !=
      ERROR_SUCCESS)
    return {};
  Bytes.resize(Size);
  return Bytes;
}

}  // namespace

std::wstring DesktopsKeyPath() { return std::wstring(ExplorerKey) + L"\\VirtualDesktops"; }

std::wstring SessionDesktopsKeyPath() {
  DWORD Session = 0;
  ProcessIdToSessionId(GetCurrentProcessId(), &Session);
  // The path depends on the session the test runs in, for example
  // ...\SessionInfo\1\VirtualDesktops for session 1.
  return std::wstring(ExplorerKey) + L"\\SessionInfo\\" + std::to_wstring(Session) + L"\\VirtualDesktops";
}

std::wstring CurrentDesktopKeyPath(TDesktopLayout Layout) {
  return Layout == dlWindows11 ? DesktopsKeyPath() : SessionDesktopsKeyPath();
}

std::wstring DesktopNameKeyPath(int Index) {
  // 40 characters hold the braced 38-character GUID plus its terminator.
  wchar_t Text[40] = {};
  const GUID Id = TestDesktopId(Index);
  StringFromGUID2(Id, Text, 40);
  return DesktopsKeyPath() + L"\\Desktops\\" + Text;
}

// Index is added to Data1 and stored in the last byte of Data4. Index 2, for example, gives Data1
// two above the base and a last byte of 0x02, so different indexes give different GUIDs.
GUID TestDesktopId(int Index) {
  return {0x5EC0DE00u + static_cast<unsigned long>(Index),
          0x7E57,
          0x4D35,
          {0x8A, 0x1B, 0x00, 0x00, 0x00, 0x00, 0x00, static_cast<unsigned char>(Index)}};
}

bool SetUpDesktops(const TDesktopSetup& Setup) {
  ClearDesktops();
  std::vector<GUID> List;
  for (int I = 0; I < Setup.Count; ++I) List.push_back(TestDesktopId(I));
  // A Count of 0 writes an empty binary value, which ReadDesktopList reads back as an empty list.
  if (!SetBinary(DesktopsKeyPath(), ListValue, List.data(), List.size() * sizeof(GUID))) return false;
  for (const auto& [Index, Name] : Setup.Names)
    if (!WriteDesktopName(Index, Name)) return false;
  // Without a Current, no current value is written at all, and both keys were cleared above.
  return !Setup.Current || WriteCurrentDesktop(Setup.Layout, *Setup.Current);
}

void ClearDesktops() {
  // Return values are ignored, so clearing keys that are already absent does no harm.
  RegDeleteTreeW(HKEY_CURRENT_USER, DesktopsKeyPath().c_str());
  RegDeleteTreeW(HKEY_CURRENT_USER, SessionDesktopsKeyPath().c_str());
}

bool WriteCurrentDesktop(TDesktopLayout Layout, int Index) {
  const GUID Id = TestDesktopId(Index);
  return SetBinary(CurrentDesktopKeyPath(Layout), CurrentValue, &Id, sizeof(Id));
}

bool WriteDesktopList(const std::vector<GUID>& List) {
  return SetBinary(DesktopsKeyPath(), ListValue, List.data(), List.size() * sizeof(GUID));
}

bool WriteCurrentDesktopId(TDesktopLayout Layout, const GUID& Id) {
  return SetBinary(CurrentDesktopKeyPath(Layout), CurrentValue, &Id, sizeof(Id));
}

bool WriteDesktopName(int Index, const std::wstring& Name) {
  // The size includes the terminator: "Work" takes 5 × 2 = 10 bytes.
  return RegSetKeyValueW(HKEY_CURRENT_USER, DesktopNameKeyPath(Index).c_str(), L"Name", REG_SZ, Name.c_str(),
                         static_cast<DWORD>((Name.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

std::vector<GUID> ReadDesktopList() {
  const std::vector<BYTE> Bytes = ReadBinary(DesktopsKeyPath(), ListValue);
  // Trailing bytes that do not make a whole GUID are dropped: 40 bytes give two GUIDs and 8 bytes
  // left unused.
  std::vector<GUID> List(Bytes.size() / sizeof(GUID));
  if (!List.empty()) std::memcpy(List.data(), Bytes.data(), List.size() * sizeof(GUID));
  return List;
}

std::optional<int> ReadCurrentDesktop(TDesktopLayout Layout) {
  const std::vector<BYTE> Current = ReadBinary(CurrentDesktopKeyPath(Layout), CurrentValue);
  // A value of the wrong size counts as absent.
  if (Current.size() != sizeof(GUID)) return std::nullopt;
  const std::vector<GUID> List = ReadDesktopList();
  for (std::size_t I = 0; I < List.size(); ++I)
    if (std::memcmp(&List[I], Current.data(), sizeof(GUID)) == 0) return static_cast<int>(I);
  return std::nullopt;
}

bool RunRegTool(const std::wstring& Arguments) {
  wchar_t System[MAX_PATH] = {};
  GetSystemDirectoryW(System, MAX_PATH);
  auto Tool = TestProcess::Start(std::wstring(System) + L"\\reg.exe", Arguments);
  // WaitForExit yields nothing on a time-out, so both a time-out and a nonzero exit code give
  // false.
  return Tool && Tool->WaitForExit(30000) == std::optional<DWORD>(0);
}

std::wstring HexBytes(const void* Bytes, std::size_t Count) {
  // Each byte becomes two uppercase digits, high nibble first, with no separators: 0x3C becomes
  // "3C".
  static const wchar_t Digits[] = L"0123456789ABCDEF";
  std::wstring Text;
  for (std::size_t I = 0; I < Count; ++I) {
    const BYTE B = static_cast<const BYTE*>(Bytes)[I];
    Text += Digits[B >> 4];
    Text += Digits[B & 15];
  }
  return Text;
}

}  // namespace TestSupport
