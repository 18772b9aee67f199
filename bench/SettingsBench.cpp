// The settings store against the system's INI profile calls and against a bare XmlLite parse
// of the store's own file, for 100, 1,000 and 10,000 integer values in one section; deleting
// every value of a section against loading it, and one tag with 10 N attributes against N tags
// with 10 each.
// Usage: bench_settings
#include "bench/BenchReport.h"
#include "bench/SettingsWorkload.h"
#include "common/WinHandle.h"
#include "tests/support/TempFolder.h"

#include <map>

namespace {

using namespace Bench;

struct TRound {
  int Count;
  int Repetitions;
  int ProfileRepetitions;  // the INI calls grow with the square of the count: a minute for 10,000
};

constexpr TRound Rounds[] = {{100, 15, 15}, {1000, 9, 3}, {10000, 5, 0}};
constexpr int AttributesPerTag = 10;

struct TMedians {
  double StoreWrite, StoreRead, BareParse, StoreDelete, OneWideTag, ManyNarrowTags, ProfileWrite = 0, ProfileRead = 0;
};

TMedians MeasureRound(const TestSupport::TempFolder& Folder, const TRound& Round) {
  const TSettingsValues Values(Round.Count);
  const std::wstring StoreFile = Folder.File(L"store.xml");
  const std::wstring ProfileFile = Folder.File(L"profile.ini");
  const std::wstring AttributesFile = Folder.File(L"attributes.xml");
  std::vector<double> StoreWrite, StoreRead, BareParse, StoreDelete, OneWideTag, ManyNarrowTags, ProfileWrite,
      ProfileRead;
  for (int Repetition = 0; Repetition < Round.Repetitions; ++Repetition) {
    DeleteFileW(StoreFile.c_str());
    StoreWrite.push_back(WriteWithStore(StoreFile, Values));
    StoreRead.push_back(ReadWithStore(StoreFile, Values));
    BareParse.push_back(ParseWithXmlLite(StoreFile, Values));
    StoreDelete.push_back(DeleteWithStore(StoreFile, Values));
    OneWideTag.push_back(LoadAttributes(AttributesFile, 1, Round.Count * AttributesPerTag));
    ManyNarrowTags.push_back(LoadAttributes(AttributesFile, Round.Count, AttributesPerTag));
    if (Repetition < Round.ProfileRepetitions) {
      DeleteFileW(ProfileFile.c_str());
      ProfileWrite.push_back(WriteWithProfile(ProfileFile, Values));
      ProfileRead.push_back(ReadWithProfile(ProfileFile, Values));
    }
  }
  PrintNote(L"N = " + FormatCount(static_cast<std::uint64_t>(Round.Count)) + L": store write " +
            FormatMs(Median(StoreWrite)) + L", store read " + FormatMs(Median(StoreRead)) + L", bare parse " +
            FormatMs(Median(BareParse)) + L", delete all " + FormatMs(Median(StoreDelete)) + L", one wide tag " +
            FormatMs(Median(OneWideTag)) + L", narrow tags " + FormatMs(Median(ManyNarrowTags)));
  TMedians Medians{Median(StoreWrite),  Median(StoreRead),  Median(BareParse),
                   Median(StoreDelete), Median(OneWideTag), Median(ManyNarrowTags)};
  if (!ProfileWrite.empty()) {
    Medians.ProfileWrite = Median(ProfileWrite);
    Medians.ProfileRead = Median(ProfileRead);
  }
  return Medians;
}

std::wstring CountText(int Count) { return L"N = " + FormatCount(static_cast<std::uint64_t>(Count)); }

void PrintAgainstProfile(const std::wstring& What, int Count, double Store, double Profile) {
  const double Ratio = Store / Profile;
  const bool Judged = Count == 1000;
  PrintRow({L"settings", What + L", " + CountText(Count) + L", against INI calls", FormatMs(Store), FormatMs(Profile),
            FormatRatio(Ratio) + L" (" + FormatRatio(Profile / Store) + L"× faster)", Judged ? L"≥ 50× faster" : L"—",
            Judged ? FormatMet(Profile / Store >= 50.0) : L"—"});
}

void PrintAgainstParse(const std::wstring& What, int Count, double Store, double Parse, double Limit) {
  const double Ratio = Store / Parse;
  const bool Judged = Count == 10000;
  wchar_t Target[32];
  swprintf(Target, 32, L"≤ %g", Limit);
  PrintRow({L"settings", What + L", " + CountText(Count) + L", against bare parse", FormatMs(Store), FormatMs(Parse),
            FormatRatio(Ratio), Judged ? Target : L"—", Judged ? FormatMet(Ratio <= Limit) : L"—"});
}

// A shape that used to cost the square of its size, against a shape of the same size that never did.
void PrintAgainst(const std::wstring& What, double Measured, double Baseline, double Limit) {
  const double Ratio = Measured / Baseline;
  wchar_t Target[32];
  swprintf(Target, 32, L"≤ %g", Limit);
  PrintRow({L"settings", What, FormatMs(Measured), FormatMs(Baseline), FormatRatio(Ratio), Target,
            FormatMet(Ratio <= Limit)});
}

void PrintGrowth(const std::wstring& What, double Small, double Large) {
  const double Ratio = Large / Small;
  PrintRow({L"settings", What + L", growth from N = 1,000 to 10,000", FormatMs(Large), FormatMs(Small),
            FormatRatio(Ratio), L"≤ 12", FormatMet(Ratio <= 12.0)});
}

}  // namespace

int wmain() {
  try {
    Win::ComInit Com;
    const TestSupport::TempFolder Folder;
    std::map<int, TMedians> Results;
    for (const auto& Round : Rounds) Results[Round.Count] = MeasureRound(Folder, Round);
    for (const auto& Round : Rounds) {
      const TMedians& Figures = Results[Round.Count];
      if (Round.ProfileRepetitions > 0) {
        PrintAgainstProfile(L"write and save", Round.Count, Figures.StoreWrite, Figures.ProfileWrite);
        PrintAgainstProfile(L"load and read", Round.Count, Figures.StoreRead, Figures.ProfileRead);
      }
      PrintAgainstParse(L"write and save", Round.Count, Figures.StoreWrite, Figures.BareParse, 3.0);
      PrintAgainstParse(L"load and read", Round.Count, Figures.StoreRead, Figures.BareParse, 2.0);
    }
    PrintGrowth(L"write and save", Results[1000].StoreWrite, Results[10000].StoreWrite);
    PrintGrowth(L"load and read", Results[1000].StoreRead, Results[10000].StoreRead);
    const TMedians& Largest = Results[10000];
    PrintAgainst(L"delete each value and look up the next, N = 10,000, against load and read", Largest.StoreDelete,
                 Largest.StoreRead, 3.0);
    PrintAgainst(L"load one tag of 100,000 attributes, against 10,000 tags of 10", Largest.OneWideTag,
                 Largest.ManyNarrowTags, 4.0);
  } catch (const std::exception& Error) {
    PrintFailure(L"bench_settings", Error);
    return 1;
  }
  return 0;
}
