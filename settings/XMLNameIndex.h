// The child elements of one element by name, for lookups in large sections. An open-addressing
// table in one array of small slots: adding a child costs no allocation once the table has
// grown, a slot holds the node and a part of its key's hash (so most probes never touch the
// node, and growing never hashes a name again), and the key itself is read from the node's
// name, which never changes while the node is in the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace XMLIniFiles {

class TXMLNode;

class TXMLNameIndex {
 public:
  explicit TXMLNameIndex(std::size_t ExpectedKeys);

  // Key is the node's qualified name or its local name. Keeps the node already filed under
  // Key, so lookups find the first child in document order, and counts the children of that key.
  void Add(std::wstring_view Key, TXMLNode* Node);
  TXMLNode* Find(std::wstring_view Key) const noexcept;
  // For the removal of the node filed under Key: how many children of the key there are,
  // including that node (0 when Key is not filed).
  std::size_t CountOf(std::wstring_view Key) const noexcept;
  // One child of the key leaves and Next (whose qualified or local name is Key) becomes the first.
  void ReplaceFirst(std::wstring_view Key, TXMLNode* Next) noexcept;
  // One child of the key that is not the first leaves; when it was the only one the key goes
  // (the slots after it move up, so lookups need no markers of removed keys).
  void DropOne(std::wstring_view Key) noexcept;

 private:
  struct TSlot {
    TXMLNode* Node = nullptr;
    std::uint32_t Hash = 0;
    // The children of the key, and in the top bit whether the key is the node's local name.
    std::uint32_t CountAndLocal = 0;
  };

  static std::uint32_t HashOf(std::wstring_view Key) noexcept;
  static std::wstring_view KeyOf(const TSlot& Slot) noexcept;
  std::size_t SlotOf(std::wstring_view Key, std::uint32_t Hash) const noexcept;
  std::size_t SlotOf(std::wstring_view Key) const noexcept { return SlotOf(Key, HashOf(Key)); }
  void RemoveSlot(std::size_t Hole) noexcept;
  void Grow();

  std::vector<TSlot> FSlots;
  std::size_t FCount = 0;
};

}  // namespace XMLIniFiles
