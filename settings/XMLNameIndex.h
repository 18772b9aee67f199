// The child elements of one element by name, for lookups in large sections. An open-addressing
// table in one array: adding a child costs no allocation once the table has grown, and the keys
// are views of the children's own names (which never change while they are in the list).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace XMLIniFiles {

class TXMLNode;

class TXMLNameIndex {
 public:
  explicit TXMLNameIndex(std::size_t ExpectedKeys);

  // Keeps the node already filed under Key, so lookups find the first child in document order,
  // and counts the children of that key.
  void Add(std::wstring_view Key, TXMLNode* Node);
  TXMLNode* Find(std::wstring_view Key) const noexcept;
  // For the removal of the node filed under Key: how many children of the key there are,
  // including that node (0 when Key is not filed).
  std::size_t CountOf(std::wstring_view Key) const noexcept;
  // One child of the key leaves and Next (a view of whose name Key is) becomes the first.
  void ReplaceFirst(std::wstring_view Key, TXMLNode* Next) noexcept;
  // One child of the key that is not the first leaves; when it was the only one the key goes
  // (the slots after it move up, so lookups need no markers of removed keys).
  void DropOne(std::wstring_view Key) noexcept;

 private:
  struct TSlot {
    std::wstring_view Key;
    TXMLNode* Node = nullptr;
    std::size_t Count = 0;
  };

  std::size_t HomeOf(std::wstring_view Key) const noexcept;
  std::size_t SlotOf(std::wstring_view Key) const noexcept;
  void RemoveSlot(std::size_t Hole) noexcept;
  void Grow();

  std::vector<TSlot> FSlots;
  std::size_t FCount = 0;
};

}  // namespace XMLIniFiles
