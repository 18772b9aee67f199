// Runs a Windows program as it starts for a user whose Windows speaks another language. Wine
// takes a program's UI language from the LANG it is started with on the Linux side, once the
// system has generated that locale; a Windows environment block never gets there, so the
// program starts from a shell, through the build's Wine runner.
#pragma once

#include <optional>
#include <string>

namespace PackageTests {

// The program's exit code; nothing when it could not be started or ran for over 30 seconds.
// Locale is a name LANG takes ("de_DE.UTF-8"), Exe the program's Linux path.
std::optional<unsigned long> RunInLocale(const std::string& Locale, const std::string& Exe,
                                         const std::string& Arguments);

}  // namespace PackageTests
