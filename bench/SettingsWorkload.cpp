/*
 * Times one settings workload several ways over the same generated values: the XML store through
 * TXMLIniFile, the system's private-profile INI calls, a raw XmlLite pass over the store's file,
 * and a bare temporary-file write and move. Every routine checks what it touched against
 * TSettingsValues and throws std::runtime_error through Check on a failed call or a wrong value,
 * so a time only comes back from a run that kept every value. The store routines share
 * SectionPath. The read, delete and XmlLite routines expect a file that WritePhasesWithStore
 * already filled with the same values.
 */
#include "bench/SettingsWorkload.h"

#include "bench/Stopwatch.h"
#include "common/WinHandle.h"
#include "settings/XMLIniFiles.h"

#include <shlwapi.h>
#include <xmllite.h>

#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

namespace Bench {

namespace {

const std::wstring SectionPath = L"/Values";
const std::wstring SectionName = L"Values";
// Default for every read, so a key the store or INI file lacks comes back as INT_MIN and fails the
// comparison with its expected value.
constexpr int Missing = std::numeric_limits<int>::min();  // no value written is this

// Each failure path in this file ends here, turning a false condition into an exception that
// carries Failure.
void Check(bool Condition, const char* Failure) {
  if (!Condition) throw std::runtime_error(Failure);
}

void CheckHResult(HRESULT Result, const char* Failure) { Check(SUCCEEDED(Result), Failure); }

}  // namespace

std::string ReadWholeFile(const std::wstring& FileName) {
  Win::FileHandle File(CreateFileW(FileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER Size{};
  // One check covers both a failed open and a failed size query.
  Check(File && GetFileSizeEx(File.Get(), &Size), "cannot open the store's file");
  std::string Bytes(static_cast<size_t>(Size.QuadPart), '\0');
  DWORD Read = 0;
  // A single ReadFile must return every byte; a short read throws instead of returning a partial
  // file.
  Check(ReadFile(File.Get(), Bytes.data(), static_cast<DWORD>(Bytes.size()), &Read, nullptr) && Read == Bytes.size(),
        "cannot read the store's file");
  return Bytes;
}

TSettingsValues::TSettingsValues(int Count) {
  for (int I = 0; I < Count; ++I) {
    Keys.push_back(L"Value" + std::to_wstring(I));
    Values.push_back(I * 7919 - 5000000);
    Texts.push_back(std::to_wstring(Values.back()));
  }
}

namespace {

// One use of the store, each step timed: the opening, Work on its section, the save when Save
// is set, and the destruction.
TStorePhases TimeStoreSteps(const std::wstring& FileName, const std::function<void(TXMLIniFile&)>& Work, bool Save) {
  TStorePhases Phases;
  // The clock restarts before each step, so every phase counts only its own step.
  TStopwatch Clock;
  // Held by unique_ptr so the destruction can be timed on its own through reset below.
  auto Store = std::make_unique<TXMLIniFile>(FileName);
  Phases.Open = Clock.ElapsedMs();
  Clock.Restart();
  Work(*Store);
  Phases.Values = Clock.ElapsedMs();
  // On a load Save is false and Phases.Save keeps its zero.
  if (Save) {
    Clock.Restart();
    Store->UpdateFile();
    Phases.Save = Clock.ElapsedMs();
  }
  Clock.Restart();
  Store.reset();
  Phases.Close = Clock.ElapsedMs();
  return Phases;
}

}  // namespace

TStorePhases WritePhasesWithStore(const std::wstring& FileName, const TSettingsValues& Values) {
  return TimeStoreSteps(
      FileName,
      [&](TXMLIniFile& Store) {
        // The second argument is true only here; the read and delete routines pass false and
        // depend on the section this call leaves in the file.
        Check(Store.OpenNode(SectionPath, true), "the store did not open its section");
        for (size_t I = 0; I < Values.Keys.size(); ++I) Store.WriteInteger(Values.Keys[I], Values.Values[I]);
      },
      true);
}

TStorePhases ReadPhasesWithStore(const std::wstring& FileName, const TSettingsValues& Values) {
  return TimeStoreSteps(
      FileName,
      [&](TXMLIniFile& Store) {
        // Finding no section throws rather than reading every value as Missing.
        Check(Store.OpenNode(SectionPath, false), "the store lost its section");
        // Values are read in key order and each one must equal what the write routine stored.
        for (size_t I = 0; I < Values.Keys.size(); ++I)
          Check(Store.ReadInteger(Values.Keys[I], Missing) == Values.Values[I], "the store read back a wrong value");
      },
      false);
}

double DeleteWithStore(const std::wstring& FileName, const TSettingsValues& Values) {
  // The clock covers the store's construction and, through the closing brace, its destruction as
  // well as the deletions.
  TStopwatch Clock;
  {
    TXMLIniFile Store(FileName);
    Check(Store.OpenNode(SectionPath, false), "the store lost its section");
    for (size_t I = 0; I < Values.Keys.size(); ++I) {
      Check(Store.DeleteNode(Values.Keys[I]), "the store did not delete a value");
      // After deleting key I, key I+1 must still read back, so a deletion that takes a neighbour
      // throws; the last key has no successor to check.
      if (I + 1 < Values.Keys.size())
        Check(Store.ReadInteger(Values.Keys[I + 1], Missing) == Values.Values[I + 1], "a deletion lost another value");
    }
    // Once every key is gone, the section must hold no child nodes.
    Check(!Store.HasChildNodes(), "a value outlived its deletion");
  }
  return Clock.ElapsedMs();
}

// Each run's tag is built once and repeated; Runs {{2, 2}} gives <root><E a0="1" a1="1"/><E a0="1"
// a1="1"/></root>.
std::string AttributesFile(const std::vector<TTagRun>& Runs) {
  std::string Bytes = "<root>";
  for (const TTagRun& Run : Runs) {
    std::string Tag = "<E";
    for (int A = 0; A < Run.AttributesPerTag; ++A) Tag += " a" + std::to_string(A) + "=\"1\"";
    Tag += "/>";
    for (int T = 0; T < Run.Tags; ++T) Bytes += Tag;
  }
  return Bytes + "</root>";
}

// Writing the file happens before the clock starts, so only the store's load and destruction are
// timed.
double LoadAttributes(const std::wstring& FileName, const std::vector<TTagRun>& Runs) {
  const std::string Bytes = AttributesFile(Runs);
  {
    Win::FileHandle File(
        CreateFileW(FileName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD Written = 0;
    Check(File && WriteFile(File.Get(), Bytes.data(), static_cast<DWORD>(Bytes.size()), &Written, nullptr) &&
              Written == Bytes.size(),
          "cannot write the file of attributes");
  }
  // Total of empty elements across all runs, the child count the loaded store must report.
  int Tags = 0;
  for (const TTagRun& Run : Runs) Tags += Run.Tags;
  TStopwatch Clock;
  {
    TXMLIniFile Store(FileName);
    // Runs must not be empty, since the attribute count is compared with the first run's
    // AttributesPerTag.
    Check(Store.ChildNodesCount() == Tags &&
              Store.ChildNodeByName(L"E")->Attributes().size() == static_cast<size_t>(Runs.front().AttributesPerTag),
          "attributes went missing");
  }
  return Clock.ElapsedMs();
}

// CREATE_NEW makes the open fail when a .tmp file is left from an earlier run, which throws.
double WriteIoFloor(const std::wstring& FileName, const std::string& Bytes) {
  const std::wstring TempName = FileName + L".tmp";
  TStopwatch Clock;
  {
    Win::FileHandle File(
        CreateFileW(TempName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD Written = 0;
    Check(File && WriteFile(File.Get(), Bytes.data(), static_cast<DWORD>(Bytes.size()), &Written, nullptr) &&
              Written == Bytes.size() && FlushFileBuffers(File.Get()),
          "the floor could not write its file");
  }
  // MOVEFILE_WRITE_THROUGH makes the move return only once it is on disk, matching the flush
  // before it.
  Check(MoveFileExW(TempName.c_str(), FileName.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH),
        "the floor could not move its file");
  return Clock.ElapsedMs();
}

double WriteWithProfile(const std::wstring& FileName, const TSettingsValues& Values) {
  TStopwatch Clock;
  // The INI calls write Texts, the decimal form of Values, one key per call.
  for (size_t I = 0; I < Values.Keys.size(); ++I)
    Check(WritePrivateProfileStringW(SectionName.c_str(), Values.Keys[I].c_str(), Values.Texts[I].c_str(),
                                     FileName.c_str()),
          "an INI write failed");
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, FileName.c_str());  // flushes the profile cache
  return Clock.ElapsedMs();
}

double ReadWithProfile(const std::wstring& FileName, const TSettingsValues& Values) {
  TStopwatch Clock;
  for (size_t I = 0; I < Values.Keys.size(); ++I)
    Check(static_cast<int>(GetPrivateProfileIntW(SectionName.c_str(), Values.Keys[I].c_str(), Missing,
                                                 FileName.c_str())) == Values.Values[I],
          "an INI read gave a wrong value");
  return Clock.ElapsedMs();
}

double ParseWithXmlLite(const std::wstring& FileName, const TSettingsValues& Values) {
  TStopwatch Clock;
  // Reading the file is inside the timed span, as it is for the store's load.
  const std::string Bytes = ReadWholeFile(FileName);
  Win::com_ptr<IStream> Stream;
  *Stream.Put() = SHCreateMemStream(reinterpret_cast<const BYTE*>(Bytes.data()), static_cast<UINT>(Bytes.size()));
  Check(static_cast<bool>(Stream), "no memory stream");
  Win::com_ptr<IXmlReader> Reader;
  CheckHResult(CreateXmlReader(__uuidof(IXmlReader), reinterpret_cast<void**>(Reader.Put()), nullptr),
               "no XmlLite reader");
  // DTDs are refused, so a file carrying one fails to parse.
  CheckHResult(Reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit), "DTD setting refused");
  CheckHResult(Reader->SetInput(Stream.Get()), "XmlLite refused the input");
  size_t Elements = 0, Characters = 0;
  XmlNodeType Type;
  HRESULT Result;
  // Read gives S_OK per node and S_FALSE at the end; any other result leaves the loop and is
  // thrown below.
  while ((Result = Reader->Read(&Type)) == S_OK) {
    const wchar_t* Text = nullptr;
    UINT Length = 0;
    if (Type == XmlNodeType_Element) {
      ++Elements;
      CheckHResult(Reader->GetLocalName(&Text, &Length), "no element name");
      Characters += Length;
      // Attribute values count toward Characters along with element names and texts.
      for (HRESULT More = Reader->MoveToFirstAttribute(); More == S_OK; More = Reader->MoveToNextAttribute()) {
        CheckHResult(Reader->GetValue(&Text, &Length), "no attribute value");
        Characters += Length;
      }
    } else if (Type == XmlNodeType_Text) {
      CheckHResult(Reader->GetValue(&Text, &Length), "no text");
      Characters += Length;
    }
  }
  CheckHResult(Result, "the store's file does not parse");
  // The root, the section and one element per value: three values mean five elements.
  Check(Elements == Values.Keys.size() + 2 && Characters > 0, "the store's file holds other elements than written");
  return Clock.ElapsedMs();
}

}  // namespace Bench
