#include "settings/XMLReader.h"

#include "settings/SettingsErrors.h"
#include "settings/TextCodec.h"

#include <algorithm>
#include <cwctype>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace XMLIniFiles {

namespace {

bool IsSpace(wchar_t C) { return C == L' ' || C == L'\t' || C == L'\n' || C == L'\r'; }

// The ASCII part of the XML name characters, with the colon of qualified names.
bool IsAsciiNameChar(wchar_t C, bool First) {
  if ((C >= L'a' && C <= L'z') || (C >= L'A' && C <= L'Z') || C == L'_' || C == L':') return true;
  return !First && ((C >= L'0' && C <= L'9') || C == L'-' || C == L'.');
}

bool IsWhitespaceOnly(std::wstring_view Text) {
  return std::all_of(Text.begin(), Text.end(), [](wchar_t C) { return IsSpace(C); });
}

// Whitespace-only text is kept only as the whole content of a value (an element
// with a "Type" attribute and that text alone), so a string value " " survives
// a reload. Anywhere else it is indentation, and keeping it would make a
// section emptied by deletions grow at every save.
bool IsWholeValue(const TXMLNode& Element) { return Element.ChildCount() == 1 && Element.HasAttribute(L"Type"); }

std::wstring Lowered(std::wstring Text) {
  for (auto& C : Text) C = static_cast<wchar_t>(std::towlower(C));
  return Text;
}

// The encoding named in a declaration at the start of 8-bit text, lower-cased;
// empty when none.
std::wstring DeclaredEncoding(const std::string& Bytes) {
  if (Bytes.compare(0, 5, "<?xml") != 0) return L"";
  const auto End = Bytes.find("?>");
  const std::string Declaration = Bytes.substr(0, End);
  const auto Key = Declaration.find("encoding");
  if (Key == std::string::npos) return L"";
  const auto Open = Declaration.find_first_of("\"'", Key);
  if (Open == std::string::npos) return L"";
  const auto Close = Declaration.find(Declaration[Open], Open + 1);
  if (Close == std::string::npos) return L"";
  const std::string Name = Declaration.substr(Open + 1, Close - Open - 1);
  return Lowered(std::wstring(Name.begin(), Name.end()));
}

constexpr std::size_t AttributeScanLimit = 16;

class TXMLParser {
 public:
  TXMLParser(const std::string& Bytes, const std::wstring& Source)
      : FSource(Source), FDocument(TXMLNode::CreateDocument()) {
    Decode(Bytes);
    FOpen.push_back({FDocument.get(), false});
  }

  TXMLNode::TNodeRef Run() {
    if (Starts(L"<?xml") && FPos + 5 < FText.size() && IsSpace(FText[FPos + 5])) ParseDeclaration();
    while (FPos < FText.size()) {
      if (IsSpace(FText[FPos])) {
        ++FPos;
      } else if (Starts(L"<!--")) {
        ParseComment();
      } else if (Starts(L"<?")) {
        ParseProcessingInstruction();
      } else if (Starts(L"<!DOCTYPE")) {
        Fail(L"holds a document type declaration, which is not allowed");
      } else if (Starts(L"<") && !FDocument->DocumentElement()) {
        ParseDocumentElement();
      } else {
        Fail(FDocument->DocumentElement() ? L"holds more than one document element or text after it"
                                          : L"holds text outside the document element");
      }
    }
    if (!FDocument->DocumentElement()) Fail(L"holds no document element");
    return FDocument;
  }

 private:
  [[noreturn]] void Fail(const std::wstring& What) const {
    const std::size_t At = std::min(FPos, FText.size());
    const auto Line = std::count(FText.begin(), FText.begin() + At, L'\n') + 1;
    const auto LineStart = FText.rfind(L'\n', At == 0 ? 0 : At - 1);
    const std::size_t Column = LineStart == std::wstring::npos || At == 0 ? At + 1 : At - LineStart;
    throw TDocumentError(L"The settings file \"" + FSource + L"\" " + What + L" (line " + std::to_wstring(Line) +
                         L", column " + std::to_wstring(Column) + L")");
  }

