/*
 * Implements the name index with linear probing over a power-of-two slot array. SlotOf walks from
 * a key's home slot, the low bits of its stored hash, until it meets the key or an empty slot; Add
 * and every lookup go through it. Removal shifts later entries back instead of leaving markers,
 * and Grow doubles the array, placing entries again from their stored hashes.
 */
#include "settings/XMLNameIndex.h"

#include "settings/XMLNode.h"

#include <functional>

namespace XMLIniFiles {

namespace {

constexpr std::size_t MinimumSlots = 32;
constexpr std::uint32_t LocalFlag = 0x80000000u;

// Slots are never more than three quarters full, so that probe runs stay short.
bool IsCrowded(std::size_t Keys, std::size_t Slots) { return Keys * 4 > Slots * 3; }

// For 100 keys: 32, 64 and 128 slots are crowded (400 > 384 at 128), so the result is 256.
std::size_t SlotCountFor(std::size_t Keys) {
  std::size_t Slots = MinimumSlots;
  while (IsCrowded(Keys, Slots)) Slots *= 2;
  return Slots;
}

std::uint32_t LocalFlagFor(std::wstring_view Key, const TXMLNode& Node) {
  // A key shorter than the node's name can only be its local name, and the flag lets KeyOf recover
  // that part.
  return Key.size() == Node.NodeName().size() ? 0 : LocalFlag;
}

}  // namespace

TXMLNameIndex::TXMLNameIndex(std::size_t ExpectedKeys) : FSlots(SlotCountFor(ExpectedKeys)) {}

// The upper half of the library's hash: the table's home slot comes from its low bits, so that
// the stored hash alone places a slot when the table grows.
std::uint32_t TXMLNameIndex::HashOf(std::wstring_view Key) noexcept {
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::hash<std::wstring_view>{}(Key)) >> 32);
}

std::wstring_view TXMLNameIndex::KeyOf(const TSlot& Slot) noexcept {
  const std::wstring_view Name = Slot.Node->NodeName();
  if (!(Slot.CountAndLocal & LocalFlag)) return Name;
  return Name.substr(Name.find(L':') + 1);
}

std::size_t TXMLNameIndex::SlotOf(std::wstring_view Key, std::uint32_t Hash) const noexcept {
  const std::size_t Mask = FSlots.size() - 1;
  std::size_t Slot = Hash & Mask;
  while (FSlots[Slot].Node && (FSlots[Slot].Hash != Hash || KeyOf(FSlots[Slot]) != Key)) Slot = (Slot + 1) & Mask;
  return Slot;
}

void TXMLNameIndex::Add(std::wstring_view Key, TXMLNode* Node) {
  // Checked before placing, with FCount + 1, so a duplicate key can also trigger a grow.
  if (IsCrowded(FCount + 1, FSlots.size())) Grow();
  const std::uint32_t Hash = HashOf(Key);
  TSlot& Slot = FSlots[SlotOf(Key, Hash)];
  if (Slot.Node) {
    ++Slot.CountAndLocal;
    return;
  }
  Slot = {Node, Hash, 1 | LocalFlagFor(Key, *Node)};
  ++FCount;
}

TXMLNode* TXMLNameIndex::Find(std::wstring_view Key) const noexcept { return FSlots[SlotOf(Key)].Node; }

std::size_t TXMLNameIndex::CountOf(std::wstring_view Key) const noexcept {
  return FSlots[SlotOf(Key)].CountAndLocal & ~LocalFlag;
}

void TXMLNameIndex::ReplaceFirst(std::wstring_view Key, TXMLNode* Next) noexcept {
  TSlot& Slot = FSlots[SlotOf(Key)];
  Slot.Node = Next;
  // The count drops by one, and the local flag is recomputed because Next may be filed under its
  // qualified or its local name.
  Slot.CountAndLocal = ((Slot.CountAndLocal & ~LocalFlag) - 1) | LocalFlagFor(Key, *Next);
}

void TXMLNameIndex::DropOne(std::wstring_view Key) noexcept {
  const std::size_t Slot = SlotOf(Key);
  if (!FSlots[Slot].Node) return;
  if ((--FSlots[Slot].CountAndLocal & ~LocalFlag) == 0) RemoveSlot(Slot);
}

void TXMLNameIndex::RemoveSlot(std::size_t Hole) noexcept {
  const std::size_t Mask = FSlots.size() - 1;
  FSlots[Hole] = {};
  --FCount;
  // Each later entry of the run moves into the hole unless its home lies after the hole.
  for (std::size_t Slot = (Hole + 1) & Mask; FSlots[Slot].Node; Slot = (Slot + 1) & Mask) {
    const std::size_t Home = FSlots[Slot].Hash & Mask;
    // The comparison is cyclic. With 32 slots, hole 30 and slot 1, an entry whose home is 31 stays
    // put, while one whose home is 29 moves into the hole.
    const bool HomeBetween = Hole < Slot ? Hole < Home && Home <= Slot : Hole < Home || Home <= Slot;
    if (HomeBetween) continue;
    FSlots[Hole] = FSlots[Slot];
    FSlots[Slot] = {};
    Hole = Slot;
  }
}

void TXMLNameIndex::Grow() {
  // After the swap FSlots is the doubled empty array and Old holds the entries, which keep their
  // counts and flags.
  std::vector<TSlot> Old(FSlots.size() * 2);
  Old.swap(FSlots);
  const std::size_t Mask = FSlots.size() - 1;
  for (const TSlot& Entry : Old) {
    if (!Entry.Node) continue;
    std::size_t Slot = Entry.Hash & Mask;
    while (FSlots[Slot].Node) Slot = (Slot + 1) & Mask;
    FSlots[Slot] = Entry;
  }
}

}  // namespace XMLIniFiles
