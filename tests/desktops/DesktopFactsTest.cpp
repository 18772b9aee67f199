// The desktops as Explorer's registry values tell them, from tables of what the system answers.
#include "desktops/DesktopFacts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <utility>

namespace {

// The key that holds the list, the place of the current value beside it (the Windows 11 case) and
// the Desktops subkeys of the names. The answered registry matches key strings exactly, so these
// paths must be the ones ReadDesktopFacts asks for.
const wchar_t DesktopsKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VirtualDesktops";
// Session 1's key, the one OurSession points at; the cases show that a current value here is used
// when the one beside the list is absent or names a desktop outside the list.
const wchar_t OurSessionKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\SessionInfo\\1\\VirtualDesktops";
// Session 2's key: the case that writes only here expects the first desktop, as if no current
// value were there at all.
const wchar_t OtherSessionKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\SessionInfo\\2\\VirtualDesktops";
// Handed to ReadDesktopFacts, which picks the session key from it, so OurSessionKey must carry
// this same number.
constexpr DWORD OurSession = 1;

// Four desktops' GUIDs and the last one, which no list holds, with their texts as
// StringFromGUID2 writes them.
const GUID Ids[] = {{0xA1B2C3D0, 0x1234, 0x5678, {0x9A, 0xBC, 0xDE, 0xF0, 0x12, 0x34, 0x56, 0x70}},
                    {0xA1B2C3D1, 0x1234, 0x5678, {0x9A, 0xBC, 0xDE, 0xF0, 0x12, 0x34, 0x56, 0x71}},
                    {0xA1B2C3D2, 0x1234, 0x5678, {0x9A, 0xBC, 0xDE, 0xF0, 0x12, 0x34, 0x56, 0x72}},
                    {0xA1B2C3D3, 0x1234, 0x5678, {0x9A, 0xBC, 0xDE, 0xF0, 0x12, 0x34, 0x56, 0x73}},
                    {0x0BADF00D, 0x0000, 0x4000, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}}};
// Index of the fifth GUID, which no list in these tests holds, so a current value of it names a
// desktop outside every list.
constexpr int Outside = 4;
// Only desktops 0 to 2 have texts, so NameKey may only be called with those; Ids[3] and Outside
// have none.
const wchar_t* const IdTexts[] = {L"{A1B2C3D0-1234-5678-9ABC-DEF012345670}", L"{A1B2C3D1-1234-5678-9ABC-DEF012345671}",
                                  L"{A1B2C3D2-1234-5678-9ABC-DEF012345672}"};

// Lays the in-memory 16 bytes of each named GUID end to end, in the given order, as the list value
// is read; {0, 1} gives 32 bytes, desktop 0 first.
std::vector<BYTE> IdBytes(std::initializer_list<int> Desktops) {
  std::vector<BYTE> Bytes;
  for (int Desktop : Desktops) {
    const auto* First = reinterpret_cast<const BYTE*>(&Ids[Desktop]);
    Bytes.insert(Bytes.end(), First, First + sizeof(GUID));
  }
  return Bytes;
}

// Cuts a built value short to make damaged input: IdBytes({0, 1}) cut to 20 bytes is one whole
// GUID and 4 stray bytes, which the table expects to make the facts unknown.
std::vector<BYTE> FirstBytes(std::vector<BYTE> Bytes, std::size_t Count) {
  Bytes.resize(Count);
  return Bytes;
}

// A REG_BINARY value with the bytes as given, empty ones included.
TRegistryValue Binary(std::vector<BYTE> Bytes) { return {REG_BINARY, std::move(Bytes)}; }

// Copies the characters and the closing null, so L"Mail" gives 10 bytes and L"" gives 2; Type lets
// one case store the same bytes as REG_EXPAND_SZ, which the table expects to be shown as unnamed.
TRegistryValue Text(const std::wstring& Value, DWORD Type = REG_SZ) {
  std::vector<BYTE> Bytes((Value.size() + 1) * sizeof(wchar_t));
  std::memcpy(Bytes.data(), Value.c_str(), Bytes.size());
  return {Type, std::move(Bytes)};
}

// The expected key of a desktop's name: the GUID's text as a subkey below Desktops, below the
// list's key.
std::wstring NameKey(int Desktop) { return std::wstring(DesktopsKey) + L"\\Desktops\\" + IdTexts[Desktop]; }