  [[noreturn]] void FailBytes(const std::wstring& What) const {
    throw TDocumentError(L"The settings file \"" + FSource + L"\" " + What);
  }

  // The whole file as UTF-16 with line ends normalised to LF; every character
  // checked.
  void Decode(const std::string& Bytes) {
    const bool LittleEndian = Bytes.size() >= 2 && Bytes[0] == '\xFF' && Bytes[1] == '\xFE';
    const bool BigEndian = Bytes.size() >= 2 && Bytes[0] == '\xFE' && Bytes[1] == '\xFF';
    if (LittleEndian || BigEndian) {
      if (Bytes.size() % 2) FailBytes(L"ends in the middle of a UTF-16 character");
      FText.resize(Bytes.size() / 2 - 1);
      for (std::size_t I = 2; I < Bytes.size(); I += 2) {
        const auto First = static_cast<std::uint8_t>(Bytes[I]), Second = static_cast<std::uint8_t>(Bytes[I + 1]);
        FText[I / 2 - 1] = static_cast<wchar_t>(LittleEndian ? First | (Second << 8) : (First << 8) | Second);
      }
    } else {
      const bool Marked = Bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
      const std::wstring Encoding = Marked ? L"" : DeclaredEncoding(Bytes);
      if (Encoding == L"iso-8859-1" || Encoding == L"latin1") {
        FText.assign(Bytes.begin(), Bytes.end());
        for (auto& C : FText) C = static_cast<wchar_t>(static_cast<std::uint8_t>(C));
      } else if (Encoding.empty() || Encoding == L"utf-8" || Encoding == L"us-ascii") {
        if (const auto Bad = AppendUtf16(std::string_view(Bytes).substr(Marked ? 3 : 0), FText))
          FailBytes(L"is not valid UTF-8 (byte " + std::to_wstring(*Bad + (Marked ? 3 : 0)) + L")");
      } else {
        FailBytes(L"uses the encoding \"" + Encoding + L"\", which is not supported");
      }
    }
    NormaliseInPlace();
  }

  // Checks every character and turns CR LF and lone CR into LF, shifting the
  // text down in place; on failure the text ends where the bad character was,
  // for the position in the message.
  void NormaliseInPlace() {
    const std::size_t Size = FText.size();
    std::size_t Out = 0;
    for (std::size_t I = 0; I < Size; ++I) {
      const wchar_t C = FText[I];
      if (C >= 0x20 && C < 0xD800) {
        FText[Out++] = C;
      } else if (C >= 0xD800 && C <= 0xDBFF && I + 1 < Size && FText[I + 1] >= 0xDC00 && FText[I + 1] <= 0xDFFF) {
        FText[Out++] = C;
        FText[Out++] = FText[++I];
      } else if (!IsXMLChar(static_cast<char16_t>(C))) {
        FText.resize(Out);
        FPos = Out;
        Fail(L"holds a character that XML does not allow");
      } else if (C == L'\r') {
        FText[Out++] = L'\n';
        if (I + 1 < Size && FText[I + 1] == L'\n') ++I;
      } else {
        FText[Out++] = C;
      }
    }
    FText.resize(Out);
  }

  // Fixed texts only: their length is known here, and most calls end at the first character.
  template <std::size_t Size>
  bool Starts(const wchar_t (&What)[Size]) const {
    if (FText.size() - std::min(FPos, FText.size()) < Size - 1) return false;
    for (std::size_t I = 0; I + 1 < Size; ++I)
      if (FText[FPos + I] != What[I]) return false;
    return true;
  }

  template <std::size_t Size>
  void Expect(const wchar_t (&What)[Size], const wchar_t* Context) {
    if (!Starts(What)) Fail(std::wstring(L"expects \"") + std::wstring(What) + L"\" " + Context);
    FPos += Size - 1;
  }

