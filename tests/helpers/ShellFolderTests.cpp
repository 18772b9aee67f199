// Each special folder comes from its own shell folder.
#include "helpers/Ovix.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Returns the variable's value, or an empty string when it is unset or does not fit. In that case
// GetEnvironmentVariableW returns the size it needs, which is at least MAX_PATH.
std::wstring Environment(const wchar_t* Name) {
  wchar_t Value[MAX_PATH] = {};
  const DWORD Length = GetEnvironmentVariableW(Name, Value, MAX_PATH);
  return Length > 0 && Length < MAX_PATH ? Value : L"";
}

// Compares without regard to case, since Windows paths are case-insensitive.
bool SamePath(const std::wstring& A, const std::wstring& B) { return _wcsicmp(A.c_str(), B.c_str()) == 0; }

// Expected paths come from environment variables. The Documents and Pictures rows assume those
// folders sit directly under USERPROFILE or PUBLIC with their usual names.
TEST(GetSpecialFolderPathTest, EachKindIsItsOwnFolderWithoutATrailingBackslash) {
  const struct {
    Ovix::TSpecialFolder Kind;
    std::wstring Expected;
  } Cases[] = {
      {Ovix::sfPersonal, Environment(L"USERPROFILE") + L"\\Documents"},
      {Ovix::sfAppData, Environment(L"APPDATA")},
      {Ovix::sfLocalAppData, Environment(L"LOCALAPPDATA")},
      {Ovix::sfCommonAppData, Environment(L"ProgramData")},
      {Ovix::sfMyPictures, Environment(L"USERPROFILE") + L"\\Pictures"},
      {Ovix::sfCommonDocuments, Environment(L"PUBLIC") + L"\\Documents"},
  };
  for (const auto& Case : Cases) {
    const std::wstring Path = Ovix::GetSpecialFolderPath(Case.Kind);
    // An expectation that is empty, or that starts with a backslash because the variable was unset
    // and only the suffix remains, is unusable, so the test stops here instead of comparing
    // against it.
    ASSERT_FALSE(Case.Expected.empty() || Case.Expected[0] == L'\\') << "kind " << +Case.Kind;
    EXPECT_TRUE(SamePath(Path, Case.Expected)) << "kind " << +Case.Kind;
    EXPECT_NE(Path.back(), L'\\') << "kind " << +Case.Kind;
  }
}

TEST(GetSpecialFolderPathTest, AKindOutsideTheTableIsEmpty) {
  // Numbers outside the table of kinds give an empty string rather than some folder.
  EXPECT_EQ(Ovix::GetSpecialFolderPath(static_cast<Ovix::TSpecialFolder>(6)), L"");
  EXPECT_EQ(Ovix::GetSpecialFolderPath(static_cast<Ovix::TSpecialFolder>(255)), L"");
}

}  // namespace
