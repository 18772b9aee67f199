#include "settings/XMLWriter.h"

#include "settings/SettingsErrors.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace XMLIniFiles {

namespace {

// The bytes gathered before they go to the sink: small enough to stay in the heap's reused
// memory, large enough that a file takes few writes.
constexpr std::size_t PieceBytes = std::size_t{64} * 1024;
// Text goes into the buffer a slice at a time, each with room made for it at once: a UTF-16
// code unit becomes at most six bytes (the longest escape, "&quot;").
constexpr std::size_t SliceUnits = std::size_t{4} * 1024;
constexpr std::size_t MostBytesPerUnit = 6;
constexpr std::size_t BufferBytes = PieceBytes + SliceUnits * MostBytesPerUnit;

// What each ASCII character becomes: null for itself.
using TEscapes = std::array<const char*, 0x80>;

struct TEscape {
  char Character;
  const char* Reference;
};

constexpr TEscapes EscapesOf(std::initializer_list<TEscape> List) {
  TEscapes Escapes{};
  for (const TEscape& Escape : List) Escapes[static_cast<std::size_t>(Escape.Character)] = Escape.Reference;
  return Escapes;
}

constexpr TEscapes NoEscapes{};
// CR goes out as a reference, so that line-end handling on load cannot turn it into LF.
constexpr TEscapes TextEscapes = EscapesOf({{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'\r', "&#13;"}});
// Tabs and line ends too, which a load would turn into spaces.
constexpr TEscapes AttributeEscapes =
    EscapesOf({{'&', "&amp;"}, {'<', "&lt;"}, {'"', "&quot;"}, {'\t', "&#9;"}, {'\n', "&#10;"}, {'\r', "&#13;"}});

bool IsHighSurrogate(wchar_t C) { return C >= 0xD800 && C <= 0xDBFF; }
bool IsLowSurrogate(wchar_t C) { return C >= 0xDC00 && C <= 0xDFFF; }

// Made by the first save; only the holder of the in-use flag touches it, so it needs none of a
// function-local static's guard, whose code brings the thread library's waiting into the program.
std::unique_ptr<char[]> KeptPiece;

// The piece buffer is kept for the next save: a fresh one costs a system allocation and its
// pages again at every save, more than writing a small file takes. A save while another one
// is writing, on any thread, gets a buffer of its own.
class TPieceBuffer {
 public:
  TPieceBuffer() : FKept(!KeptInUse().test_and_set(std::memory_order_acquire)) {
    if (FKept) {
      FData = KeptBytes();
    } else {
      FOwn.reset(new char[BufferBytes]);
      FData = FOwn.get();
    }
  }
  TPieceBuffer(const TPieceBuffer&) = delete;
  TPieceBuffer& operator=(const TPieceBuffer&) = delete;
  ~TPieceBuffer() {
    if (FKept) KeptInUse().clear(std::memory_order_release);
  }

  char* Data() const noexcept { return FData; }

 private:
  static std::atomic_flag& KeptInUse() {
    static std::atomic_flag InUse;
    return InUse;
  }
  static char* KeptBytes() {
    if (!KeptPiece) KeptPiece.reset(new char[BufferBytes]);
    return KeptPiece.get();
  }

  bool FKept;
  std::unique_ptr<char[]> FOwn;
  char* FData = nullptr;
};

class TSerializer {
 public:
  explicit TSerializer(const TByteSink& Sink) : FSink(Sink) {}

  void Flush() {
    if (FUsed) FSink(std::string_view(FBuffer.Data(), FUsed));
    FUsed = 0;
  }

  template <std::size_t Size>
  void Put(const char (&Text)[Size]) {
    MakeRoom(Size - 1);
    std::memcpy(FBuffer.Data() + FUsed, Text, Size - 1);
    FUsed += Size - 1;
  }

  // Walks the tree with an explicit stack, so deep trees cannot exhaust the thread's stack.
  void PutNode(const TXMLNode& Top) {
    std::vector<std::pair<const TXMLNode*, std::size_t>> Stack;
    if (!PutStart(Top)) return;
    Stack.push_back({&Top, 0});
    while (!Stack.empty()) {
      auto& [Element, Next] = Stack.back();
      if (Next == Element->ChildCount()) {
        Put("</");
        PutText(Element->NodeName(), NoEscapes);
        Put(">");
        Stack.pop_back();
        continue;
      }
      const TXMLNode& Child = *Element->Children()[Next++];
      if (PutStart(Child)) Stack.push_back({&Child, 0});
      if (FUsed >= PieceBytes) Flush();
    }
  }