  void SkipSpaces() {
    while (FPos < FText.size() && IsSpace(FText[FPos])) ++FPos;
  }

  char32_t CodePointAt(std::size_t At, std::size_t& Width) const {
    const char32_t C = static_cast<char16_t>(FText[At]);
    Width = 1;
    if (C >= 0xD800 && C <= 0xDBFF && At + 1 < FText.size()) {
      Width = 2;
      return 0x10000 + ((C - 0xD800) << 10) + (static_cast<char16_t>(FText[At + 1]) - 0xDC00);
    }
    return C;
  }

  // A view of the name in the text.
  std::wstring_view ParseName() {
    const std::size_t Start = FPos;
    std::size_t Width = 0;
    auto IsNameChar = [&](bool First) {
      if (FPos >= FText.size()) return false;
      const wchar_t Ascii = FText[FPos];
      if (Ascii < 0x80) {
        // The names of a settings file are ASCII: their characters need no code point.
        Width = 1;
        return IsAsciiNameChar(Ascii, First);
      }
      const char32_t C = CodePointAt(FPos, Width);
      return First ? IsXMLNameStartChar(C) : IsXMLNameChar(C);
    };
    if (!IsNameChar(true)) Fail(L"expects a name");
    do FPos += Width;
    while (IsNameChar(false));
    return std::wstring_view(FText).substr(Start, FPos - Start);
  }

  // The text of "&...;" at FPos.
  void ParseReference(std::wstring& Out) {
    const std::size_t End = FText.find(L';', FPos);
    if (End == std::wstring::npos || End - FPos > 12) Fail(L"holds an unterminated reference");
    const std::wstring_view Name = std::wstring_view(FText).substr(FPos + 1, End - FPos - 1);
    if (Name == L"lt")
      Out += L'<';
    else if (Name == L"gt")
      Out += L'>';
    else if (Name == L"amp")
      Out += L'&';
    else if (Name == L"apos")
      Out += L'\'';
    else if (Name == L"quot")
      Out += L'"';
    else if (Name.size() > 1 && Name[0] == L'#') {
      const bool Hex = Name[1] == L'x';
      const std::wstring_view Digits = Name.substr(Hex ? 2 : 1);
      char32_t Code = 0;
      if (Digits.empty()) Fail(L"holds an empty character reference");
      for (wchar_t D : Digits) {
        const int Value = D >= L'0' && D <= L'9'          ? D - L'0'
                          : Hex && D >= L'a' && D <= L'f' ? D - L'a' + 10
                          : Hex && D >= L'A' && D <= L'F' ? D - L'A' + 10
                                                          : -1;
        if (Value < 0) Fail(L"holds a malformed character reference");
        Code = Code * (Hex ? 16 : 10) + Value;
        if (Code > 0x10FFFF) break;
      }
      if (!IsXMLChar(Code)) Fail(L"refers to a character that XML does not allow");
      if (Code < 0x10000) {
        Out += static_cast<wchar_t>(Code);
      } else {
        Out += static_cast<wchar_t>(0xD800 + ((Code - 0x10000) >> 10));
        Out += static_cast<wchar_t>(0xDC00 + ((Code - 0x10000) & 0x3FF));
      }
    } else {
      Fail(L"refers to the undefined entity \"" + std::wstring(Name) + L"\"");
    }
    FPos = End + 1;
  }

  void ParseDeclaration() {
    const std::size_t End = FText.find(L"?>", FPos);
    if (End == std::wstring::npos) Fail(L"holds an unterminated XML declaration");
    if (FText.substr(FPos, End - FPos).find(L"version") == std::wstring::npos)
      Fail(L"holds an XML declaration without a version");
    FPos = End + 2;
  }

