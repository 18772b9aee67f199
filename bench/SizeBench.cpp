// The size of Morvane.exe, the bytes of each of its sections, and the DLLs it imports; a DLL
// counts as a system DLL when the system folder holds it.
// Usage: bench_size MORVANE_EXE
#include "bench/BenchReport.h"
#include "bench/PeSections.h"
#include "tests/support/PeImports.h"

#include <windows.h>

#include <stdexcept>

namespace {

using namespace Bench;

// 400 KiB is 409600 bytes, the bound printed as "≤ 400 KiB".
constexpr std::uint64_t SizeLimit = 400 * 1024;

bool IsSystemDll(const std::wstring& Name) {
  wchar_t Folder[MAX_PATH];
  const UINT Length = GetSystemDirectoryW(Folder, MAX_PATH);
  // A failed call or a path too long for the buffer counts the DLL as not a system DLL.
  if (Length == 0 || Length >= MAX_PATH) return false;
  const DWORD Attributes = GetFileAttributesW((std::wstring(Folder, Length) + L"\\" + Name).c_str());
  // A folder bearing the DLL's name does not count.
  return Attributes != INVALID_FILE_ATTRIBUTES && !(Attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::uint64_t FileSize(const std::wstring& Path) {
  WIN32_FILE_ATTRIBUTE_DATA Data;
  if (!GetFileAttributesExW(Path.c_str(), GetFileExInfoStandard, &Data))
    throw std::runtime_error("cannot read the size");
  // Joins the two 32-bit halves into the full 64-bit size.
  return (static_cast<std::uint64_t>(Data.nFileSizeHigh) << 32) | Data.nFileSizeLow;
}

}  // namespace

int wmain(int ArgCount, wchar_t** Args) {
  // A missing argument returns 2, distinct from 1 for a failed measurement.
  if (ArgCount < 2) {
    PrintNote(L"usage: bench_size MORVANE_EXE");
    return 2;
  }
  try {
    const std::uint64_t Size = FileSize(Args[1]);
    PrintRow({L"size", L"Morvane.exe", FormatKiB(Size) + L" (" + FormatCount(Size) + L" bytes)", L"—", L"—",
              L"≤ 400 KiB", FormatMet(Size <= SizeLimit)});
    std::wstring Sections;
    // Sections are listed as name and byte count, separated by commas.
    for (const auto& Section : ReadPeSections(Args[1]))
      Sections += (Sections.empty() ? L"" : L", ") + Section.Name + L" " + FormatCount(Section.FileSize);
    PrintRow({L"size", L"sections in the file (bytes)", Sections, L"—", L"—", L"—", L"—"});
    std::wstring List;
    // Starts true, so a program importing no DLLs meets the target.
    bool SystemOnly = true;
    for (const auto& Dll : TestSupport::ReadImports(Args[1])) {
      const bool System = IsSystemDll(Dll.Name);
      SystemOnly = SystemOnly && System;
      // A DLL outside the system folder is bolded and flagged in the list.
      List += (List.empty() ? L"" : L", ") + (System ? Dll.Name : L"**" + Dll.Name + L" (not a system DLL)**");
    }
    PrintRow({L"size", L"imported DLLs", List, L"—", L"—", L"system DLLs only", FormatMet(SystemOnly)});
  } catch (const std::exception& Error) {
    PrintFailure(L"bench_size", Error);
    return 1;
  }
  return 0;
}
