#include "settings/XMLWriter.h"

#include "settings/SettingsErrors.h"
#include "settings/TextCodec.h"

#include <string_view>
#include <utility>
#include <vector>

namespace XMLIniFiles {

namespace {

// The bytes a tree takes when its text is ASCII and needs no escapes: the room to make at once,
// so that the output is not copied over and over while it grows.
std::size_t EstimatedSize(const TXMLNode& Top) {
  auto SizeOf = [](const TXMLNode& Node) {
    std::size_t Size = 2 * Node.NodeName().size() + Node.NodeValue().size() + 5;
    for (const auto& Attribute : Node.Attributes()) Size += Attribute.Name.size() + Attribute.Value.size() + 4;
    return Size;
  };
  std::size_t Size = SizeOf(Top);
  std::vector<std::pair<const TXMLNode*, std::size_t>> Stack{{&Top, 0}};
  while (!Stack.empty()) {
    auto& [Node, Next] = Stack.back();
    if (Next == Node->ChildCount()) {
      Stack.pop_back();
      continue;
    }
    const TXMLNode& Child = *Node->Children()[Next++];
    Size += SizeOf(Child);
    if (Child.HasChildNodes()) Stack.push_back({&Child, 0});
  }
  return Size;
}

class TSerializer {
 public:
  explicit TSerializer(std::size_t Expected) { FOut.reserve(Expected); }
  std::string Take() { return std::move(FOut); }

  void Put(const char* Text) { FOut += Text; }

  void PutRaw(std::wstring_view Text) {
    if (!AppendUtf8(Text, FOut)) throw TDocumentError(L"A node holds a lone surrogate and cannot be saved");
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

  std::string FOut;
};

}  // namespace

std::string SerializeXMLDocument(const TXMLNode& Document) {
  TSerializer Out(EstimatedSize(Document) + 64);
  Out.Put("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
  for (const auto& Child : Document.Children()) {
    Out.PutNode(*Child);
    Out.Put("\n");
  }
  return Out.Take();
}

}  // namespace XMLIniFiles