// The registry as a table: (key, value name) to what the system gives back.
class TAnsweredRegistry final : public TRegistryReader {
 public:
  using TEntries = std::map<std::pair<std::wstring, std::wstring>, TRegistryValue>;
  // The map is fixed at construction; each case builds its own from a copy of its entries.
  explicit TAnsweredRegistry(TEntries Entries) : FEntries(std::move(Entries)) {}
  // Exact (key, name) lookup: anything not in the table is nullopt, as a value that is not there;
  // an entry holding TRegistryValue{} is present with no type or bytes, the "cannot be read" case.
  std::optional<TRegistryValue> ReadValue(const std::wstring& Key, const std::wstring& Name) const override {
    const auto Found = FEntries.find({Key, Name});
    if (Found == FEntries.end()) return std::nullopt;
    return Found->second;
  }

 private:
  TEntries FEntries;
};

// Checks the library's key against the one built by hand from the GUID text.
TEST(DesktopFactsTest, TheNameKeyHoldsTheGuidAsStringFromGuid2WritesIt) {
  EXPECT_EQ(DesktopNameKey(Ids[1]), NameKey(1));
}

// Each row gives the registry's answers and what must come out: names as shown, current index and
// status line.
TEST(DesktopFactsTest, TheFactsAreDecidedFromExplorersValues) {
  // Builds the list entry from desktop numbers in the given order.
  const auto List = [](std::initializer_list<int> Desktops) {
    return std::pair{std::pair<std::wstring, std::wstring>{DesktopsKey, L"VirtualDesktopIDs"},
                     Binary(IdBytes(Desktops))};
  };
  // Builds a current value under the given key, so a case can place it beside the list, in our
  // session's key or in another session's.
  const auto Current = [](const wchar_t* Key, TRegistryValue Value) {
    return std::pair{std::pair<std::wstring, std::wstring>{Key, L"CurrentVirtualDesktop"}, std::move(Value)};
  };
  // Builds a desktop's Name entry under that desktop's GUID key.
  const auto Name = [](int Desktop, TRegistryValue Value) {
    return std::pair{std::pair<std::wstring, std::wstring>{NameKey(Desktop), L"Name"}, std::move(Value)};
  };
  // Unnamed desktops are shown by place counting from 1, not by their number in Ids: the
  // one-desktop case lists Ids[2] yet shows "Desktop 1".
  const std::vector<std::wstring> Unnamed3 = {L"Desktop 1", L"Desktop 2", L"Desktop 3"};
  // Empty names mean the facts must be unknown, Current 0 and the line empty.
  const std::vector<std::wstring> Unknown;
  struct TCase {
    const char* Name;
    TAnsweredRegistry::TEntries Entries;
    std::vector<std::wstring> Shown;  // the names as shown; none for unknown facts
    // Index into the list, not a number in Ids; 0 for unknown facts.
    int Current;
    // DesktopLine adds ": name" only for a renamed current desktop; a renamed other desktop leaves
    // the line plain.
    std::wstring Line;
  } Cases[] = {
      {"Windows 11: the current one beside the list",
       {List({0, 1, 2}), Current(DesktopsKey, Binary(IdBytes({1})))},
       Unnamed3,
       1,
       L"Desktop 2 of 3"},
      {"Windows 10: the current one in the session's key",
       {List({0, 1, 2}), Current(OurSessionKey, Binary(IdBytes({2})))},
       Unnamed3,
       2,
       L"Desktop 3 of 3"},
      {"both: the one beside the list goes first",
       {List({0, 1, 2}), Current(DesktopsKey, Binary(IdBytes({0}))), Current(OurSessionKey, Binary(IdBytes({2})))},
       Unnamed3,
       0,
       L"Desktop 1 of 3"},
      {"the one beside the list is stale: the session's is in the list",
       {List({0, 1, 2}), Current(DesktopsKey, Binary(IdBytes({Outside}))),
        Current(OurSessionKey, Binary(IdBytes({1})))},
       Unnamed3,
       1,
       L"Desktop 2 of 3"},
      {"no current value before the first switch: the first desktop",
       {List({0, 1, 2})},
       Unnamed3,
       0,
       L"Desktop 1 of 3"},
      {"another session's current value is not ours",
       {List({0, 1, 2}), Current(OtherSessionKey, Binary(IdBytes({2})))},
       Unnamed3,
       0,
       L"Desktop 1 of 3"},
      {"a renamed current desktop",
       {List({0, 1, 2}), Current(DesktopsKey, Binary(IdBytes({1}))), Name(1, Text(L"Mail"))},
       {L"Desktop 1", L"Mail", L"Desktop 3"},
       1,
       L"Desktop 2 of 3: Mail"},
      {"a renamed desktop that is not current",
       {List({0, 1, 2}), Current(DesktopsKey, Binary(IdBytes({2}))), Name(0, Text(L"Mail"))},
       {L"Mail", L"Desktop 2", L"Desktop 3"},
       2,
       L"Desktop 3 of 3"},
      {"names that are empty, of another type, or that break the line",
       {List({0, 1, 2}), Name(0, Text(L"")), Name(1, Text(L"Mail", REG_EXPAND_SZ)), Name(2, Text(L"Two\r\nlines"))},
       {L"Desktop 1", L"Desktop 2", L"Two  lines"},
       0,
       L"Desktop 1 of 3"},
      {"one desktop in the list",
       {List({2}), Current(DesktopsKey, Binary(IdBytes({2})))},
       {L"Desktop 1"},
       0,
       L"Desktop 1 of 1"},
      {"a list of 20 bytes",
       {{{DesktopsKey, L"VirtualDesktopIDs"}, Binary(FirstBytes(IdBytes({0, 1}), 20))}},
       Unknown,
       0,
       L""},
      {"an empty list", {{{DesktopsKey, L"VirtualDesktopIDs"}, Binary({})}}, Unknown, 0, L""},
      {"a list that is not binary",
       {{{DesktopsKey, L"VirtualDesktopIDs"}, Text(L"{A1B2C3D0-1234-5678-9ABC-DEF012345670}")}},
       Unknown,
       0,
       L""},
      {"a list that cannot be read", {{{DesktopsKey, L"VirtualDesktopIDs"}, TRegistryValue{}}}, Unknown, 0, L""},
      {"no list at all, as before a second desktop was ever made", {}, Unknown, 0, L""},
      {"no list, but a current value", {Current(DesktopsKey, Binary(IdBytes({0})))}, Unknown, 0, L""},
      {"the current desktop beside the list is outside it",
       {List({0, 1, 2}), Current(DesktopsKey, Binary(IdBytes({Outside})))},
       Unknown,
       0,
       L""},
      {"the session's current desktop is outside the list",
       {List({0, 1, 2}), Current(OurSessionKey, Binary(IdBytes({Outside})))},
       Unknown,
       0,
       L""},
      {"both current values are outside the list",
       {List({0, 1}), Current(DesktopsKey, Binary(IdBytes({2}))), Current(OurSessionKey, Binary(IdBytes({3})))},
       Unknown,
       0,
       L""},
      {"a current value of 15 bytes",
       {List({0, 1, 2}), Current(DesktopsKey, Binary(FirstBytes(IdBytes({0}), 15)))},
       Unknown,
       0,
       L""},
      {"a current value of 32 bytes",
       {List({0, 1, 2}), Current(DesktopsKey, Binary(IdBytes({0, 1})))},
       Unknown,
       0,
       L""},
      {"a current value that is not binary",
       {List({0, 1, 2}), Current(DesktopsKey, {REG_NONE, IdBytes({0})})},
       Unknown,
       0,
       L""},
  };
  // Every case is checked on its own registry, and each expectation carries the case's name so a
  // failure shows which row broke.
  for (const TCase& Case : Cases) {
    const TDesktopFacts Facts = ReadDesktopFacts(TAnsweredRegistry(Case.Entries), OurSession);
    std::vector<std::wstring> Shown;
    for (const TDesktop& Desktop : Facts.Desktops) Shown.push_back(Desktop.Name);
    // The facts count as known exactly when the row expects names.
    EXPECT_EQ(Facts.Known(), !Case.Shown.empty()) << Case.Name;
    EXPECT_EQ(Shown, Case.Shown) << Case.Name;
    EXPECT_EQ(Facts.Current, Case.Current) << Case.Name;
    EXPECT_EQ(DesktopLine(Facts), Case.Line) << Case.Name;
  }
}

