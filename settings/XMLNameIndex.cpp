#include "settings/XMLNameIndex.h"

#include <functional>

namespace XMLIniFiles {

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

std::size_t TXMLNameIndex::HomeOf(std::wstring_view Key) const noexcept {
  return std::hash<std::wstring_view>{}(Key) & (FSlots.size() - 1);
}

std::size_t TXMLNameIndex::SlotOf(std::wstring_view Key) const noexcept {
  const std::size_t Mask = FSlots.size() - 1;
  std::size_t Slot = HomeOf(Key);
  while (FSlots[Slot].Node && FSlots[Slot].Key != Key) Slot = (Slot + 1) & Mask;
  return Slot;
}

void TXMLNameIndex::Add(std::wstring_view Key, TXMLNode* Node) {
  if ((FCount + 1) * 2 > FSlots.size()) Grow();
  TSlot& Slot = FSlots[SlotOf(Key)];
  if (Slot.Node) {
    ++Slot.Count;
    return;
  }
  Slot = {Key, Node, 1};
  ++FCount;
}

TXMLNode* TXMLNameIndex::Find(std::wstring_view Key) const noexcept { return FSlots[SlotOf(Key)].Node; }

std::size_t TXMLNameIndex::CountOf(std::wstring_view Key) const noexcept { return FSlots[SlotOf(Key)].Count; }

void TXMLNameIndex::ReplaceFirst(std::wstring_view Key, TXMLNode* Next) noexcept {
  TSlot& Slot = FSlots[SlotOf(Key)];
  Slot.Key = Key;
  Slot.Node = Next;
  --Slot.Count;
}

void TXMLNameIndex::DropOne(std::wstring_view Key) noexcept {
  const std::size_t Slot = SlotOf(Key);
  if (!FSlots[Slot].Node) return;
  if (--FSlots[Slot].Count == 0) RemoveSlot(Slot);
}

void TXMLNameIndex::RemoveSlot(std::size_t Hole) noexcept {
  const std::size_t Mask = FSlots.size() - 1;
  FSlots[Hole] = {};
  --FCount;
  // Each later entry of the run moves into the hole unless its home lies after the hole.
  for (std::size_t Slot = (Hole + 1) & Mask; FSlots[Slot].Node; Slot = (Slot + 1) & Mask) {
    const std::size_t Home = HomeOf(FSlots[Slot].Key);
    const bool HomeBetween = Hole < Slot ? Hole < Home && Home <= Slot : Hole < Home || Home <= Slot;
    if (HomeBetween) continue;
    FSlots[Hole] = FSlots[Slot];
    FSlots[Slot] = {};
    Hole = Slot;
  }
}

void TXMLNameIndex::Grow() {
  std::vector<TSlot> Old(FSlots.size() * 2);
  Old.swap(FSlots);
  for (const TSlot& Entry : Old)
    if (Entry.Node) FSlots[SlotOf(Entry.Key)] = Entry;
}

}  // namespace XMLIniFiles
