// Which systems take the attach path, and the version the program reads at start-up.
#include "helpers/SystemVersion.h"

#include <gtest/gtest.h>

namespace {

// The attach path is allowed on NT from 5.0 upward and on the 9x platform from 4.10 upward. NT
// 4.x, 9x 4.0 and earlier, Win32s and platform 0 are refused.
TEST(CanAttachForForegroundTest, NtAfterFourAndNineXFromNinetyEight) {
  const struct {
    Ovix::TSystemVersion Version;
    bool Expected;
  } Cases[] = {
      {{VER_PLATFORM_WIN32_NT, 10, 0}, true},      {{VER_PLATFORM_WIN32_NT, 5, 0}, true},
      {{VER_PLATFORM_WIN32_NT, 4, 0}, false},      {{VER_PLATFORM_WIN32_NT, 4, 90}, false},
      {{VER_PLATFORM_WIN32_WINDOWS, 4, 0}, false}, {{VER_PLATFORM_WIN32_WINDOWS, 4, 10}, true},
      {{VER_PLATFORM_WIN32_WINDOWS, 5, 0}, true},  {{VER_PLATFORM_WIN32_WINDOWS, 3, 95}, false},
      {{VER_PLATFORM_WIN32s, 10, 0}, false},       {{0, 0, 0}, false},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(Ovix::CanAttachForForeground(Case.Version), Case.Expected)
        << "platform " << Case.Version.PlatformId << " version " << Case.Version.Major << "." << Case.Version.Minor;
}

TEST(ReadSystemVersionTest, ReportsTheKernelsVersionAtLeastAsHighAsTheShimmedOne) {
  const Ovix::TSystemVersion Version = Ovix::ReadSystemVersion();
  EXPECT_EQ(Version.PlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
  // This test program declares no supported systems, so GetVersionEx may answer lower.
  OSVERSIONINFOW Shimmed{};
  Shimmed.dwOSVersionInfoSize = sizeof(Shimmed);
  ASSERT_TRUE(GetVersionExW(&Shimmed));
  // Major * 100 + Minor orders versions as a single number: 10.0 gives 1000 and 6.2 gives 602.
  EXPECT_GE(Version.Major * 100 + Version.Minor, Shimmed.dwMajorVersion * 100 + Shimmed.dwMinorVersion);
  // The version this code reads must be at least 6 whatever GetVersionEx answers.
  EXPECT_GE(Version.Major, 6u);
  // The value kept from start-up must agree with a fresh read on major and minor.
  const Ovix::TSystemVersion& Startup = Ovix::StartupSystemVersion();
  EXPECT_EQ(Startup.Major, Version.Major);
  EXPECT_EQ(Startup.Minor, Version.Minor);
}

}  // namespace
