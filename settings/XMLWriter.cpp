#include "settings/XMLWriter.h"

#include "settings/SettingsErrors.h"
#include "settings/TextCodec.h"

#include <string_view>
#include <utility>
#include <vector>

namespace XMLIniFiles {

namespace {

// The bytes gathered before they go to the sink: small enough to stay in the heap's reused
// memory, large enough that a file takes few writes.
constexpr std::size_t PieceBytes = std::size_t{64} * 1024;

class TSerializer {
 public:
  explicit TSerializer(const TByteSink& Sink) : FSink(Sink) { FOut.reserve(PieceBytes + 256); }

  void Flush() {
    if (!FOut.empty()) FSink(FOut);
    FOut.clear();
  }

  void Put(std::string_view Text) { FOut += Text; }

  // ASCII, nearly all of a settings file, one character at a time into the reserved room.
  void PutRaw(std::wstring_view Text) {
    std::size_t I = 0;
    for (; I < Text.size() && Text[I] < 0x80; ++I) FOut.push_back(static_cast<char>(Text[I]));
    if (I < Text.size() && !AppendUtf8(Text.substr(I), FOut))
      throw TDocumentError(L"A node holds a lone surrogate and cannot be saved");
  }

  // CR goes out as a reference, so that line-end handling on load cannot turn it into LF.
  void PutText(const std::wstring& Text) { PutEscaped(Text, false); }
  void PutAttributeValue(const std::wstring& Text) { PutEscaped(Text, true); }

  // Walks the tree with an explicit stack, so deep trees cannot exhaust the thread's stack.
  void PutNode(const TXMLNode& Top) {
    std::vector<std::pair<const TXMLNode*, std::size_t>> Stack;
    if (!PutStart(Top)) return;
    Stack.push_back({&Top, 0});
    while (!Stack.empty()) {
      auto& [Element, Next] = Stack.back();
      if (Next == Element->ChildCount()) {
        Put("</");
        PutRaw(Element->NodeName());
        Put(">");
        Stack.pop_back();
        continue;
      }
      const TXMLNode& Child = *Element->Children()[Next++];
      if (PutStart(Child)) Stack.push_back({&Child, 0});
      if (FOut.size() >= PieceBytes) Flush();
    }
  }

 private:
  // Writes a whole leaf node, or the start tag of an element with children (then true).
  bool PutStart(const TXMLNode& Node) {
    switch (Node.Kind()) {
      case TXMLNodeKind::nkText:
        PutText(Node.NodeValue());
        return false;
      case TXMLNodeKind::nkCData:
        Put("<![CDATA[");
        PutRaw(Node.NodeValue());
        Put("]]>");
        return false;
      case TXMLNodeKind::nkComment:
        Put("<!--");
        PutRaw(Node.NodeValue());
        Put("-->");
        return false;
      case TXMLNodeKind::nkProcessingInstruction:
        Put("<?");
        PutRaw(Node.NodeName());
        if (!Node.NodeValue().empty()) {
          Put(" ");
          PutRaw(Node.NodeValue());
        }
        Put("?>");
        return false;
      case TXMLNodeKind::nkElement:
        break;
      case TXMLNodeKind::nkDocument:
        return false;
    }
    Put("<");
    PutRaw(Node.NodeName());
    for (const auto& Attribute : Node.Attributes()) {
      Put(" ");
      PutRaw(Attribute.Name);
      Put("=\"");
      PutAttributeValue(Attribute.Value);
      Put("\"");
    }
    if (!Node.HasChildNodes()) {
      Put("/>");
      return false;
    }
    Put(">");
    return true;
  }

  void PutEscaped(std::wstring_view Text, bool InAttribute) {
    std::size_t Start = 0;
    for (std::size_t I = 0; I < Text.size(); ++I) {
      const char* Escape = nullptr;
      switch (Text[I]) {
        case L'&':
          Escape = "&amp;";
          break;
        case L'<':
          Escape = "&lt;";
          break;
        case L'>':
          Escape = InAttribute ? nullptr : "&gt;";
          break;
        case L'"':
          Escape = InAttribute ? "&quot;" : nullptr;
          break;
        case L'\t':
          Escape = InAttribute ? "&#9;" : nullptr;
          break;
        case L'\n':
          Escape = InAttribute ? "&#10;" : nullptr;
          break;
        case L'\r':
          Escape = "&#13;";
          break;
        default:
          break;
      }
      if (!Escape) continue;
      PutRaw(Text.substr(Start, I - Start));
      Put(Escape);
      Start = I + 1;
    }
    PutRaw(Text.substr(Start));
  }

  const TByteSink& FSink;
  std::string FOut;
};

}  // namespace

void SerializeXMLDocument(const TXMLNode& Document, const TByteSink& Sink) {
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
