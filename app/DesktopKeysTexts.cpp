/*
 * Builds the desktop keys' menu entry and message texts. The set of modifiers is named in a fixed
 * order and filled into a named text, and the keys another program holds are then listed after it.
 * DesktopKeysEntryText falls back to the plain entry when no key is taken, while
 * TakenKeysMessageText then gives "".
 */
#include "app/DesktopKeysTexts.h"

#include "app/Texts.h"
#include "desktops/DesktopFacts.h"

namespace {

// Room for the longest text: the entry, every key named with a separator before it, the end.
constexpr std::size_t TextRoom = 512;

// Copies Text to End without its terminating zero and gives the place after its last character,
// where the next text goes.
wchar_t* Append(wchar_t* End, const wchar_t* Text) noexcept {
  while (*Text) *End++ = *Text++;
  return End;
}

// The set's keys in a fixed order, joined.
std::wstring ModifiersName(UINT Modifiers) {
  const struct {
    UINT Bit;
    const wchar_t* Name;
  } Keys[] = {{MOD_CONTROL, MorvaneTexts::CtrlName},
              {MOD_WIN, MorvaneTexts::WinName},
              {MOD_ALT, MorvaneTexts::AltName},
              {MOD_SHIFT, MorvaneTexts::ShiftName}};
  std::wstring Name;
  for (const auto& Key : Keys) {
    // For MOD_CONTROL | MOD_SHIFT only the first and fourth rows match, giving CtrlName, the
    // separator, then ShiftName; an empty set gives "".
    if (!(Modifiers & Key.Bit)) continue;
    if (!Name.empty()) Name += MorvaneTexts::ModifierSeparator;
    Name += Key.Name;
  }
  return Name;
}

}  // namespace

std::wstring DesktopKeysEntryText(UINT Modifiers, const TTakenKeys& Taken) {
  const std::wstring Entry = FillText(MorvaneTexts::DesktopKeysItem, {ModifiersName(Modifiers)});
  const std::wstring WithTaken = TakenKeysText(Entry.c_str(), Taken);
  return WithTaken.empty() ? Entry : WithTaken;
}

std::wstring TakenKeysMessageText(UINT Modifiers, const TTakenKeys& Taken) {
  const std::wstring Message = FillText(MorvaneTexts::TakenKeysMessage, {ModifiersName(Modifiers)});
  return TakenKeysText(Message.c_str(), Taken);
}

std::wstring TakenKeysText(const wchar_t* Text, const TTakenKeys& Taken) {
  int Count = 0;
  for (const bool Key : Taken) Count += Key;
  // With no key taken, Result is never filled, and callers read "" as none taken.
  if (Count == 0) return std::wstring();
  wchar_t Result[TextRoom];
  wchar_t* End = Append(Append(Result, Text), MorvaneTexts::TakenKeysBefore);
  int Listed = 0;
  for (std::size_t I = 0; I < DesktopKeyCount; ++I) {
    if (!Taken[I]) continue;
    // With Count 3, the key listed second gets KeyListSeparator (1 + 1 is not 3) and the third
    // gets KeyListLastSeparator (2 + 1 == 3).
    if (Listed > 0)
      End = Append(End, Listed + 1 == Count ? MorvaneTexts::KeyListLastSeparator : MorvaneTexts::KeyListSeparator);
    ++Listed;
    const TDesktopKey Key = DesktopKeyAt(I);
    if (Key.Desktop == BackToLastDesktop) {
      End = Append(End, MorvaneTexts::BackspaceName);
      continue;
    }
    // Desktop counts from 0, so Desktop 4 writes '5' as a single character, with the keypad prefix
    // before it for a keypad key.
    if (Key.VirtualKey >= VK_NUMPAD1) End = Append(End, MorvaneTexts::KeypadDigitPrefix);
    *End++ = static_cast<wchar_t>(L'1' + Key.Desktop);
  }
  End = Append(End, Count == 1 ? MorvaneTexts::OneTakenKeyAfter : MorvaneTexts::TakenKeysAfter);
  // Result holds no terminating zero; the string is taken from the range Result to End.
  return std::wstring(Result, End);
}
