#include "tests/support/UnixShell.h"

#include "tests/support/TempFolder.h"
#include "tests/support/TestProcess.h"

#include <windows.h>

#include <cstdlib>

namespace TestSupport {

namespace {

// kernel32 under Wine exports this; the name it returns comes from the process heap.
using TGetUnixFileName = char*(CDECL*)(const wchar_t*);

// One argument of a Windows command line: backslashes count only before a double quote.
std::wstring QuotedArgument(const std::string& Text) {
  std::wstring Result = L"\"";
  std::size_t Backslashes = 0;
  for (char C : Text) {
    if (C == '\\') {
      ++Backslashes;
    } else {
      if (C == '"') Result.append(Backslashes + 1, L'\\');
      Backslashes = 0;
    }
    Result += static_cast<wchar_t>(static_cast<unsigned char>(C));
  }
  Result.append(Backslashes, L'\\');
  return Result + L"\"";
}

}  // namespace

std::optional<std::string> UnixPath(const std::wstring& WindowsPath) {
  const auto GetUnixFileName = reinterpret_cast<TGetUnixFileName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!GetUnixFileName) return std::nullopt;
  char* Name = GetUnixFileName(WindowsPath.c_str());
  if (!Name) return std::nullopt;
  std::string Result = Name;
  HeapFree(GetProcessHeap(), 0, Name);
  return Result;
}

std::string ShellQuoted(const std::string& Text) {
  std::string Result = "'";
  for (char C : Text) Result += C == '\'' ? std::string("'\\''") : std::string(1, C);
  return Result + "'";
}

// Wine starts a Linux program without a Windows process to wait on: the handle it gives back is
// signalled at once. So the shell leaves its exit code in a file, which is watched for here.
std::optional<unsigned long> RunUnixShell(const std::string& Command) {
  static int Counter = 0;
  wchar_t Temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, Temp);
  const std::wstring Done = std::wstring(Temp) + L"morvane-shell-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(Counter++) + L".code";
  const auto UnixDone = UnixPath(Done);
  if (!UnixDone) return std::nullopt;
  const std::string Marker = ShellQuoted(*UnixDone);
  const std::string Script = "(" + Command + "); echo $? > " + Marker + ".part && mv " + Marker + ".part " + Marker;
  if (!TestProcess::Start(L"Z:\\bin\\sh", L"-c " + QuotedArgument(Script))) return std::nullopt;
  std::string Code;
  const ULONGLONG Deadline = GetTickCount64() + 30000;
  while (!ReadFileBytes(Done, Code)) {
    if (GetTickCount64() >= Deadline) return std::nullopt;
    Sleep(10);
  }
  DeleteFileW(Done.c_str());
  return std::strtoul(Code.c_str(), nullptr, 10);
}

}  // namespace TestSupport
