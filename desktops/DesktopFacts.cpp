/*
 * Turns Explorer's raw registry values for the virtual desktops into TDesktopFacts, and the facts
 * into the texts the bar shows. ReadDesktopValues gathers the GUID list, the two current-desktop
 * values and one name value per GUID through a TRegistryReader. DecideDesktopFacts checks the
 * list, finds the current index and builds one TDesktop per GUID, using the unnamed pattern where
 * a desktop has no name. The text functions fill resource patterns through FillText, which
 * replaces %1 to %9 in a single pass.
 */
#include "desktops/DesktopFacts.h"

#include "common/DecimalText.h"
#include "desktops/DesktopTexts.h"
#include "desktops/ExplorerRegistry.h"

#include <objbase.h>

#include <cstring>
#include <initializer_list>

namespace {

// A GUID is 16 bytes, so a list value of 48 bytes holds three desktops.
constexpr std::size_t GuidBytes = sizeof(GUID);

bool IsGuidValue(const std::optional<TRegistryValue>& Value) {
  return Value && Value->Type == REG_BINARY && Value->Bytes.size() == GuidBytes;
}

// The place of a current value in the list; nothing when it is not one of the list's GUIDs.
std::optional<int> PlaceInList(const TRegistryValue& List, const std::optional<TRegistryValue>& Current) {
  if (!IsGuidValue(Current)) return std::nullopt;
  // Trailing bytes short of a whole GUID are not compared; the caller passes only lists that
  // IsDesktopList accepted.
  const std::size_t Count = List.Bytes.size() / GuidBytes;
  for (std::size_t I = 0; I < Count; ++I)
    if (std::memcmp(List.Bytes.data() + I * GuidBytes, Current->Bytes.data(), GuidBytes) == 0)
      return static_cast<int>(I);
  return std::nullopt;
}

bool IsDesktopList(const std::optional<TRegistryValue>& List) {
  // A list of 500 GUIDs (8000 bytes) passes; 501 GUIDs, an empty value or a 20-byte value does
  // not.
  return List && List->Type == REG_BINARY && !List->Bytes.empty() && List->Bytes.size() % GuidBytes == 0 &&
         List->Bytes.size() / GuidBytes <= static_cast<std::size_t>(MaxDesktops);
}

GUID IdAt(const TRegistryValue& List, std::size_t Index) {
  GUID Id;
  std::memcpy(&Id, List.Bytes.data() + Index * GuidBytes, GuidBytes);
  return Id;
}

// A REG_SZ as the text up to its first null; control characters show as spaces, so a name
// never breaks the line it is shown in.
std::wstring NameText(const TRegistryValue& Value) {
  std::wstring Text;
  // REG_SZ bytes are UTF-16 little-endian, two per character; the I + 1 bound drops an odd last
  // byte.
  for (std::size_t I = 0; I + 1 < Value.Bytes.size(); I += 2) {
    const auto C = static_cast<wchar_t>(Value.Bytes[I] | (Value.Bytes[I + 1] << 8));
    if (!C) break;
    Text += C < L' ' ? L' ' : C;
  }
  return Text;
}

// The name value read for a desktop, without a copy; null when there was none.
const TRegistryValue* NameValue(const TDesktopValues& Values, std::size_t Index) {
  return Index < Values.Names.size() && Values.Names[Index] ? &*Values.Names[Index] : nullptr;
}

std::wstring EscapedForMenu(const std::wstring& Text) {
  std::wstring Result;
  for (wchar_t C : Text) {
    // Menus read a single & as the accelerator marker, so each one is doubled: "R&D" becomes
    // "R&&D".
    if (C == L'&') Result += L'&';
    Result += C;
  }
  return Result;
}

}  // namespace

std::wstring FillText(const wchar_t* Pattern, std::initializer_list<std::wstring> Texts) {
  std::wstring Result;
  for (const wchar_t* P = Pattern; *P; ++P) {
    // Only a digit from 1 to 9 after % is a placeholder; any other % is copied as itself, and a
    // number beyond the texts given adds nothing. For example, "%1 of %2" with {"2", "3"} gives "2
    // of 3".
    if (P[0] == L'%' && P[1] >= L'1' && P[1] <= L'9') {
      // The pre-increment steps onto the digit, so the loop's ++P moves past it.
      const auto Index = static_cast<std::size_t>(*++P - L'1');
      if (Index < Texts.size()) Result += Texts.begin()[Index];
    } else {
      Result += *P;
    }
  }
  return Result;
}

std::optional<TRegistryValue> TUserRegistry::ReadValue(const std::wstring& Key, const std::wstring& Name) const {
  TRegistryValue Value;
  // The first call has no buffer and only learns the size; each ERROR_MORE_DATA resizes to the
  // reported size and tries again.
  for (;;) {
    DWORD Size = static_cast<DWORD>(Value.Bytes.size());
    const LSTATUS Status = RegGetValueW(HKEY_CURRENT_USER, Key.c_str(), Name.c_str(), RRF_RT_ANY | RRF_NOEXPAND,
                                        &Value.Type, Value.Bytes.empty() ? nullptr : Value.Bytes.data(), &Size);
    if (Status == ERROR_FILE_NOT_FOUND || Status == ERROR_PATH_NOT_FOUND) return std::nullopt;
    // The value may grow between asking for its size and reading it.
    if (Status == ERROR_MORE_DATA || (Status == ERROR_SUCCESS && Value.Bytes.empty() && Size > 0)) {
      Value.Bytes.resize(Size);
      continue;
    }
    // Any other failure gives a present value of type REG_NONE with no bytes, which the list and
    // name checks reject.
    if (Status != ERROR_SUCCESS) return TRegistryValue{};
    Value.Bytes.resize(Size);
    return Value;
  }
}

