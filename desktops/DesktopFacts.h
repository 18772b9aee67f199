// The virtual desktops as Explorer writes them into the user's registry: how many there are,
// which is current and what they are called, and the texts the bar shows of them. Where the
// values are missing or do not parse the facts are unknown, and the bar shows nothing of them.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// A registry value as the system gives it: its type and its bytes.
struct TRegistryValue {
  DWORD Type = REG_NONE;
  std::vector<BYTE> Bytes;
};

// Where the values come from: the user's registry, or a table of answers in the tests.
class TRegistryReader {
 public:
  virtual ~TRegistryReader() = default;
  // The value Name of the key Key under HKEY_CURRENT_USER; nothing when the key or the value
  // is absent. A value that is there but cannot be read comes as one of type REG_NONE.
  virtual std::optional<TRegistryValue> ReadValue(const std::wstring& Key, const std::wstring& Name) const = 0;
};

class TUserRegistry : public TRegistryReader {
 public:
  std::optional<TRegistryValue> ReadValue(const std::wstring& Key, const std::wstring& Name) const override;
};

// Explorer's values, read as they are.
struct TDesktopValues {
  std::optional<TRegistryValue> DesktopIds;
  std::optional<TRegistryValue> Current;         // beside the list (Windows 11)
  std::optional<TRegistryValue> SessionCurrent;  // in the logon session's key (Windows 10)
  // The "Name" of each desktop of the list, in its order; empty when the list does not parse.
  std::vector<std::optional<TRegistryValue>> Names;
};

struct TDesktop {
  std::wstring Name;  // as shown: the desktop's own name, or "Desktop N" after its place
  bool Renamed = false;
  GUID Id{};  // Explorer's, which stays the desktop's own while others come and go
  bool operator==(const TDesktop& Other) const noexcept {
    return Name == Other.Name && Renamed == Other.Renamed && IsEqualGUID(Id, Other.Id);
  }
};

struct TDesktopFacts {
  std::vector<TDesktop> Desktops;  // in Task View's order; none while the facts are unknown
  int Current = 0;                 // the current desktop's index in Desktops

  bool Known() const noexcept { return !Desktops.empty(); }
  int Count() const noexcept { return static_cast<int>(Desktops.size()); }
  // The place of the desktop with this GUID; nothing when the list does not hold it.
  std::optional<int> IndexOf(const GUID& Id) const noexcept;
  // The current desktop's GUID; only while the facts are known.
  const GUID& CurrentId() const noexcept { return Desktops[static_cast<std::size_t>(Current)].Id; }
  bool operator==(const TDesktopFacts&) const = default;
};

// Whether "Close this desktop" is offered: unless the facts show a single desktop, which Explorer
// would not close; while they are unknown there may be more.
bool CanCloseDesktop(const TDesktopFacts& Facts) noexcept;

// More desktops than anyone makes: a longer list is damaged or hostile, and reading a name for
// each of its entries at every change would keep the bar busy.
inline constexpr int MaxDesktops = 500;

// The logon session of this process, whose key holds the current desktop on Windows 10.
DWORD CurrentSessionId() noexcept;
// The key of the logon session's values, which hold the current desktop on Windows 10.
std::wstring SessionDesktopsKey(DWORD SessionId);
// The key of a desktop's own values, with its GUID as StringFromGUID2 writes it.
std::wstring DesktopNameKey(const GUID& Id);

// Reads the list, both current values and the name of each desktop of a list that can be one.
TDesktopValues ReadDesktopValues(const TRegistryReader& Registry, DWORD SessionId);
// The current desktop is the one beside the list when that value is there and in the list;
// else the session's, when that is there and in the list; else, when neither is there, the
// first. Unknown: no list (Explorer writes none until a second desktop is made, and a system
// that stopped writing it must not show a single desktop), an empty list, a list that is not
// whole GUIDs or longer than MaxDesktops, or a current value that is there but in the list
// nowhere.
TDesktopFacts DecideDesktopFacts(const TDesktopValues& Values);
TDesktopFacts ReadDesktopFacts(const TRegistryReader& Registry, DWORD SessionId);

// The second line of the third button's tooltip and the tool bar's accessible value:
// "Desktop 2 of 3: Mail" for a renamed desktop, "Desktop 2 of 3" for another; "" while unknown.
std::wstring DesktopLine(const TDesktopFacts& Facts);
// The place of the desktop at Index as shown, counted from 1: "3" for Index 2.
std::wstring DesktopPlace(int Index);
// The desktop at Index by its place and, when renamed, its name: "Desktop 3: Mail", "Desktop 3".
std::wstring DesktopPlaceText(const TDesktopFacts& Facts, int Index);
// The entry of "Go to desktop" for the desktop at Index: "&1 Mail", "&2 Desktop 2", and from the
// tenth on without an accelerator ("10 Desktop 10"); an "&" of a name shows as itself.
std::wstring DesktopEntryText(const TDesktopFacts& Facts, int Index);
// The desktop at Index, which must be listed, in the pattern of a menu's entry: %1 its place from 1, %2 its name as
// shown, whose "&" shows as itself.
std::wstring DesktopMenuText(const TDesktopFacts& Facts, int Index, const wchar_t* Pattern);

// The pattern with %1, %2, ... replaced by the texts in their order, in one pass, so a name
// that holds "%2" stays as it is.
std::wstring FillText(const wchar_t* Pattern, std::initializer_list<std::wstring> Texts);
