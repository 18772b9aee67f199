/*
 * Reads the first 4096 bytes of an executable and walks its DOS header, NT signature, file header
 * and section table to list each section's name and raw size. Each field is copied out through a
 * bounds-checked read, so an offset past the bytes read throws instead of reading beyond them.
 */
#include "bench/PeSections.h"

#include "common/WinHandle.h"

#include <cstring>
#include <stdexcept>

namespace Bench {

namespace {

// The headers and the section table come first in the file, well within this.
constexpr DWORD HeaderBytes = 4096;

template <typename T>
T ReadAt(const std::string& Bytes, size_t Offset) {
  // The check subtracts rather than adds so a huge Offset cannot overflow; with 4096 bytes, a
  // 40-byte section header at 4070 throws, since 26 < 40.
  if (Offset > Bytes.size() || Bytes.size() - Offset < sizeof(T)) throw std::runtime_error("truncated image");
  T Value;
  // Copied rather than cast, because Offset need not be aligned for T.
  std::memcpy(&Value, Bytes.data() + Offset, sizeof(T));
  return Value;
}

std::string ReadHeaders(const std::wstring& Path) {
  Win::FileHandle File(
      CreateFileW(Path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  std::string Bytes(HeaderBytes, '\0');
  DWORD Read = 0;
  if (!File || !ReadFile(File.Get(), Bytes.data(), HeaderBytes, &Read, nullptr))
    throw std::runtime_error("cannot read the executable");
  // A file shorter than 4096 bytes keeps its real length here, which ReadAt checks against.
  Bytes.resize(Read);
  return Bytes;
}

}  // namespace

std::vector<TPeSection> ReadPeSections(const std::wstring& ExePath) {
  const std::string Bytes = ReadHeaders(ExePath);
  const auto Dos = ReadAt<IMAGE_DOS_HEADER>(Bytes, 0);
  if (Dos.e_magic != IMAGE_DOS_SIGNATURE) throw std::runtime_error("not an executable");
  const size_t Nt = static_cast<size_t>(Dos.e_lfanew);
  if (ReadAt<DWORD>(Bytes, Nt) != IMAGE_NT_SIGNATURE) throw std::runtime_error("not a PE image");
  const auto File = ReadAt<IMAGE_FILE_HEADER>(Bytes, Nt + sizeof(DWORD));
  // The table follows the optional header, whose size the file header gives: e_lfanew 128 + 4 + 20
  // + 240 puts it at 392.
  const size_t Table = Nt + sizeof(DWORD) + sizeof(IMAGE_FILE_HEADER) + File.SizeOfOptionalHeader;
  std::vector<TPeSection> Sections;
  for (WORD I = 0; I < File.NumberOfSections; ++I) {
    const auto Header = ReadAt<IMAGE_SECTION_HEADER>(Bytes, Table + I * sizeof(IMAGE_SECTION_HEADER));
    const char* Name = reinterpret_cast<const char*>(Header.Name);
    // A name using all 8 bytes has no terminator, hence strnlen.
    const std::string Narrow(Name, strnlen(Name, IMAGE_SIZEOF_SHORT_NAME));
    Sections.push_back({std::wstring(Narrow.begin(), Narrow.end()), Header.SizeOfRawData});
  }
  return Sections;
}

}  // namespace Bench
