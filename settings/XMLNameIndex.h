// The child elements of one element by name, for lookups in large sections. An open-addressing
// table in one array: adding a child costs no allocation once the table has grown, and the keys
// are views of the children's own names (which never change while they are in the list).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

class TXMLNode;

class TXMLNameIndex {
 public:
  explicit TXMLNameIndex(std::size_t ExpectedKeys);

  // Keeps the node already filed under Key: lookups find the first child in document order.
  void Add(std::wstring_view Key, TXMLNode* Node);
  TXMLNode* Find(std::wstring_view Key) const noexcept;

 private:
  struct TSlot {
    std::wstring_view Key;
    TXMLNode* Node = nullptr;
  };

  std::size_t SlotOf(std::wstring_view Key) const noexcept;
  void Grow();

  std::vector<TSlot> FSlots;
  std::size_t FCount = 0;
};
