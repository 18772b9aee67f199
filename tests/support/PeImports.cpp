#include "tests/support/PeImports.h"

#include "common/WinHandle.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace TestSupport {

namespace {

std::string ReadWholeFile(const std::wstring& Path) {
  Win::FileHandle File(
      CreateFileW(Path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER Size{};
  if (!File || !GetFileSizeEx(File.Get(), &Size) || Size.QuadPart > 256LL * 1024 * 1024)
    throw std::runtime_error("cannot read the executable");
  std::string Bytes(static_cast<size_t>(Size.QuadPart), '\0');
  DWORD Read = 0;
  if (!ReadFile(File.Get(), Bytes.data(), static_cast<DWORD>(Bytes.size()), &Read, nullptr) || Read != Bytes.size())
    throw std::runtime_error("cannot read the executable");
  return Bytes;
}

class TImage {
 public:
  explicit TImage(std::string Bytes) : FBytes(std::move(Bytes)) {
    const auto Dos = At<IMAGE_DOS_HEADER>(0);
    if (Dos.e_magic != IMAGE_DOS_SIGNATURE) throw std::runtime_error("not an executable");
    const size_t Nt = static_cast<size_t>(Dos.e_lfanew);
    if (At<DWORD>(Nt) != IMAGE_NT_SIGNATURE) throw std::runtime_error("not a PE image");
    const auto File = At<IMAGE_FILE_HEADER>(Nt + sizeof(DWORD));
    const size_t Optional = Nt + sizeof(DWORD) + sizeof(IMAGE_FILE_HEADER);
    const WORD Magic = At<WORD>(Optional);
    if (Magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC) {
      FIs64 = true;
      const auto Header = At<IMAGE_OPTIONAL_HEADER64>(Optional);
      std::memcpy(FDirectories, Header.DataDirectory, sizeof(FDirectories));
      FDirectoryCount = Header.NumberOfRvaAndSizes;
    } else if (Magic == IMAGE_NT_OPTIONAL_HDR32_MAGIC) {
      const auto Header = At<IMAGE_OPTIONAL_HEADER32>(Optional);
      std::memcpy(FDirectories, Header.DataDirectory, sizeof(FDirectories));
      FDirectoryCount = Header.NumberOfRvaAndSizes;
    } else {
      throw std::runtime_error("unknown optional header");
    }
    const size_t Sections = Optional + File.SizeOfOptionalHeader;
    for (WORD I = 0; I < File.NumberOfSections; ++I)
      FSections.push_back(At<IMAGE_SECTION_HEADER>(Sections + I * sizeof(IMAGE_SECTION_HEADER)));
  }

  // The directory's address, or 0 when the image has none of that kind.
  DWORD DirectoryRva(unsigned Index) const {
    return Index < FDirectoryCount && Index < IMAGE_NUMBEROF_DIRECTORY_ENTRIES ? FDirectories[Index].VirtualAddress : 0;
  }

  size_t OffsetOf(DWORD Rva) const {
    for (const auto& Section : FSections) {
      const DWORD Size = std::max(Section.Misc.VirtualSize, Section.SizeOfRawData);
      if (Rva >= Section.VirtualAddress && Rva < Section.VirtualAddress + Size)
        return Rva - Section.VirtualAddress + Section.PointerToRawData;
    }
    throw std::runtime_error("an address lies outside every section");
  }

  template <typename T>
  T At(size_t Offset) const {
    if (Offset > FBytes.size() || FBytes.size() - Offset < sizeof(T)) throw std::runtime_error("truncated image");
    T Value;
    std::memcpy(&Value, FBytes.data() + Offset, sizeof(T));
    return Value;
  }

  std::string NameAt(DWORD Rva) const {
    const size_t Offset = OffsetOf(Rva);
    const size_t End = FBytes.find('\0', Offset);
    if (End == std::string::npos) throw std::runtime_error("unterminated name");
    return FBytes.substr(Offset, End - Offset);
  }

  bool Is64() const noexcept { return FIs64; }

 private:
  std::string FBytes;
  IMAGE_DATA_DIRECTORY FDirectories[IMAGE_NUMBEROF_DIRECTORY_ENTRIES]{};
  DWORD FDirectoryCount = 0;
  bool FIs64 = false;
  std::vector<IMAGE_SECTION_HEADER> FSections;
};

// One entry of a DLL's name table: a function's number, or the address of its hint and name.
template <typename Thunk>
std::vector<std::string> ReadFunctions(const TImage& Image, DWORD TableRva) {
  constexpr Thunk OrdinalFlag = Thunk{1} << (sizeof(Thunk) * 8 - 1);
  std::vector<std::string> Functions;
  if (TableRva == 0) return Functions;
  for (size_t Offset = Image.OffsetOf(TableRva);; Offset += sizeof(Thunk)) {
    const auto Entry = Image.At<Thunk>(Offset);
    if (Entry == 0) return Functions;
    if (Entry & OrdinalFlag)
      Functions.push_back(std::string("#").append(std::to_string(Entry & 0xFFFF)));
    else
      Functions.push_back(Image.NameAt(static_cast<DWORD>(Entry + sizeof(WORD))));  // past the hint
  }
}

std::vector<std::string> ReadFunctionTable(const TImage& Image, DWORD TableRva) {
  return Image.Is64() ? ReadFunctions<ULONGLONG>(Image, TableRva) : ReadFunctions<DWORD>(Image, TableRva);
}

std::wstring Widen(const std::string& Ascii) { return std::wstring(Ascii.begin(), Ascii.end()); }

// Both tables are arrays of fixed-size records that end with one whose name is 0.
template <typename Descriptor, typename NameOf, typename TableOf>
void AddDlls(const TImage& Image, DWORD TableRva, NameOf Name, TableOf Table, std::vector<TImportedDll>& Dlls) {
  if (TableRva == 0) return;
  for (size_t Offset = Image.OffsetOf(TableRva);; Offset += sizeof(Descriptor)) {
    const auto Entry = Image.At<Descriptor>(Offset);
    if (Name(Entry) == 0) return;
    Dlls.push_back({Widen(Image.NameAt(Name(Entry))), ReadFunctionTable(Image, Table(Entry))});
  }
}

}  // namespace

std::vector<TImportedDll> ReadImports(const std::wstring& ExePath) {
  const TImage Image(ReadWholeFile(ExePath));
  std::vector<TImportedDll> Dlls;
  AddDlls<IMAGE_IMPORT_DESCRIPTOR>(
      Image, Image.DirectoryRva(IMAGE_DIRECTORY_ENTRY_IMPORT), [](const auto& Entry) { return Entry.Name; },
      // The name table, or where an old linker left none, the address table before binding.
      [](const auto& Entry) { return Entry.OriginalFirstThunk ? Entry.OriginalFirstThunk : Entry.FirstThunk; }, Dlls);
  AddDlls<IMAGE_DELAYLOAD_DESCRIPTOR>(
      Image, Image.DirectoryRva(IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT), [](const auto& Entry) { return Entry.DllNameRVA; },
      [](const auto& Entry) { return Entry.ImportNameTableRVA; }, Dlls);
  return Dlls;
}

}  // namespace TestSupport
