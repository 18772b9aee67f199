// Under Wine a test can reach the Linux side: run a shell command (the tests run as root, so
// one can mount a small file system) and name a Windows path as Linux sees it.
#pragma once

#include <optional>
#include <string>

namespace TestSupport {

// The Linux path of a Windows path, or nothing outside Wine.
std::optional<std::string> UnixPath(const std::wstring& WindowsPath);
// Quoted for the shell: 'text', with every ' inside written as '\''.
std::string ShellQuoted(const std::string& Text);
// Runs Command with /bin/sh -c, waits for it, and returns its exit code; nothing when no shell
// can be started or it runs for longer than 30 seconds.
std::optional<unsigned long> RunUnixShell(const std::string& Command);

}  // namespace TestSupport
