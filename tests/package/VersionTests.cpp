// The version block of what ships, as Explorer's file properties read it.
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <optional>
#include <vector>

using namespace TestSupport;

namespace {

class TVersionBlock {
 public:
  // Returns nothing when the file has no version resource (size 0) or when the second call fails;
  // the buffer is sized by the first call.
  static std::optional<TVersionBlock> Read(const std::wstring& Path) {
    const DWORD Size = GetFileVersionInfoSizeW(Path.c_str(), nullptr);
    if (Size == 0) return std::nullopt;
    TVersionBlock Block;
    Block.FData.resize(Size);
    if (!GetFileVersionInfoW(Path.c_str(), 0, Size, Block.FData.data())) return std::nullopt;
    return Block;
  }

  // A value of the first language the block lists, or nothing.
  std::optional<std::wstring> Text(const std::wstring& Name) const {
    // The translation table holds pairs of WORDs, language then code page; it must hold at least
    // one pair to name a string block.
    WORD* Translation = nullptr;
    UINT Length = 0;
    if (!VerQueryValueW(FData.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&Translation), &Length) ||
        Length < 2 * sizeof(WORD))
      return std::nullopt;
    wchar_t Path[64];
    // The first pair becomes eight hex digits naming the string block; for example 0x0409 and
    // 0x04b0 give "\StringFileInfo\040904b0\".
    swprintf(Path, 64, L"\\StringFileInfo\\%04x%04x\\", Translation[0], Translation[1]);
    wchar_t* Value = nullptr;
    if (!VerQueryValueW(FData.data(), (Path + Name).c_str(), reinterpret_cast<void**>(&Value), &Length))
      return std::nullopt;
    // The value points into FData, so it is copied into a string the caller owns.
    return std::wstring(Value);
  }

  // The root query "\" yields the fixed numeric part; a value shorter than the structure counts as
  // missing.
  std::optional<VS_FIXEDFILEINFO> Fixed() const {
    VS_FIXEDFILEINFO* Info = nullptr;
    UINT Length = 0;
    if (!VerQueryValueW(FData.data(), L"\\", reinterpret_cast<void**>(&Info), &Length) || Length < sizeof(*Info))
      return std::nullopt;
    return *Info;
  }

 private:
  std::vector<BYTE> FData;
};

TEST(VersionTest, TheProgramAndTheInstallerCarryTheProjectVersion) {
  unsigned Part[4] = {};
  // The L"" prefix widens the narrow macro literal by concatenation; the version must split into
  // exactly four dot-separated numbers.
  ASSERT_EQ(swscanf(L"" MORVANE_FILE_VERSION, L"%u.%u.%u.%u", &Part[0], &Part[1], &Part[2], &Part[3]), 4);
  const struct {
    std::wstring Path;
    const wchar_t* Description;
  } Files[] = {
      {ToWindowsPath(MORVANE_PACKAGED_EXE), L"Morvane virtual desktop bar"},
      {ToWindowsPath(MORVANE_SETUP_EXE), L"Morvane Setup"},
  };
  for (const auto& File : Files) {
    // Names the file in every failure reported below, since both files run the same checks.
    SCOPED_TRACE(testing::Message() << File.Path);
    const auto Block = TVersionBlock::Read(File.Path);
    ASSERT_TRUE(Block) << "no version block";
    const struct {
      const wchar_t* Name;
      std::wstring Value;
    } Texts[] = {
        {L"ProductName", L"Morvane"},
        {L"FileDescription", File.Description},
        {L"CompanyName", L"Ovix Project"},
        {L"FileVersion", L"" MORVANE_VERSION},
        {L"ProductVersion", L"" MORVANE_VERSION},
    };
    // Comparing optionals makes a missing value fail as well as a wrong one.
    for (const auto& Text : Texts)
      EXPECT_EQ(Block->Text(Text.Name), std::optional<std::wstring>(Text.Value)) << Text.Name;
    const auto Fixed = Block->Fixed();
    ASSERT_TRUE(Fixed);
    EXPECT_EQ(Fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(Part[1], Part[0])));
    EXPECT_EQ(Fixed->dwFileVersionLS, static_cast<DWORD>(MAKELONG(Part[3], Part[2])));
  }
}

}  // namespace