DWORD CurrentSessionId() noexcept {
  DWORD Session = 0;
  return ProcessIdToSessionId(GetCurrentProcessId(), &Session) ? Session : 0;
}

std::wstring SessionDesktopsKey(DWORD SessionId) {
  return FillText(ExplorerRegistry::SessionDesktopsKey, {DecimalText(SessionId)});
}

std::wstring DesktopNameKey(const GUID& Id) {
  // StringFromGUID2 writes 38 characters plus a null, so 40 holds it.
  wchar_t Text[40] = {};
  StringFromGUID2(Id, Text, 40);
  return FillText(ExplorerRegistry::DesktopNameKey, {Text});
}

TDesktopValues ReadDesktopValues(const TRegistryReader& Registry, DWORD SessionId) {
  TDesktopValues Values;
  Values.DesktopIds = Registry.ReadValue(ExplorerRegistry::VirtualDesktopsKey, ExplorerRegistry::DesktopIdsValue);
  Values.Current = Registry.ReadValue(ExplorerRegistry::VirtualDesktopsKey, ExplorerRegistry::CurrentDesktopValue);
  Values.SessionCurrent = Registry.ReadValue(SessionDesktopsKey(SessionId), ExplorerRegistry::CurrentDesktopValue);
  // An unusable list gets no name reads, so even a huge value costs only the three reads above.
  if (!IsDesktopList(Values.DesktopIds)) return Values;
  const std::size_t Count = Values.DesktopIds->Bytes.size() / GuidBytes;
  for (std::size_t I = 0; I < Count; ++I)
    Values.Names.push_back(
        Registry.ReadValue(DesktopNameKey(IdAt(*Values.DesktopIds, I)), ExplorerRegistry::DesktopNameValue));
  return Values;
}

TDesktopFacts DecideDesktopFacts(const TDesktopValues& Values) {
  if (!IsDesktopList(Values.DesktopIds)) return {};
  const TRegistryValue& List = *Values.DesktopIds;
  const auto Count = static_cast<int>(List.Bytes.size() / GuidBytes);
  std::optional<int> Current = PlaceInList(List, Values.Current);
  if (!Current) Current = PlaceInList(List, Values.SessionCurrent);
  // With the list {A, B, C}, Current absent and SessionCurrent B, the current index is 1; with
  // Current D and no session value, the facts are unknown.
  if (!Current && (Values.Current || Values.SessionCurrent)) return {};
  TDesktopFacts Facts;
  Facts.Current = Current.value_or(0);
  for (int I = 0; I < Count; ++I) {
    const TRegistryValue* Value = NameValue(Values, static_cast<std::size_t>(I));
    std::wstring Name = Value && Value->Type == REG_SZ ? NameText(*Value) : std::wstring();
    // An absent name, a non-REG_SZ name or one that starts with a null counts as not renamed and
    // shows the unnamed pattern for its place, for example "3" for index 2.
    const bool Renamed = !Name.empty();
    Facts.Desktops.push_back({Renamed ? std::move(Name) : FillText(DesktopTexts::UnnamedDesktop, {DesktopPlace(I)}),
                              Renamed, IdAt(List, static_cast<std::size_t>(I))});
  }
  return Facts;
}

std::optional<int> TDesktopFacts::IndexOf(const GUID& Id) const noexcept {
  for (std::size_t I = 0; I < Desktops.size(); ++I)
    if (IsEqualGUID(Desktops[I].Id, Id)) return static_cast<int>(I);
  return std::nullopt;
}

bool CanCloseDesktop(const TDesktopFacts& Facts) noexcept { return Facts.Count() != 1; }

TDesktopFacts ReadDesktopFacts(const TRegistryReader& Registry, DWORD SessionId) {
  return DecideDesktopFacts(ReadDesktopValues(Registry, SessionId));
}

std::wstring DesktopLine(const TDesktopFacts& Facts) {
  // Known() means Desktops is not empty, and DecideDesktopFacts sets Current only to a found place
  // or to 0, so the index is in range.
  if (!Facts.Known()) return {};
  const TDesktop& Desktop = Facts.Desktops[static_cast<std::size_t>(Facts.Current)];
  const std::wstring Count = DecimalText(Facts.Count());
  return Desktop.Renamed
             ? FillText(DesktopTexts::NamedDesktopOfCount, {DesktopPlace(Facts.Current), Count, Desktop.Name})
             : FillText(DesktopTexts::DesktopOfCount, {DesktopPlace(Facts.Current), Count});
}

std::wstring DesktopPlace(int Index) { return DecimalText(Index + 1); }

std::wstring DesktopPlaceText(const TDesktopFacts& Facts, int Index) {
  const TDesktop& Desktop = Facts.Desktops[static_cast<std::size_t>(Index)];
  // An unnamed desktop's Name already holds the unnamed pattern's text, so it is returned as it
  // is.
  return Desktop.Renamed ? FillText(DesktopTexts::NamedDesktop, {DesktopPlace(Index), Desktop.Name}) : Desktop.Name;
}

std::wstring DesktopEntryText(const TDesktopFacts& Facts, int Index) {
  return DesktopMenuText(Facts, Index, Index < 9 ? DesktopTexts::DesktopEntry : DesktopTexts::LaterDesktopEntry);
}

std::wstring DesktopMenuText(const TDesktopFacts& Facts, int Index, const wchar_t* Pattern) {
  return FillText(Pattern,
                  {DesktopPlace(Index), EscapedForMenu(Facts.Desktops.at(static_cast<std::size_t>(Index)).Name)});
}
