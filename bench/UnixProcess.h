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

// A process's resident pages, in bytes, split as Windows counts them.
struct TResidentPages {
  // Pages only this process can ever use: heap, stacks, written data, copied-on-write pages of
  // its images (Linux counts them all as anonymous). Windows calls these its private working set.
  std::uint64_t Private = 0;
  // Unwritten pages of files that no other process maps at the moment, such as a DLL only this
  // program loads. Windows counts them as shareable; Linux calls them private as well.
  std::uint64_t UnsharedFilePages = 0;
};
std::optional<TResidentPages> ReadResidentPages(unsigned long UnixPid);

struct TThreadActivity {
  std::uint64_t CpuNs = 0;     // time on a processor, summed over the threads
  std::uint64_t Switches = 0;  // voluntary and forced context switches, summed over the threads
  unsigned Threads = 0;
};

std::optional<TThreadActivity> ReadThreadActivity(unsigned long UnixPid);

}  // namespace Bench
