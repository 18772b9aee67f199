/*
 * Reads the fixed file information out of a module's raw VS_VERSIONINFO resource without the
 * version API, and turns its file version into dotted text. ModuleVersion finds, loads and locks
 * the resource, ReadFixedFileInfo checks its header, key and signature before copying out the
 * fixed block, and FormatFileVersion formats the result. A failure at any step yields an empty
 * string.
 */
#include "system/VersionInfo.h"

#include "common/DecimalText.h"

#include <cstring>
#include <string>

namespace {

// The header of a version resource: its sizes, its type and then its key, "VS_VERSION_INFO".
constexpr std::size_t HeaderWords = 3;
constexpr wchar_t VersionKey[] = L"VS_VERSION_INFO";

// Rounds up to a multiple of four: 38 gives 40 and 40 stays 40.
std::size_t AlignToDword(std::size_t Offset) { return (Offset + 3) & ~static_cast<std::size_t>(3); }

}  // namespace

std::optional<VS_FIXEDFILEINFO> ReadFixedFileInfo(const void* Block, std::size_t Size) {
  const auto* Bytes = static_cast<const BYTE*>(Block);
  constexpr std::size_t KeyOffset = HeaderWords * sizeof(WORD);
  // The key starts 6 bytes in and is 16 wide characters with its terminator, that is 32 bytes, so
  // 38 is rounded up to a value offset of 40.
  const std::size_t ValueOffset = AlignToDword(KeyOffset + sizeof(VersionKey));
  // The size check comes before any read, so a short or null block is refused without touching its
  // bytes.
  if (!Bytes || Size < ValueOffset + sizeof(VS_FIXEDFILEINFO)) return std::nullopt;
  WORD Length = 0, ValueLength = 0;
  // memcpy reads the words without assuming the block is aligned.
  std::memcpy(&Length, Bytes, sizeof(WORD));
  std::memcpy(&ValueLength, Bytes + sizeof(WORD), sizeof(WORD));
  // A header claiming more bytes than were given, a value of any other size or a different key
  // means this is not a version block.
  if (Length > Size || ValueLength != sizeof(VS_FIXEDFILEINFO) ||
      std::memcmp(Bytes + KeyOffset, VersionKey, sizeof(VersionKey)) != 0)
    return std::nullopt;
  VS_FIXEDFILEINFO Info;
  std::memcpy(&Info, Bytes + ValueOffset, sizeof(Info));
  // The signature is the last check, made on the copied structure.
  if (Info.dwSignature != VS_FFI_SIGNATURE) return std::nullopt;
  return Info;
}

std::wstring FormatFileVersion(const VS_FIXEDFILEINFO& Info) {
  std::wstring Text = DecimalText(HIWORD(Info.dwFileVersionMS)) + L"." + DecimalText(LOWORD(Info.dwFileVersionMS)) +
                      L"." + DecimalText(HIWORD(Info.dwFileVersionLS));
  if (LOWORD(Info.dwFileVersionLS) != 0) Text += L"." + DecimalText(LOWORD(Info.dwFileVersionLS));
  return Text;
}

std::wstring ModuleVersion(HMODULE Module) {
  // Read straight from the resource, so the program needs no version library for it.
  HRSRC Resource = FindResourceW(Module, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
  if (!Resource) return {};
  HGLOBAL Loaded = LoadResource(Module, Resource);
  // LockResource is called only when loading worked; a null Block makes ReadFixedFileInfo answer
  // nothing.
  const void* Block = Loaded ? LockResource(Loaded) : nullptr;
  const auto Info = ReadFixedFileInfo(Block, SizeofResource(Module, Resource));
  return Info ? FormatFileVersion(*Info) : std::wstring();
}