// List order 2, 0, 1 with Ids[1] current: Ids[1] sits third, so Current is 2, and Ids[2] comes
// back at index 0.
TEST(DesktopFactsTest, EachDesktopCarriesItsGuid) {
  const TAnsweredRegistry Registry({{{DesktopsKey, L"VirtualDesktopIDs"}, Binary(IdBytes({2, 0, 1}))},
                                    {{DesktopsKey, L"CurrentVirtualDesktop"}, Binary(IdBytes({1}))}});
  const TDesktopFacts Facts = ReadDesktopFacts(Registry, OurSession);
  // Stops here on a wrong count, so the index checks below never run on a list of another length.
  ASSERT_EQ(Facts.Count(), 3);
  EXPECT_EQ(Facts.Current, 2);
  EXPECT_TRUE(IsEqualGUID(Facts.CurrentId(), Ids[1]));
  EXPECT_EQ(Facts.IndexOf(Ids[2]), std::optional<int>(0));
  // A GUID in no list gives nullopt, not an index.
  EXPECT_EQ(Facts.IndexOf(Ids[Outside]), std::nullopt);
}

// Closing is withheld only when exactly one desktop is listed; unknown facts (no desktops) still
// offer it.
TEST(DesktopFactsTest, CloseThisDesktopIsOfferedUnlessThereIsOneDesktopOnly) {
  // Only the number of desktops matters here; names and GUIDs stay defaulted.
  const auto Listed = [](std::size_t Count) {
    TDesktopFacts Facts;
    Facts.Desktops.resize(Count);
    return Facts;
  };
  const struct {
    const char* Name;
    TDesktopFacts Facts;
    bool Expected;
  } Cases[] = {{"unknown", Listed(0), true}, {"one", Listed(1), false}, {"two", Listed(2), true}};
  for (const auto& Case : Cases) EXPECT_EQ(CanCloseDesktop(Case.Facts), Case.Expected) << Case.Name;
}