  void ParseComment() {
    FPos += 4;
    const std::size_t End = FText.find(L"--", FPos);
    if (End == std::wstring::npos) Fail(L"holds an unterminated comment");
    if (End + 2 >= FText.size() || FText[End + 2] != L'>') Fail(L"holds \"--\" inside a comment");
    FOpen.back().Node->AppendChild(
        TXMLNode::CreateCharacterData(TXMLNodeKind::nkComment, FText.substr(FPos, End - FPos)));
    FPos = End + 3;
  }

  void ParseProcessingInstruction() {
    FPos += 2;
    std::wstring Target(ParseName());
    if (Lowered(Target) == L"xml") Fail(L"holds an XML declaration that is not at its start");
    std::wstring Data;
    if (!Starts(L"?>")) {
      if (FPos >= FText.size() || !IsSpace(FText[FPos])) Fail(L"holds a malformed processing instruction");
      SkipSpaces();
      const std::size_t End = FText.find(L"?>", FPos);
      if (End == std::wstring::npos) Fail(L"holds an unterminated processing instruction");
      Data = FText.substr(FPos, End - FPos);
      FPos = End;
    }
    FPos += 2;
    FOpen.back().Node->AppendChild(TXMLNode::CreateProcessingInstruction(std::move(Target), std::move(Data)));
  }

  void ParseCData() {
    FPos += 9;
    const std::size_t End = FText.find(L"]]>", FPos);
    if (End == std::wstring::npos) Fail(L"holds an unterminated CDATA section");
    FOpen.back().Node->AppendChild(
        TXMLNode::CreateCharacterData(TXMLNodeKind::nkCData, FText.substr(FPos, End - FPos)));
    FPos = End + 3;
  }

  std::wstring ParseAttributeValue() {
    if (FPos >= FText.size() || (FText[FPos] != L'"' && FText[FPos] != L'\'')) Fail(L"expects a quoted value");
    const wchar_t Quote = FText[FPos++];
    std::wstring Value;
    while (FPos < FText.size() && FText[FPos] != Quote) {
      const wchar_t C = FText[FPos];
      if (C == L'<') Fail(L"holds \"<\" in an attribute value");
      if (C == L'&') {
        ParseReference(Value);
        continue;
      }
      if (IsSpace(C)) {
        Value += L' ';
        ++FPos;
        continue;
      }
      // The plain run up to the next character that needs a look, in one piece.
      std::size_t End = FPos + 1;
      while (End < FText.size() && FText[End] != Quote && FText[End] != L'<' && FText[End] != L'&' &&
             !IsSpace(FText[End]))
        ++End;
      Value.append(FText, FPos, End - FPos);
      FPos = End;
    }
    if (FPos >= FText.size()) Fail(L"ends inside an attribute value");
    ++FPos;
    return Value;
  }

  // A start tag; true when the element stays open for its content (no recursion
  // for nesting).
  bool OpenStartTag() {
    if (static_cast<int>(FOpen.size()) > MaxElementDepth)
      Fail(L"nests elements deeper than " + std::to_wstring(MaxElementDepth) + L" levels");
    ++FPos;
    auto Element = TXMLNode::CreateElement(std::wstring(ParseName()));
    ParseAttributes(*Element);
    TXMLNode* const Opened = Element.get();
    FOpen.back().Node->AppendChild(std::move(Element));
    FOpen.back().HasElements = true;
    if (Starts(L"/>")) {
      FPos += 2;
      return false;
    }
    ++FPos;
    FOpen.push_back({Opened, false});
    return true;
  }

  void ParseDocumentElement() {
    if (OpenStartTag()) ParseContent();
  }

