// The settings benchmark's three ways with N integer values in one section: the store, the
// system's INI profile calls, a bare XmlLite parse of the store's file as the floor for
// loading, and plain file calls writing the same bytes as the floor for saving. Each returns
// the milliseconds it took and throws std::runtime_error when a value does not read back as
// written.
#pragma once

#include <string>
#include <vector>

namespace Bench {

struct TSettingsValues {
  explicit TSettingsValues(int Count);
  std::vector<std::wstring> Keys;
  std::vector<int> Values;
  std::vector<std::wstring> Texts;  // the values as decimal text, for the INI calls
};

double WriteWithProfile(const std::wstring& FileName, const TSettingsValues& Values);
double ReadWithProfile(const std::wstring& FileName, const TSettingsValues& Values);

// The store's write (creating the file, writing the values into one section and saving) and its
// load of the same values (opening the file and reading every value back), taken apart.
// Writing: Open is the creation of the missing file (the store saves it at once), Values the N
// writes, Save the UpdateFile, Close the destruction. Loading: Open reads and parses the file,
// Values reads the N values, Save is 0.
struct TStorePhases {
  double Open = 0, Values = 0, Save = 0, Close = 0;
  double Total() const { return Open + Values + Save + Close; }
};
TStorePhases WritePhasesWithStore(const std::wstring& FileName, const TSettingsValues& Values);
TStorePhases ReadPhasesWithStore(const std::wstring& FileName, const TSettingsValues& Values);

// Opens the file and deletes every value in turn, looking the next one up after each deletion.
double DeleteWithStore(const std::wstring& FileName, const TSettingsValues& Values);
// Tags empty elements with AttributesPerTag attributes each.
struct TTagRun {
  int Tags;
  int AttributesPerTag;
};
// The bytes of a file that holds the runs one after the other.
std::string AttributesFile(const std::vector<TTagRun>& Runs);
// Writes the file of the runs, then times its load.
double LoadAttributes(const std::wstring& FileName, const std::vector<TTagRun>& Runs);
// The floor for saving: Bytes written to a temporary file beside FileName, flushed and moved
// over FileName, with nothing but the four system calls an atomic save needs.
double WriteIoFloor(const std::wstring& FileName, const std::string& Bytes);
// The bytes of a file, for the floor to write again.
std::string ReadWholeFile(const std::wstring& FileName);

// Reads the file and pulls every node through XmlLite, touching names, attributes and texts.
double ParseWithXmlLite(const std::wstring& FileName, const TSettingsValues& Values);

}  // namespace Bench
