// One row of the benchmark table, printed as Markdown so the script can join every program's rows.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace Bench {

struct TBenchRow {
  std::wstring Benchmark;
  std::wstring Measure;
  std::wstring Value;      // the program's own figure
  std::wstring Reference;  // the figure it is compared with, measured in the same run
  std::wstring Ratio;
  std::wstring Target;
  std::wstring Met;
};

void PrintRow(const TBenchRow& Row);
// A line for whoever reads the program's output, kept out of the table.
void PrintNote(const std::wstring& Text);
void PrintFailure(const std::wstring& Program, const std::exception& Error);

double Median(std::vector<double> Samples);
double Fastest(const std::vector<double>& Samples);
double Slowest(const std::vector<double>& Samples);

// The median with the fastest and the slowest run beside it, so the noise shows:
// "84.2 ms (80.1–95.3)".
std::wstring FormatMsSpread(const std::vector<double>& Samples);
std::wstring FormatKiBSpread(const std::vector<double>& Samples);

std::wstring FormatMs(double Ms);
std::wstring FormatRatio(double Ratio);
std::wstring FormatKiB(std::uint64_t Bytes);
std::wstring FormatCount(std::uint64_t Count);
std::wstring FormatMet(bool Met);

}  // namespace Bench