// Anyone can write the list; one longer than any real one is damaged, and no name is read for it.
TEST(DesktopFactsTest, AListOfMoreThanFiveHundredDesktopsIsUnknownAndNoNameIsRead) {
  // Serves the same list for any key and counts every Name read; nothing else is there, so no
  // current value is found.
  class TCountingRegistry final : public TRegistryReader {
   public:
    explicit TCountingRegistry(int Desktops) {
      for (int I = 0; I < Desktops; ++I) {
        // The same GUID with Data1 set to the index gives each desktop a distinct GUID.
        GUID Id = Ids[0];
        Id.Data1 = static_cast<unsigned long>(I);
        const auto* First = reinterpret_cast<const BYTE*>(&Id);
        FList.insert(FList.end(), First, First + sizeof(GUID));
      }
    }
    std::optional<TRegistryValue> ReadValue(const std::wstring&, const std::wstring& Name) const override {
      // Mutable because ReadValue is const; counted for any key, so each desktop's name lookup
      // adds one.
      if (Name == L"Name") ++NameReads;
      if (Name == L"VirtualDesktopIDs") return Binary(FList);
      return std::nullopt;
    }
    mutable int NameReads = 0;

   private:
    std::vector<BYTE> FList;
  };
  // 500 desktops is the largest list still known; 501 and 5000 give no desktops and no Name reads
  // at all.
  for (const auto& [Count, Known] : {std::pair{500, true}, std::pair{501, false}, std::pair{5000, false}}) {
    const TCountingRegistry Registry(Count);
    const TDesktopFacts Facts = ReadDesktopFacts(Registry, OurSession);
    EXPECT_EQ(Facts.Known(), Known) << Count;
    EXPECT_EQ(Facts.Count(), Known ? Count : 0) << Count;
    // A known list reads each desktop's name exactly once.
    EXPECT_EQ(Registry.NameReads, Known ? Count : 0) << Count;
  }
}

