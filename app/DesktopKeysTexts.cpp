#include "app/DesktopKeysTexts.h"

#include "app/Texts.h"
#include "common/DecimalText.h"
#include "desktops/DesktopFacts.h"

namespace {

std::wstring KeyName(const TDesktopKey& Key) {
  if (Key.Desktop == BackToLastDesktop) return MorvaneTexts::BackspaceName;
  const std::wstring Digit = DecimalText(Key.Desktop + 1);
  return Key.VirtualKey >= VK_NUMPAD0 && Key.VirtualKey <= VK_NUMPAD9 ? FillText(MorvaneTexts::KeypadDigitName, {Digit})
                                                                      : Digit;
}

// "2", "2 and 5", "2, 5 and Backspace", in the table's order; Count tells how many.
std::wstring TakenList(const TTakenKeys& Taken, int& Count) {
  std::wstring Last;
  std::wstring List;
  Count = 0;
  for (std::size_t I = 0; I < DesktopKeyCount; ++I) {
    if (!Taken[I]) continue;
    if (Count > 1) List += MorvaneTexts::KeyListSeparator;
    List += Last;
    Last = KeyName(DesktopKeyTable[I]);
    ++Count;
  }
  if (Count > 1) List += MorvaneTexts::KeyListLastSeparator;
  return List + Last;
}

}  // namespace

std::wstring DesktopKeysItemText(const TTakenKeys& Taken) {
  int Count = 0;
  const std::wstring List = TakenList(Taken, Count);
  if (Count == 0) return MorvaneTexts::DesktopKeysItem;
  return FillText(Count == 1 ? MorvaneTexts::OneDesktopKeyTakenItem : MorvaneTexts::DesktopKeysTakenItem,
                  {MorvaneTexts::DesktopKeysItem, List});
}

std::wstring DesktopKeysTakenText(const TTakenKeys& Taken) {
  int Count = 0;
  const std::wstring List = TakenList(Taken, Count);
  return Count == 0 ? std::wstring() : FillText(MorvaneTexts::DesktopKeysTakenText, {List});
}