 private:
  void MakeRoom(std::size_t Bytes) {
    if (FUsed + Bytes > BufferBytes) Flush();
  }

  // UTF-8, with the characters that Escapes names replaced. Out of line: every kind of node
  // puts text, and a copy of the loop for each would cost more program than the call costs time.
  [[gnu::noinline]] void PutText(std::wstring_view Text, const TEscapes& Escapes) {
    while (!Text.empty()) {
      std::size_t Units = std::min(Text.size(), SliceUnits);
      // A surrogate pair stays in one slice.
      if (Units < Text.size() && IsHighSurrogate(Text[Units - 1])) --Units;
      MakeRoom(Units * MostBytesPerUnit);
      PutSlice(Text.substr(0, Units), Escapes);
      Text.remove_prefix(Units);
    }
  }

  void PutSlice(std::wstring_view Text, const TEscapes& Escapes) {
    char* Out = FBuffer.Data() + FUsed;
    for (std::size_t I = 0; I < Text.size(); ++I) {
      const wchar_t C = Text[I];
      if (C < 0x80) {
        if (const char* Escape = Escapes[C]) {
          while (*Escape) *Out++ = *Escape++;
        } else {
          *Out++ = static_cast<char>(C);
        }
      } else if (C < 0x800) {
        *Out++ = static_cast<char>(0xC0 | (C >> 6));
        *Out++ = static_cast<char>(0x80 | (C & 0x3F));
      } else if (IsHighSurrogate(C) && I + 1 < Text.size() && IsLowSurrogate(Text[I + 1])) {
        const char32_t Code = 0x10000 + ((static_cast<char32_t>(C) - 0xD800) << 10) + (Text[++I] - 0xDC00);
        *Out++ = static_cast<char>(0xF0 | (Code >> 18));
        *Out++ = static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
        *Out++ = static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
        *Out++ = static_cast<char>(0x80 | (Code & 0x3F));
      } else if (IsHighSurrogate(C) || IsLowSurrogate(C)) {
        throw TDocumentError(L"A node holds a lone surrogate and cannot be saved");
      } else {
        *Out++ = static_cast<char>(0xE0 | (C >> 12));
        *Out++ = static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        *Out++ = static_cast<char>(0x80 | (C & 0x3F));
      }
    }
    FUsed = static_cast<std::size_t>(Out - FBuffer.Data());
  }

  // Writes a whole leaf node, or the start tag of an element with children (then true).
  bool PutStart(const TXMLNode& Node) {
    switch (Node.Kind()) {
      case TXMLNodeKind::nkText:
        PutText(Node.NodeValue(), TextEscapes);
        return false;
      case TXMLNodeKind::nkCData:
        Put("<![CDATA[");
        PutText(Node.NodeValue(), NoEscapes);
        Put("]]>");
        return false;
      case TXMLNodeKind::nkComment:
        Put("<!--");
        PutText(Node.NodeValue(), NoEscapes);
        Put("-->");
        return false;
      case TXMLNodeKind::nkProcessingInstruction:
        Put("<?");
        PutText(Node.NodeName(), NoEscapes);
        if (!Node.NodeValue().empty()) {
          Put(" ");
          PutText(Node.NodeValue(), NoEscapes);
        }
        Put("?>");
        return false;
      case TXMLNodeKind::nkElement:
        break;
      case TXMLNodeKind::nkDocument:
        return false;
    }
    Put("<");
    PutText(Node.NodeName(), NoEscapes);
    for (const auto& Attribute : Node.Attributes()) {
      Put(" ");
      PutText(Attribute.Name, NoEscapes);
      Put("=\"");
      PutText(Attribute.Value, AttributeEscapes);
      Put("\"");
    }
    if (!Node.HasChildNodes()) {
      Put("/>");
      return false;
    }
    Put(">");
    return true;
  }

  const TByteSink& FSink;
  TPieceBuffer FBuffer;
  std::size_t FUsed = 0;
};

}  // namespace

void SerializeXMLDocument(const TXMLNode& Document, const TByteSink& Sink) {
  if (!Document.DocumentElement()) throw TDocumentError(L"A document without an element cannot be saved");
  TSerializer Out(Sink);
  Out.Put("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
  for (const auto& Child : Document.Children()) {
    Out.PutNode(*Child);
    Out.Put("\n");
  }
  Out.Flush();
}

std::string SerializeXMLDocument(const TXMLNode& Document) {
  std::string Bytes;
  SerializeXMLDocument(Document, [&](std::string_view Piece) { Bytes += Piece; });
  return Bytes;
}

}  // namespace XMLIniFiles
