// Under Wine every Windows process is a Linux process, and Linux's /proc shows through drive Z:.
// It tells what the Windows calls cannot from outside under Wine: the private resident memory,
// and how often the threads of a process were scheduled. Elsewhere these report nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Bench {

// The Linux process running the image at ExePath in this Wine prefix, when there is exactly one.
std::optional<unsigned long> FindUnixProcess(const std::wstring& ExePath);

// Resident pages no other process shares (Private_Clean + Private_Dirty), in bytes.
std::optional<std::uint64_t> ReadPrivateResidentBytes(unsigned long UnixPid);

struct TThreadActivity {
  std::uint64_t CpuNs = 0;     // time on a processor, summed over the threads
  std::uint64_t Switches = 0;  // voluntary and forced context switches, summed over the threads
  unsigned Threads = 0;
};

std::optional<TThreadActivity> ReadThreadActivity(unsigned long UnixPid);

}  // namespace Bench
