// The version the About box shows, read from the version resource this test carries as
// Morvane.exe does.
#include "system/VersionInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A version resource as the resource compiler lays it out: sizes, type, key, padding, fixed part.
std::vector<BYTE> VersionBlock(const VS_FIXEDFILEINFO& Info) {
  // In order: the total length, the length of the fixed part, type 0 for binary data, then the key
  // with its zero terminator. The key takes 32 bytes after the 6-byte header, so it ends at 38,
  // and padding to a 4-byte boundary puts the fixed part at 40.
  const wchar_t Key[] = L"VS_VERSION_INFO";
  std::vector<BYTE> Block(40 + sizeof(Info));
  const WORD Header[] = {static_cast<WORD>(Block.size()), sizeof(Info), 0};
  std::memcpy(Block.data(), Header, sizeof(Header));
  std::memcpy(Block.data() + sizeof(Header), Key, sizeof(Key));
  std::memcpy(Block.data() + 40, &Info, sizeof(Info));
  return Block;
}

VS_FIXEDFILEINFO Fixed(DWORD MS, DWORD LS) {
  VS_FIXEDFILEINFO Info{};
  // The signature and structure version are set, so only the version numbers vary between cases.
  Info.dwSignature = VS_FFI_SIGNATURE;
  Info.dwStrucVersion = 0x00010000;
  Info.dwFileVersionMS = MS;
  Info.dwFileVersionLS = LS;
  return Info;
}

TEST(VersionInfoTest, TheOwnResourceGivesTheProjectVersion) {
  // MORVANE_VERSION comes from the build, and the resource this test carries is made from the same
  // value.
  EXPECT_EQ(ModuleVersion(GetModuleHandleW(nullptr)), TEXT(MORVANE_VERSION));
}

TEST(VersionInfoTest, VersionNumbersAsText) {
  struct TCase {
    DWORD MS, LS;
    const wchar_t* Text;
  } Cases[] = {
      {MAKELONG(0, 1), MAKELONG(0, 0), L"1.0.0"},
      {MAKELONG(3, 2), MAKELONG(0, 14), L"2.3.14"},
      {MAKELONG(0, 1), MAKELONG(7, 0), L"1.0.0.7"},
      {0xFFFFFFFF, 0xFFFFFFFF, L"65535.65535.65535.65535"},
  };
  for (const TCase& Case : Cases) EXPECT_EQ(FormatFileVersion(Fixed(Case.MS, Case.LS)), Case.Text);
}

TEST(VersionInfoTest, OnlyAWholeVersionResourceIsRead) {
  const std::vector<BYTE> Good = VersionBlock(Fixed(MAKELONG(2, 1), 0));
  ASSERT_TRUE(ReadFixedFileInfo(Good.data(), Good.size()));
  EXPECT_EQ(ReadFixedFileInfo(Good.data(), Good.size())->dwFileVersionMS, static_cast<DWORD>(MAKELONG(2, 1)));

  std::vector<BYTE> WrongSignature = VersionBlock(Fixed(1, 0));
  // Byte 40 is the first byte of dwSignature, so flipping it spoils the signature.
  WrongSignature[40] ^= 0xFF;
  std::vector<BYTE> WrongKey = Good;
  // Byte 6 is the first character of the key, right after the 6-byte header.
  WrongKey[6] = 'X';
  std::vector<BYTE> NoValue = Good;
  // Byte 2 is the low byte of the fixed part's length. The part is smaller than 256 bytes, so
  // zeroing it leaves a length of 0.
  NoValue[2] = 0;
  const struct {
    const char* Name;
    const BYTE* Data;
    std::size_t Size;
  } Cases[] = {{"nothing", nullptr, 0},
               {"cut short", Good.data(), Good.size() - 1},
               {"header only", Good.data(), 40},
               {"wrong signature", WrongSignature.data(), WrongSignature.size()},
               {"wrong key", WrongKey.data(), WrongKey.size()},
               {"no fixed part", NoValue.data(), NoValue.size()}};
  for (const auto& Case : Cases) EXPECT_FALSE(ReadFixedFileInfo(Case.Data, Case.Size)) << Case.Name;
}

}  // namespace
