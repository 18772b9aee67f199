#include "settings/XMLNameIndex.h"

#include <functional>

namespace {

constexpr std::size_t MinimumSlots = 32;

// A power of two at least twice Keys, so that probe runs stay short.
std::size_t SlotCountFor(std::size_t Keys) {
  std::size_t Slots = MinimumSlots;
  while (Slots < Keys * 2) Slots *= 2;
  return Slots;
}

}  // namespace

TXMLNameIndex::TXMLNameIndex(std::size_t ExpectedKeys) : FSlots(SlotCountFor(ExpectedKeys)) {}

std::size_t TXMLNameIndex::SlotOf(std::wstring_view Key) const noexcept {
  const std::size_t Mask = FSlots.size() - 1;
  std::size_t Slot = std::hash<std::wstring_view>{}(Key)&Mask;
  while (FSlots[Slot].Node && FSlots[Slot].Key != Key) Slot = (Slot + 1) & Mask;
  return Slot;
}

void TXMLNameIndex::Add(std::wstring_view Key, TXMLNode* Node) {
  if ((FCount + 1) * 2 > FSlots.size()) Grow();
  TSlot& Slot = FSlots[SlotOf(Key)];
  if (Slot.Node) return;
  Slot = {Key, Node};
  ++FCount;
}

TXMLNode* TXMLNameIndex::Find(std::wstring_view Key) const noexcept { return FSlots[SlotOf(Key)].Node; }

void TXMLNameIndex::Grow() {
  std::vector<TSlot> Old(FSlots.size() * 2);
  Old.swap(FSlots);
  for (const TSlot& Entry : Old)
    if (Entry.Node) FSlots[SlotOf(Entry.Key)] = Entry;
}
