#include "tests/package/LocaleRun.h"

#include "tests/support/UnixShell.h"

namespace PackageTests {

std::optional<unsigned long> RunInLocale(const std::string& Locale, const std::string& Exe,
                                         const std::string& Arguments) {
  using TestSupport::ShellQuoted;
  // Whatever the test runner's own locale says, LANG alone decides.
  return TestSupport::RunUnixShell("env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=" + ShellQuoted(Locale) + " " +
                                   ShellQuoted(MORVANE_WINE_RUN) + " " + ShellQuoted(Exe) + " " + Arguments);
}

}  // namespace PackageTests
