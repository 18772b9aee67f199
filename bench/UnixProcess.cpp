/*
 * Finds the Linux process behind a program run under Wine and reads its memory and scheduling
 * figures from Linux's /proc, reached through the Z: drive. FindUnixProcess scans every numeric
 * /proc entry. It keeps those whose command line starts with the image path and, when WINEPREFIX
 * is set here, whose environment carries the same prefix. The pid it returns feeds
 * ReadResidentPages and ReadThreadActivity. Each of these reads its /proc files afresh on every
 * call and returns nothing when they cannot be read.
 */
#include "bench/UnixProcess.h"

#include "common/WinHandle.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace Bench {

namespace {

const std::wstring ProcFolder = L"Z:\\proc\\";

// Reads chunk by chunk until ReadFile fails or reads nothing, rather than by the file's size. A
// failed open gives nothing; a failure during the reads keeps what was read before it.
std::optional<std::string> ReadProcFile(const std::wstring& Path) {
  Win::FileHandle File(
      CreateFileW(Path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!File) return std::nullopt;
  std::string Content;
  char Buffer[16384];
  DWORD Read = 0;
  while (ReadFile(File.Get(), Buffer, sizeof(Buffer), &Read, nullptr) && Read > 0) Content.append(Buffer, Read);
  return Content;
}

// The numeric entries of a /proc folder: processes, or the threads of one.
std::vector<std::wstring> ListNumericEntries(const std::wstring& Folder) {
  std::vector<std::wstring> Names;
  WIN32_FIND_DATAW Found;
  Win::FindHandle Search(FindFirstFileW((Folder + L"*").c_str(), &Found));
  if (!Search) return Names;
  do {
    // Only the first character is tested, which is enough to skip names such as "self" that are
    // not ids.
    if (Found.cFileName[0] >= L'0' && Found.cFileName[0] <= L'9') Names.emplace_back(Found.cFileName);
  } while (FindNextFileW(Search.Get(), &Found));
  return Names;
}

// The first call only measures and the second converts. Empty text gives a size of 0 and an empty
// string.
std::string ToUtf8(const std::wstring& Text) {
  const int Size =
      WideCharToMultiByte(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0, nullptr, nullptr);
  std::string Bytes(static_cast<size_t>(Size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), Bytes.data(), Size, nullptr, nullptr);
  return Bytes;
}

bool SameTextIgnoringCase(const std::string& A, const std::string& B) {
  if (A.size() != B.size()) return false;
  for (size_t I = 0; I < A.size(); ++I)
    if (std::tolower(static_cast<unsigned char>(A[I])) != std::tolower(static_cast<unsigned char>(B[I]))) return false;
  return true;
}

std::string ThisPrefixEntry() {
  wchar_t Prefix[MAX_PATH * 2];
  const DWORD Length = GetEnvironmentVariableW(L"WINEPREFIX", Prefix, MAX_PATH * 2);
  // Empty when WINEPREFIX is unset or longer than the buffer; FindUnixProcess then leaves out the
  // environment check.
  if (Length == 0 || Length >= MAX_PATH * 2) return {};
  return "WINEPREFIX=" + ToUtf8(std::wstring(Prefix, Length));
}

// Entries are separated by NUL characters and are compared whole, so "WINEPREFIX=/a" does not
// match "WINEPREFIX=/a/b".
bool HasEnvironmentEntry(const std::string& Environment, const std::string& Entry) {
  std::istringstream Entries(Environment);
  std::string Line;
  while (std::getline(Entries, Line, '\0'))
    if (Line == Entry) return true;
  return false;
}

// The number after Key in a "Key: value" or "Key value" file such as status or smaps_rollup.
std::uint64_t ReadField(const std::string& Content, const std::string& Key) {
  // The key has to follow a newline, so a key on the file's first line is not found. A missing key
  // gives 0; for "\nAnonymous:   1234 kB", strtoull skips the spaces and gives 1234.
  const size_t At = Content.find("\n" + Key);
  if (At == std::string::npos) return 0;
  return std::strtoull(Content.c_str() + At + 1 + Key.size(), nullptr, 10);
}

}  // namespace

std::optional<unsigned long> FindUnixProcess(const std::wstring& ExePath) {
  const std::string Image = ToUtf8(ExePath);
  const std::string PrefixEntry = ThisPrefixEntry();
  std::optional<unsigned long> Match;
  for (const auto& Pid : ListNumericEntries(ProcFolder)) {
    const auto CommandLine = ReadProcFile(ProcFolder + Pid + L"\\cmdline");
    // Wine puts the Windows image path in the first argument of the process it runs.
    if (!CommandLine || !SameTextIgnoringCase(CommandLine->c_str(), Image)) continue;
    const auto Environment = ReadProcFile(ProcFolder + Pid + L"\\environ");
    if (!PrefixEntry.empty() && (!Environment || !HasEnvironmentEntry(*Environment, PrefixEntry))) continue;
    // A second match makes the answer nothing rather than a guess between two processes.
    if (Match) return std::nullopt;
    Match = std::wcstoul(Pid.c_str(), nullptr, 10);
  }
  return Match;
}

std::optional<TResidentPages> ReadResidentPages(unsigned long UnixPid) {
  const auto Rollup = ReadProcFile(ProcFolder + std::to_wstring(UnixPid) + L"\\smaps_rollup");
  // A rollup without an "Anonymous:" line gives nothing rather than zeros.
  if (!Rollup || Rollup->find("Anonymous:") == std::string::npos) return std::nullopt;
  // Anonymous pages are private and dirty ones; what private pages remain are clean file pages.
  const std::uint64_t Anonymous = ReadField(*Rollup, "Anonymous:");
  const std::uint64_t Unshared = ReadField(*Rollup, "Private_Clean:") + ReadField(*Rollup, "Private_Dirty:");
  // The fields are in kB. With Anonymous 800, Private_Clean 300 and Private_Dirty 900, the private
  // pages come to 800 × 1024 = 819,200 bytes and the unshared file pages to (1200 − 800) × 1024 =
  // 409,600 bytes; when the sum is below Anonymous, the file pages are 0.
  return TResidentPages{Anonymous * 1024, (Unshared > Anonymous ? Unshared - Anonymous : 0) * 1024};
}

std::optional<TThreadActivity> ReadThreadActivity(unsigned long UnixPid) {
  const std::wstring Tasks = ProcFolder + std::to_wstring(UnixPid) + L"\\task\\";
  TThreadActivity Activity;
  for (const auto& Tid : ListNumericEntries(Tasks)) {
    const auto Schedule = ReadProcFile(Tasks + Tid + L"\\schedstat");
    const auto Status = ReadProcFile(Tasks + Tid + L"\\status");
    if (!Schedule || !Status) continue;  // the thread ended meanwhile
    // The first field of schedstat is the thread's time on a processor in nanoseconds, and
    // strtoull stops at the space after it.
    Activity.CpuNs += std::strtoull(Schedule->c_str(), nullptr, 10);
    Activity.Switches +=
        ReadField(*Status, "voluntary_ctxt_switches:") + ReadField(*Status, "nonvoluntary_ctxt_switches:");
    ++Activity.Threads;
  }
  // No readable thread gives nothing, so a process that has gone does not look like one whose
  // threads sat idle.
  if (Activity.Threads == 0) return std::nullopt;
  return Activity;
}

}  // namespace Bench
