/*
 * Writes benchmark rows as Markdown to standard output and notes to standard error, both in UTF-8,
 * and sums samples up by median, fastest and slowest for the cells' times, ratios, sizes and
 * counts.
 */
#include "bench/BenchReport.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace Bench {

namespace {

void WriteUtf8(HANDLE Out, const std::wstring& Text) {
  // The first call, with no buffer, only measures the UTF-8 length; the second fills a string of
  // exactly that size.
  const int Size =
      WideCharToMultiByte(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0, nullptr, nullptr);
  std::string Bytes(static_cast<size_t>(Size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), Bytes.data(), Size, nullptr, nullptr);
  DWORD Written = 0;
  WriteFile(Out, Bytes.data(), static_cast<DWORD>(Bytes.size()), &Written, nullptr);
}

std::wstring FormatFixed(double Value, int Decimals) {
  wchar_t Text[64];
  swprintf(Text, 64, L"%.*f", Decimals, Value);
  return Text;
}

}  // namespace

void PrintRow(const TBenchRow& Row) {
  WriteUtf8(GetStdHandle(STD_OUTPUT_HANDLE), L"| " + Row.Benchmark + L" | " + Row.Measure + L" | " + Row.Value +
                                                 L" | " + Row.Reference + L" | " + Row.Ratio + L" | " + Row.Target +
                                                 L" | " + Row.Met + L" |\n");
}

void PrintNote(const std::wstring& Text) { WriteUtf8(GetStdHandle(STD_ERROR_HANDLE), Text + L"\n"); }

void PrintFailure(const std::wstring& Program, const std::exception& Error) {
  const std::string Message = Error.what();
  PrintNote(Program + L": " + std::wstring(Message.begin(), Message.end()));
}

double Median(std::vector<double> Samples) {
  if (Samples.empty()) return 0.0;
  std::sort(Samples.begin(), Samples.end());
  // Samples comes by value, so sorting leaves the caller's order alone; an even count averages the
  // two middle values: {1, 2, 3, 4} gives Middle 2 and (2 + 3) / 2 = 2.5.
  const size_t Middle = Samples.size() / 2;
  return Samples.size() % 2 ? Samples[Middle] : (Samples[Middle - 1] + Samples[Middle]) / 2.0;
}

double Fastest(const std::vector<double>& Samples) {
  return Samples.empty() ? 0.0 : *std::min_element(Samples.begin(), Samples.end());
}

double Slowest(const std::vector<double>& Samples) {
  return Samples.empty() ? 0.0 : *std::max_element(Samples.begin(), Samples.end());
}

std::wstring FormatMsSpread(const std::vector<double>& Samples) {
  auto Bare = [](double Ms) {
    const std::wstring Text = FormatMs(Ms);
    // Drops the trailing " ms", so the range reads as bare numbers: "80.1 ms" becomes "80.1".
    return Text.substr(0, Text.size() - 3);
  };
  return FormatMs(Median(Samples)) + L" (" + Bare(Fastest(Samples)) + L"–" + Bare(Slowest(Samples)) + L")";
}

std::wstring FormatKiBSpread(const std::vector<double>& Samples) {
  // Adding 512 before dividing rounds to the nearest KiB: 1535 bytes give 1, 1536 give 2.
  auto KiB = [](double Bytes) { return FormatCount((static_cast<std::uint64_t>(Bytes) + 512) / 1024); };
  return KiB(Median(Samples)) + L" KiB (" + KiB(Fastest(Samples)) + L"–" + KiB(Slowest(Samples)) + L")";
}

// Fewer decimals as the value grows: 8.456 gives "8.46 ms", 84.2 gives "84.2 ms", 123.4 gives "123
// ms".
std::wstring FormatMs(double Ms) { return FormatFixed(Ms, Ms < 10.0 ? 2 : (Ms < 100.0 ? 1 : 0)) + L" ms"; }

std::wstring FormatRatio(double Ratio) { return FormatFixed(Ratio, Ratio < 0.1 ? 4 : (Ratio < 10.0 ? 2 : 1)); }

std::wstring FormatKiB(std::uint64_t Bytes) { return FormatCount((Bytes + 512) / 1024) + L" KiB"; }

std::wstring FormatCount(std::uint64_t Count) {
  std::wstring Digits = std::to_wstring(Count);
  // Commas go in from the right every three digits: for "1234567" At runs 4 then 1, giving
  // "1,234,567"; At > 0 keeps "123456" from starting with a comma.
  for (ptrdiff_t At = static_cast<ptrdiff_t>(Digits.size()) - 3; At > 0; At -= 3)
    Digits.insert(static_cast<size_t>(At), L",");
  return Digits;
}

// Bold in Markdown, so an unmet target stands out.
std::wstring FormatMet(bool Met) { return Met ? L"yes" : L"**no**"; }

}  // namespace Bench
