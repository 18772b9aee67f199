#include "settings/SettingsFile.h"

#include "common/DecimalText.h"
#include "common/WinHandle.h"
#include "settings/SettingsErrors.h"

#include <atomic>

namespace XMLIniFiles {

namespace {

std::wstring SystemMessage(DWORD Code) {
  wchar_t* Buffer = nullptr;
  const DWORD Length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, Code, 0, reinterpret_cast<wchar_t*>(&Buffer), 0, nullptr);
  std::wstring Text = Length ? std::wstring(Buffer, Length) : L"error " + DecimalText(Code);
  if (Buffer) LocalFree(Buffer);
  while (!Text.empty() && (Text.back() == L'\n' || Text.back() == L'\r' || Text.back() == L' ')) Text.pop_back();
  return Text;
}

[[noreturn]] void RaiseFileError(const wchar_t* Action, const std::wstring& FileName, DWORD Code) {
  throw TDocumentError(std::wstring(L"Cannot ") + Action + L" the settings file \"" + FileName + L"\": " +
                       SystemMessage(Code));
}

// The temporary file and its handle. The handle is opened without sharing, so it is closed
// before the file is deleted: otherwise the deletion after a failed write would fail too.
class TTemporaryFile {
 public:
  TTemporaryFile(std::wstring Name, Win::FileHandle File) : FName(std::move(Name)), FFile(std::move(File)) {}
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;
  ~TTemporaryFile() {
    FFile.Reset();
    if (!FMoved) DeleteFileW(FName.c_str());
  }
  const std::wstring& Name() const noexcept { return FName; }
  HANDLE File() const noexcept { return FFile.Get(); }
  void Close() noexcept { FFile.Reset(); }
  void SetMoved() noexcept { FMoved = true; }

 private:
  std::wstring FName;
  Win::FileHandle FFile;
  bool FMoved = false;
};

// Scanners, indexers and sync clients open files for a moment, some without FILE_SHARE_DELETE,
// which makes replacing the file fail, some with no sharing at all, which makes reading it fail.
// These waits, about a second in all, outlast such a look.
constexpr DWORD HeldFileRetryWaitsMs[] = {10, 20, 40, 80, 150, 300, 400};

// Runs Attempt, which returns ERROR_SUCCESS or the error it met, until it succeeds, fails for a
// reason other than a holder, or the waits run out; returns the last attempt's result.
template <typename Action>
DWORD RetryWhileHeld(Action&& Attempt, bool (*IsHeld)(DWORD Code)) {
  DWORD Code = Attempt();
  for (const DWORD WaitMs : HeldFileRetryWaitsMs) {
    if (Code == ERROR_SUCCESS || !IsHeld(Code)) break;
    Sleep(WaitMs);
    Code = Attempt();
  }
  return Code;
}

bool MoveOver(const std::wstring& Source, const std::wstring& Target) {
  return MoveFileExW(Source.c_str(), Target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

}  // namespace

bool IsReplacementBlocked(DWORD Code) noexcept {
  return Code == ERROR_SHARING_VIOLATION || Code == ERROR_ACCESS_DENIED;
}

bool IsReadingBlocked(DWORD Code) noexcept { return Code == ERROR_SHARING_VIOLATION || Code == ERROR_LOCK_VIOLATION; }

bool FileExists(const std::wstring& FileName) {
  if (GetFileAttributesW(FileName.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  const DWORD Code = GetLastError();
  if (Code == ERROR_FILE_NOT_FOUND || Code == ERROR_PATH_NOT_FOUND) return false;
  RaiseFileError(L"look for", FileName, Code);
}

std::string ReadWholeFile(const std::wstring& FileName) {
  std::string Bytes;
  const wchar_t* Failed = L"open";
  // The handle is closed before the next attempt, so a holder that waits for it can go on.
  const auto ReadOnce = [&]() -> DWORD {
    Failed = L"open";
    const Win::FileHandle File(CreateFileW(FileName.c_str(), GENERIC_READ,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!File) return GetLastError();
    Failed = L"read";
    LARGE_INTEGER Size{};
    if (!GetFileSizeEx(File.Get(), &Size)) return GetLastError();
    if (Size.QuadPart > 0x7FFFFFFF) throw TDocumentError(L"The settings file \"" + FileName + L"\" is too large");
    Bytes.assign(static_cast<std::size_t>(Size.QuadPart), '\0');
    DWORD Read = 0;
    if (!Bytes.empty() && !ReadFile(File.Get(), Bytes.data(), static_cast<DWORD>(Bytes.size()), &Read, nullptr))
      return GetLastError();
    Bytes.resize(Read);
    return ERROR_SUCCESS;
  };
  if (const DWORD Code = RetryWhileHeld(ReadOnce, IsReadingBlocked)) RaiseFileError(Failed, FileName, Code);
  return Bytes;
}

void ReplaceFileAtomically(const std::wstring& FileName, const std::function<void(const TByteSink&)>& Produce) {
  static std::atomic<unsigned> Counter{0};
  Win::FileHandle File;
  std::wstring TempName;
  for (;;) {
    TempName = FileName + L"." + DecimalText(GetCurrentProcessId()) + L"-" + DecimalText(Counter++) + L".tmp";
    File.Reset(CreateFileW(TempName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (File || GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (!File) RaiseFileError(L"write", FileName, GetLastError());
  // Moved, not copied: a copy that ran out of memory would leave the new file without an owner.
  TTemporaryFile Temporary(std::move(TempName), std::move(File));
  Produce([&](std::string_view Bytes) {
    DWORD Written = 0;
    if (!WriteFile(Temporary.File(), Bytes.data(), static_cast<DWORD>(Bytes.size()), &Written, nullptr) ||
        Written != Bytes.size())
      RaiseFileError(L"write", FileName, GetLastError());
  });
  if (!FlushFileBuffers(Temporary.File())) RaiseFileError(L"write", FileName, GetLastError());
  Temporary.Close();
  const auto MoveOnce = [&]() -> DWORD {
    return MoveOver(Temporary.Name(), FileName) ? ERROR_SUCCESS : GetLastError();
  };
  if (const DWORD Code = RetryWhileHeld(MoveOnce, IsReplacementBlocked)) RaiseFileError(L"replace", FileName, Code);
  Temporary.SetMoved();
}

}  // namespace XMLIniFiles