  // Everything up to the end tag of the innermost open element, nested elements
  // included.
  void ParseContent() {
    const std::size_t Floor = FOpen.size() - 1;  // the open elements outside this one
    std::wstring Text;
    // Whitespace-only text after an element child is dropped at once; earlier
    // such text goes when the element closes, once it is known to hold
    // elements.
    auto FlushText = [&] {
      if (!Text.empty() && !(FOpen.back().HasElements && IsWhitespaceOnly(Text)))
        FOpen.back().Node->AppendChild(TXMLNode::CreateCharacterData(TXMLNodeKind::nkText, Text));
      Text.clear();
    };
    while (FOpen.size() > Floor) {
      if (FPos >= FText.size()) Fail(L"ends inside the element \"" + FOpen.back().Node->NodeName() + L"\"");
      const wchar_t C = FText[FPos];
      if (C == L'&') {
        ParseReference(Text);
      } else if (C != L'<') {
        const std::size_t End = std::min(FText.find_first_of(L"<&", FPos), FText.size());
        const std::wstring_view Run(FText.data() + FPos, End - FPos);
        if (Run.find(L"]]>") != std::wstring_view::npos) Fail(L"holds \"]]>\" in text");
        Text += Run;
        FPos = End;
      } else if (Starts(L"</")) {
        FlushText();
        FPos += 2;
        const TOpenElement Open = FOpen.back();
        if (ParseName() != Open.Node->NodeName())
          Fail(L"closes the element \"" + Open.Node->NodeName() + L"\" with another name");
        SkipSpaces();
        Expect(L">", L"to close an end tag");
        if (!IsWholeValue(*Open.Node)) Open.Node->RemoveWhitespaceText();
        FOpen.pop_back();
      } else {
        FlushText();
        if (Starts(L"<!--"))
          ParseComment();
        else if (Starts(L"<![CDATA["))
          ParseCData();
        else if (Starts(L"<?"))
          ParseProcessingInstruction();
        else if (Starts(L"<!"))
          Fail(L"holds a declaration inside an element");
        else
          OpenStartTag();
      }
    }
  }

  // Few attributes are compared one by one; many go into a hash set, so that a
  // start tag with a hundred thousand attributes takes as many steps and not
  // billions.
  bool IsRepeatedAttribute(std::wstring_view Name) {
    if (FTagNames.size() < AttributeScanLimit) {
      const bool Repeated = std::find(FTagNames.begin(), FTagNames.end(), Name) != FTagNames.end();
      FTagNames.push_back(Name);
      return Repeated;
    }
    if (FTagNameSet.empty()) FTagNameSet.insert(FTagNames.begin(), FTagNames.end());
    FTagNames.push_back(Name);
    return !FTagNameSet.insert(Name).second;
  }

  void ParseAttributes(TXMLNode& Element) {
    FTagNames.clear();
    if (!FTagNameSet.empty()) FTagNameSet = {};
    for (;;) {
      const std::size_t BeforeSpace = FPos;
      SkipSpaces();
      if (Starts(L"/>") || Starts(L">")) return;
      if (FPos >= FText.size()) Fail(L"ends inside a start tag");
      if (FPos == BeforeSpace) Fail(L"expects a space between attributes");
      const std::wstring_view Name = ParseName();
      if (IsRepeatedAttribute(Name)) Fail(L"repeats the attribute \"" + std::wstring(Name) + L"\"");
      SkipSpaces();
      Expect(L"=", L"after an attribute name");
      SkipSpaces();
      std::wstring Value = ParseAttributeValue();
      Element.AppendAttribute({std::wstring(Name), std::move(Value)});
    }
  }

  const std::wstring& FSource;
  TXMLNode::TNodeRef FDocument;
  std::wstring FText;
  std::size_t FPos = 0;
  struct TOpenElement {
    TXMLNode* Node;
    bool HasElements;  // an element child was appended
  };
  std::vector<TOpenElement> FOpen;
  // The attribute names of the start tag being read, as views into FText, and
  // the same names hashed once there are many.
  std::vector<std::wstring_view> FTagNames;
  std::unordered_set<std::wstring_view> FTagNameSet;
};

}  // namespace

TXMLNode::TNodeRef ParseXMLDocument(const std::string& Bytes, const std::wstring& Source) {
  return TXMLParser(Bytes, Source).Run();
}

}  // namespace XMLIniFiles
