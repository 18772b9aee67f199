// The settings store against the system's INI profile calls, against a bare XmlLite parse of
// the store's own file (the floor for loading) and against plain file calls writing the same
// bytes (the floor for saving), for 100, 1,000 and 10,000 integer values in one section;
// deleting every value of a section against loading it, one tag with 10 N attributes
// against N tags with 10 each, and one tag of a million attributes followed by many tags of 17
// against tags of 17 alone; the growth from 1,000 to 10,000 values. The log gets the time
// of each of the store's steps at the largest N.
// Usage: bench_settings
#include "bench/BenchReport.h"
#include "bench/SettingsWorkload.h"
#include "common/WinHandle.h"
#include "settings/XMLIniFiles.h"
#include "tests/support/TempFolder.h"

#include <map>
#include <optional>

namespace {

using namespace Bench;

struct TRound {
  int Count;
  int Repetitions;
  int ProfileRepetitions;  // the INI calls grow with the square of the count: a minute for 10,000
};

constexpr TRound Rounds[] = {{100, 15, 15}, {1000, 9, 3}, {10000, 9, 0}};
constexpr int AttributesPerTag = 10;

struct TSamples {
  std::vector<double> StoreWrite, StoreSave, StoreRead, BareParse, IoFloor, StoreDelete, OneWideTag, ManyNarrowTags,
      ProfileWrite, ProfileRead;
};

// Each way runs right after the one it is compared with, so a disturbance meets both.
TSamples MeasureRound(const TestSupport::TempFolder& Folder, const TRound& Round) {
  const TSettingsValues Values(Round.Count);
  const std::wstring StoreFile = Folder.File(L"store.xml");
  const std::wstring FloorFile = Folder.File(L"floor.xml");
  const std::wstring ProfileFile = Folder.File(L"profile.ini");
  const std::wstring AttributesFileName = Folder.File(L"attributes.xml");
  TSamples Samples;
  // A save replaces the file that is there, as the store's does (the file it made on opening).
  WriteIoFloor(FloorFile, "");
  for (int Repetition = 0; Repetition < Round.Repetitions; ++Repetition) {
    DeleteFileW(StoreFile.c_str());
    const TStorePhases Written = WritePhasesWithStore(StoreFile, Values);
    Samples.StoreWrite.push_back(Written.Total());
    Samples.StoreSave.push_back(Written.Save);
    Samples.IoFloor.push_back(WriteIoFloor(FloorFile, ReadWholeFile(StoreFile)));
    Samples.StoreRead.push_back(ReadPhasesWithStore(StoreFile, Values).Total());
    Samples.BareParse.push_back(ParseWithXmlLite(StoreFile, Values));
    Samples.StoreDelete.push_back(DeleteWithStore(StoreFile, Values));
    Samples.OneWideTag.push_back(LoadAttributes(AttributesFileName, {{1, Round.Count * AttributesPerTag}}));
    Samples.ManyNarrowTags.push_back(LoadAttributes(AttributesFileName, {{Round.Count, AttributesPerTag}}));
    if (Repetition < Round.ProfileRepetitions) {
      DeleteFileW(ProfileFile.c_str());
      Samples.ProfileWrite.push_back(WriteWithProfile(ProfileFile, Values));
      Samples.ProfileRead.push_back(ReadWithProfile(ProfileFile, Values));
    }
  }
  PrintNote(L"N = " + FormatCount(static_cast<std::uint64_t>(Round.Count)) + L": store write " +
            FormatMsSpread(Samples.StoreWrite) + L", its UpdateFile " + FormatMsSpread(Samples.StoreSave) +
            L", I/O floor " + FormatMsSpread(Samples.IoFloor) + L", store read " + FormatMsSpread(Samples.StoreRead) +
            L", bare parse " + FormatMsSpread(Samples.BareParse) + L", delete all " +
            FormatMsSpread(Samples.StoreDelete) + L", one wide tag " + FormatMsSpread(Samples.OneWideTag) +
            L", narrow tags " + FormatMsSpread(Samples.ManyNarrowTags));
  return Samples;
}

// One tag of a million attributes, then 50,000 tags of 17, each of which checks its names
// through a set of its own once the wide tag has gone, against a file of the same size made of
// tags of 17 alone.
struct TWideTagSamples {
  std::vector<double> WideFirst, NarrowOnly;
};

TWideTagSamples MeasureWideTagFirst(const TestSupport::TempFolder& Folder, int Repetitions) {
  const std::vector<TTagRun> WideFirst = {{1, 1000000}, {50000, 17}};
  const std::size_t Frame = AttributesFile({}).size();
  const std::size_t NarrowTag = AttributesFile({{1, 17}}).size() - Frame;
  const int NarrowTags = static_cast<int>((AttributesFile(WideFirst).size() - Frame) / NarrowTag);
  const std::wstring FileName = Folder.File(L"wide-first.xml");
  TWideTagSamples Samples;
  for (int Repetition = 0; Repetition < Repetitions; ++Repetition) {
    Samples.WideFirst.push_back(LoadAttributes(FileName, WideFirst));
    Samples.NarrowOnly.push_back(LoadAttributes(FileName, {{NarrowTags, 17}}));
  }
  PrintNote(L"one tag of 1,000,000 attributes and 50,000 tags of 17 " + FormatMsSpread(Samples.WideFirst) + L", " +
            FormatCount(static_cast<std::uint64_t>(NarrowTags)) + L" tags of 17 " + FormatMsSpread(Samples.NarrowOnly));
  return Samples;
}

// Growth from 1,000 to 10,000 values, the two sizes taken in turns within each repetition: the
// rounds of each size run seconds apart, and a machine that changes pace between them would
// move a ratio of their medians.
struct TGrowthSamples {
  std::vector<double> SmallWrite, LargeWrite, SmallRead, LargeRead;
};

TGrowthSamples MeasureGrowth(const TestSupport::TempFolder& Folder, int Repetitions) {
  const TSettingsValues Small(1000), Large(10000);
  const std::wstring SmallFile = Folder.File(L"growth-small.xml");
  const std::wstring LargeFile = Folder.File(L"growth-large.xml");
  TGrowthSamples Samples;
  auto Write = [](const std::wstring& FileName, const TSettingsValues& Values) {
    DeleteFileW(FileName.c_str());
    return WritePhasesWithStore(FileName, Values).Total();
  };
  for (int Repetition = 0; Repetition < Repetitions; ++Repetition) {
    Samples.SmallWrite.push_back(Write(SmallFile, Small));
    Samples.LargeWrite.push_back(Write(LargeFile, Large));
    Samples.SmallRead.push_back(ReadPhasesWithStore(SmallFile, Small).Total());
    Samples.LargeRead.push_back(ReadPhasesWithStore(LargeFile, Large).Total());
  }
  return Samples;
}

// Where the store's time goes at the largest count, each step timed on its own in runs of their
// own, beside the I/O floor for the store's first save (the empty file) and for its last.
void NoteStorePhases(const TestSupport::TempFolder& Folder, int Count, int Repetitions) {
  const TSettingsValues Values(Count);
  const std::wstring StoreFile = Folder.File(L"phases.xml");
  const std::wstring FloorFile = Folder.File(L"phases-floor.xml");
  std::vector<double> Create, Writes, Save, CloseWritten, EmptyFloor, FullFloor, Load, Reads, CloseLoaded;
  for (int Repetition = 0; Repetition < Repetitions; ++Repetition) {
    DeleteFileW(StoreFile.c_str());
    DeleteFileW(FloorFile.c_str());
    { const TXMLIniFile Creator(FloorFile); }
    EmptyFloor.push_back(WriteIoFloor(FloorFile, ReadWholeFile(FloorFile)));
    const TStorePhases Written = WritePhasesWithStore(StoreFile, Values);
    Create.push_back(Written.Open);
    Writes.push_back(Written.Values);
    Save.push_back(Written.Save);
    CloseWritten.push_back(Written.Close);
    FullFloor.push_back(WriteIoFloor(FloorFile, ReadWholeFile(StoreFile)));
    const TStorePhases Loaded = ReadPhasesWithStore(StoreFile, Values);
    Load.push_back(Loaded.Open);
    Reads.push_back(Loaded.Values);
    CloseLoaded.push_back(Loaded.Close);
  }
  PrintNote(L"N = " + FormatCount(static_cast<std::uint64_t>(Count)) +
            L", the store's steps: write and save = creating the missing file, which it saves at once " +
            FormatMsSpread(Create) + L" (I/O floor for that empty file " + FormatMsSpread(EmptyFloor) + L"), " +
            L"the writes " + FormatMsSpread(Writes) + L", UpdateFile " + FormatMsSpread(Save) +
            L" (I/O floor for its bytes " + FormatMsSpread(FullFloor) + L"), closing " + FormatMsSpread(CloseWritten) +
            L"; load and read = opening (reading and parsing) " + FormatMsSpread(Load) + L", the reads " +
            FormatMsSpread(Reads) + L", closing " + FormatMsSpread(CloseLoaded));
}

std::wstring CountText(int Count) { return L"N = " + FormatCount(static_cast<std::uint64_t>(Count)); }

std::wstring TargetText(double Limit) {
  wchar_t Target[32];
  swprintf(Target, 32, L"≤ %g", Limit);
  return Target;
}

void PrintAgainstProfile(const std::wstring& What, int Count, const std::vector<double>& Store,
                         const std::vector<double>& Profile) {
  const double Ratio = Median(Store) / Median(Profile);
  const bool Judged = Count == 1000;
  PrintRow({L"settings", What + L", " + CountText(Count) + L", against INI calls", FormatMsSpread(Store),
            FormatMsSpread(Profile), FormatRatio(Ratio) + L" (" + FormatRatio(1 / Ratio) + L"× faster)",
            Judged ? L"≥ 50× faster" : L"—", Judged ? FormatMet(1 / Ratio >= 50.0) : L"—"});
}

// Judged at 10,000 values when a limit is given.
void PrintAgainstFloor(const std::wstring& What, const std::wstring& Floor, int Count, const std::vector<double>& Store,
                       const std::vector<double>& Reference, std::optional<double> Limit) {
  const double Ratio = Median(Store) / Median(Reference);
  const bool Judged = Count == 10000 && Limit;
  PrintRow({L"settings", What + L", " + CountText(Count) + L", against " + Floor, FormatMsSpread(Store),
            FormatMsSpread(Reference), FormatRatio(Ratio), Judged ? TargetText(*Limit) : L"—",
            Judged ? FormatMet(Ratio <= *Limit) : L"—"});
}

// A shape that used to cost the square of its size, against a shape of the same size that never did.
void PrintAgainst(const std::wstring& What, const std::vector<double>& Measured, const std::vector<double>& Baseline,
                  double Limit) {
  const double Ratio = Median(Measured) / Median(Baseline);
  PrintRow({L"settings", What, FormatMsSpread(Measured), FormatMsSpread(Baseline), FormatRatio(Ratio),
            TargetText(Limit), FormatMet(Ratio <= Limit)});
}

void PrintGrowth(const std::wstring& What, const std::vector<double>& Small, const std::vector<double>& Large) {
  const double Ratio = Median(Large) / Median(Small);
  PrintRow({L"settings", What + L", growth from N = 1,000 to 10,000", FormatMsSpread(Large), FormatMsSpread(Small),
            FormatRatio(Ratio), L"≤ 11", FormatMet(Ratio <= 11.0)});
}

}  // namespace