// Eleven desktops cover both sides of the ninth place.
TEST(DesktopFactsTest, MenuEntriesCarryTheirPlaceAsTheAcceleratorOfTheFirstNine) {
  TDesktopFacts Facts;
  // The second field is false: these desktops count as not renamed.
  for (int I = 1; I <= 11; ++I) Facts.Desktops.push_back({L"Desktop " + std::to_wstring(I), false});
  Facts.Desktops[0] = {L"Mail", true};
  // The ampersand is doubled in the entry so the menu shows it as written and not as an
  // accelerator.
  Facts.Desktops[2] = {L"Tom & Jerry", true};
  Facts.Desktops[9] = {L"Ten", true};
  // Places 1 to 9 get "&N " as the accelerator; places 10 and 11 get the bare number and a space.
  const std::pair<int, std::wstring> Expected[] = {{0, L"&1 Mail"},      {1, L"&2 Desktop 2"}, {2, L"&3 Tom && Jerry"},
                                                   {8, L"&9 Desktop 9"}, {9, L"10 Ten"},       {10, L"11 Desktop 11"}};
  for (const auto& [Index, Text] : Expected) EXPECT_EQ(DesktopEntryText(Facts, Index), Text) << Index;
}

// A name is shown as it is, "%2" and "&" included; an unnamed desktop is its place alone.
TEST(DesktopFactsTest, APlaceTextTellsTheNameOfARenamedDesktopOnly) {
  // Twelve desktops, so a two-digit place is checked too.
  TDesktopFacts Facts;
  for (int I = 1; I <= 12; ++I) Facts.Desktops.push_back({L"Desktop " + std::to_wstring(I), false});
  Facts.Desktops[2] = {L"Mail", true};
  // "%2" and "&" must come through unchanged, so the name is not passed through any formatting or
  // accelerator rule.
  Facts.Desktops[11] = {L"50%2 & more", true};
  const std::pair<int, std::wstring> Expected[] = {
      {0, L"Desktop 1"}, {2, L"Desktop 3: Mail"}, {10, L"Desktop 11"}, {11, L"Desktop 12: 50%2 & more"}};
  for (const auto& [Index, Text] : Expected) EXPECT_EQ(DesktopPlaceText(Facts, Index), Text) << Index;
}

// The real seam, on a key of its own in this prefix's registry.
class UserRegistryTest : public ::testing::Test {
 protected:
  // A key of the test's own under HKCU; SetUp and TearDown delete its whole tree, so every run
  // starts and ends without it.
  static constexpr wchar_t Key[] = L"Software\\Morvane tests\\UserRegistry";
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, Key); }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, Key); }
};

TEST_F(UserRegistryTest, ReadsTypesAndBytesAndNothingForWhatIsAbsent) {
  // 4112 bytes of 0x5A: a value past 4096 bytes must come back whole and byte for byte.
  const std::vector<BYTE> Large(4096 + 16, 0x5A);
  ASSERT_EQ(
      RegSetKeyValueW(HKEY_CURRENT_USER, Key, L"Large", REG_BINARY, Large.data(), static_cast<DWORD>(Large.size())),
      ERROR_SUCCESS);
  // A value of zero bytes is present, with empty bytes, and not the same as a missing value.
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, Key, L"Empty", REG_BINARY, nullptr, 0), ERROR_SUCCESS);
  // Ten bytes: the four UTF-16 characters of "Mail" and the null.
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, Key, L"Name", REG_SZ, L"Mail", 10), ERROR_SUCCESS);
  const TUserRegistry Registry;
  const auto Read = Registry.ReadValue(Key, L"Large");
  ASSERT_TRUE(Read);
  EXPECT_EQ(Read->Type, static_cast<DWORD>(REG_BINARY));
  EXPECT_EQ(Read->Bytes, Large);
  const auto Empty = Registry.ReadValue(Key, L"Empty");
  ASSERT_TRUE(Empty);
  EXPECT_TRUE(Empty->Bytes.empty());
  const auto Name = Registry.ReadValue(Key, L"Name");
  ASSERT_TRUE(Name);
  EXPECT_EQ(Name->Type, static_cast<DWORD>(REG_SZ));
  // Reads the bytes as a wide string, which relies on the stored null to end it.
  EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(Name->Bytes.data())), L"Mail");
  // A missing value and a missing key both give nullopt rather than an error.
  EXPECT_FALSE(Registry.ReadValue(Key, L"Missing"));
  EXPECT_FALSE(Registry.ReadValue(std::wstring(Key) + L"\\No such key", L"Name"));
}

}  // namespace