int wmain() {
  try {
    Win::ComInit Com;
    const TestSupport::TempFolder Folder;
    std::map<int, TSamples> Results;
    for (const auto& Round : Rounds) Results[Round.Count] = MeasureRound(Folder, Round);
    NoteStorePhases(Folder, Rounds[std::size(Rounds) - 1].Count, Rounds[std::size(Rounds) - 1].Repetitions);
    for (const auto& Round : Rounds) {
      const TSamples& Samples = Results[Round.Count];
      if (Round.ProfileRepetitions > 0) {
        PrintAgainstProfile(L"write and save", Round.Count, Samples.StoreWrite, Samples.ProfileWrite);
        PrintAgainstProfile(L"load and read", Round.Count, Samples.StoreRead, Samples.ProfileRead);
      }
      // The whole write also creates the file (an empty save of its own) and makes the N values.
      PrintAgainstFloor(L"write and save", L"I/O floor", Round.Count, Samples.StoreWrite, Samples.IoFloor,
                        std::nullopt);
      PrintAgainstFloor(L"save (UpdateFile)", L"I/O floor", Round.Count, Samples.StoreSave, Samples.IoFloor, 1.3);
      PrintAgainstFloor(L"load and read", L"bare parse", Round.Count, Samples.StoreRead, Samples.BareParse, 1.0);
    }
    const TGrowthSamples Growth = MeasureGrowth(Folder, Rounds[std::size(Rounds) - 1].Repetitions);
    PrintGrowth(L"write and save", Growth.SmallWrite, Growth.LargeWrite);
    PrintGrowth(L"load and read", Growth.SmallRead, Growth.LargeRead);
    const TSamples& Largest = Results[10000];
    PrintAgainst(L"delete each value and look up the next, N = 10,000, against load and read", Largest.StoreDelete,
                 Largest.StoreRead, 3.0);
    PrintAgainst(L"load one tag of 100,000 attributes, against 10,000 tags of 10", Largest.OneWideTag,
                 Largest.ManyNarrowTags, 4.0);
    const TWideTagSamples WideFirst = MeasureWideTagFirst(Folder, 3);
    PrintAgainst(
        L"load one tag of 1,000,000 attributes and then 50,000 tags of 17, against tags of 17 alone, "
        L"the same bytes",
        WideFirst.WideFirst, WideFirst.NarrowOnly, 4.0);
  } catch (const std::exception& Error) {
    PrintFailure(L"bench_settings", Error);
    return 1;
  }
  return 0;
}
