#include "settings/XMLReader.h"

#include "common/DecimalText.h"
#include "settings/SettingsErrors.h"
#include "settings/TextCodec.h"

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace XMLIniFiles {

namespace {

bool IsSpace(wchar_t C) { return C == L' ' || C == L'\t' || C == L'\n' || C == L'\r'; }
bool IsSpace(char C) { return C == ' ' || C == '\t' || C == '\n' || C == '\r'; }

// The ASCII part of the XML name characters, with the colon of qualified names.
bool IsAsciiNameChar(char C, bool First) {
  if ((C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || C == '_' || C == ':') return true;
  return !First && ((C >= '0' && C <= '9') || C == '-' || C == '.');
}

bool IsWhitespaceOnly(std::wstring_view Text) {
  return std::all_of(Text.begin(), Text.end(), [](wchar_t C) { return IsSpace(C); });
}

// Text of the checked file, which is valid UTF-8.
std::wstring Widened(std::string_view Utf8) {
  std::wstring Wide;
  AppendUtf16(Utf8, Wide);
  return Wide;
}

bool SameText(std::string_view Utf8, std::wstring_view Wide) {
  std::size_t I = 0;
  for (; I < Utf8.size() && static_cast<std::uint8_t>(Utf8[I]) < 0x80; ++I)
    if (I >= Wide.size() || Wide[I] != static_cast<wchar_t>(Utf8[I])) return false;
  return I == Utf8.size() ? I == Wide.size() : Widened(Utf8) == Wide;
}

// UTF-16 code units in a piece of valid UTF-8: a message counts columns as the text did.
std::size_t Utf16Length(std::string_view Utf8) {
  std::size_t Units = 0;
  for (const char C : Utf8) {
    const auto Byte = static_cast<std::uint8_t>(C);
    if ((Byte & 0xC0) != 0x80) Units += Byte >= 0xF0 ? 2 : 1;
  }
  return Units;
}

// Whitespace-only text is kept only as the whole content of a value (an element
// with a "Type" attribute and that text alone), so a string value " " survives
// a reload. Anywhere else it is indentation, and keeping it would make a
// section emptied by deletions grow at every save.
bool IsWholeValue(const TXMLNode& Element) {
  return Element.ChildCount() == 1 && Element.HasAttribute(ValueTypeAttribute);
}

std::wstring Lowered(std::wstring Text) {
  for (auto& C : Text) C = static_cast<wchar_t>(std::towlower(C));
  return Text;
}

bool IsEncodingName(std::string_view Value) {
  auto IsLetter = [](char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); };
  return !Value.empty() && IsLetter(Value[0]) && std::all_of(Value.begin() + 1, Value.end(), [&](char C) {
    return IsLetter(C) || (C >= '0' && C <= '9') || C == '.' || C == '_' || C == '-';
  });
}

// "<?xml" and a space: anything else that starts with "<?xml" is a processing instruction.
bool StartsWithDeclaration(const std::string& Text) {
  return Text.size() > 5 && Text.compare(0, 5, "<?xml") == 0 && IsSpace(Text[5]);
}

// The encoding named in a declaration at the start of 8-bit text, lower-cased;
// empty when none, or not a name, which the check of the declaration once decoded reports.
// Only picks the decoding.
std::wstring DeclaredEncoding(const std::string& Bytes) {
  if (!StartsWithDeclaration(Bytes)) return L"";
  const auto End = Bytes.find("?>");
  const std::string Declaration = Bytes.substr(0, End);
  const auto Key = Declaration.find("encoding");
  if (Key == std::string::npos) return L"";
  const auto Open = Declaration.find_first_of("\"'", Key);
  if (Open == std::string::npos) return L"";
  const auto Close = Declaration.find(Declaration[Open], Open + 1);
  if (Close == std::string::npos) return L"";
  const std::string Name = Declaration.substr(Open + 1, Close - Open - 1);
  if (!IsEncodingName(Name)) return L"";
  return Lowered(std::wstring(Name.begin(), Name.end()));
}

constexpr std::size_t AttributeScanLimit = 16;
// A set of names with more buckets than this is dropped rather than cleared.
constexpr std::size_t KeptTagNameBuckets = 256;

// What a declared encoding must agree with.
enum class TByteOrderMark { bomNone, bomUtf8, bomUtf16 };

bool IsVersionNumber(std::string_view Value) {
  return Value.size() > 2 && Value.substr(0, 2) == "1." &&
         std::all_of(Value.begin() + 2, Value.end(), [](char C) { return C >= '0' && C <= '9'; });
}

bool IsStandaloneValue(std::string_view Value) { return Value == "yes" || Value == "no"; }

}  // namespace

// Works on the file's own bytes when they are UTF-8, checked and with their line ends
// normalised in place: a large file costs no second, wider copy of itself.
class TXMLParser {
 public:
  TXMLParser(std::string Bytes, const std::wstring& Source) : FSource(Source), FDocument(TXMLNode::CreateDocument()) {
    Decode(std::move(Bytes));
    FOpen.push_back({FDocument.get(), false});
  }

  TXMLNode::TNodeRef Run() {
    if (StartsWithDeclaration(FText)) ParseDeclaration();
    while (FPos < FText.size()) {
      if (IsSpace(FText[FPos])) {
        ++FPos;
      } else if (Starts("<!--")) {
        ParseComment();
      } else if (Starts("<?")) {
        ParseProcessingInstruction();
      } else if (Starts("<!DOCTYPE")) {
        Fail(L"holds a document type declaration, which is not allowed");
      } else if (Starts("<") && !FDocument->DocumentElement()) {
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
  // Takes a view, so that the many callers with a fixed text build no string of their own.
  [[noreturn]] void Fail(std::wstring_view What) const {
    const std::size_t At = std::min(FPos, FText.size());
    const auto Line = std::count(FText.begin(), FText.begin() + At, '\n') + 1;
    const auto LineEnd = At == 0 ? std::string::npos : FText.rfind('\n', At - 1);
    const std::size_t LineStart = LineEnd == std::string::npos ? 0 : LineEnd + 1;
    const std::size_t Column = Utf16Length(std::string_view(FText).substr(LineStart, At - LineStart)) + 1;
    std::wstring Message = L"The settings file \"" + FSource + L"\" ";
    Message += What;
    Message += L" (line " + DecimalText(Line) + L", column " + DecimalText(Column) + L")";
    throw TMalformedDocumentError(Message);
  }

  // What, then a name of the file's in quotes, then After.
  [[noreturn]] void FailNamed(const wchar_t* What, std::wstring_view Name, const wchar_t* After = L"") const {
    Fail(QuotedMessage(What, Name, After));
  }

  [[noreturn]] void FailNamed(const wchar_t* What, std::string_view Utf8Name, const wchar_t* After = L"") const {
    FailNamed(What, std::wstring_view(Widened(Utf8Name)), After);
  }

  [[noreturn]] void FailBytes(std::wstring_view What) const {
    std::wstring Message = L"The settings file \"" + FSource + L"\" ";
    Message += What;
    throw TMalformedDocumentError(Message);
  }

  // The whole file as UTF-8 with line ends normalised to LF; every character checked.
  void Decode(std::string Bytes) {
    const bool LittleEndian = Bytes.size() >= 2 && Bytes[0] == '\xFF' && Bytes[1] == '\xFE';
    const bool BigEndian = Bytes.size() >= 2 && Bytes[0] == '\xFE' && Bytes[1] == '\xFF';
    bool LoneSurrogate = false;
    if (LittleEndian || BigEndian) {
      FByteOrderMark = TByteOrderMark::bomUtf16;
      if (Bytes.size() % 2) FailBytes(L"ends in the middle of a UTF-16 character");
      std::wstring Wide(Bytes.size() / 2 - 1, L'\0');
      for (std::size_t I = 2; I < Bytes.size(); I += 2) {
        const auto First = static_cast<std::uint8_t>(Bytes[I]), Second = static_cast<std::uint8_t>(Bytes[I + 1]);
        Wide[I / 2 - 1] = static_cast<wchar_t>(LittleEndian ? First | (Second << 8) : (First << 8) | Second);
      }
      // Stops at a lone surrogate, which is reported where it stands once the text before it
      // has been checked.
      LoneSurrogate = !AppendUtf8(Wide, FText);
    } else {
      const bool Marked = Bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
      if (Marked) FByteOrderMark = TByteOrderMark::bomUtf8;
      const std::wstring Encoding = Marked ? L"" : DeclaredEncoding(Bytes);
      if (Encoding == L"us-ascii") RefuseBytesBeyondAscii(Bytes);
      if (Encoding == L"iso-8859-1" || Encoding == L"latin1") {
        for (const char C : Bytes) {
          const auto Byte = static_cast<std::uint8_t>(C);
          if (Byte < 0x80) {
            FText += C;
          } else {
            FText += static_cast<char>(0xC0 | (Byte >> 6));
            FText += static_cast<char>(0x80 | (Byte & 0x3F));
          }
        }
      } else if (Encoding.empty() || Encoding == L"utf-8" || Encoding == L"us-ascii") {
        const std::size_t Skip = Marked ? 3 : 0;
        if (const auto Bad = FindMalformedUtf8(std::string_view(Bytes).substr(Skip)))
          FailBytes(L"is not valid UTF-8 (byte " + DecimalText(*Bad + Skip) + L")");
        Bytes.erase(0, Skip);
        FText = std::move(Bytes);
      } else {
        // The file may be whole in a code page of its own: it cannot be read here, but it is
        // not damaged, so it must not be taken for a file that a fresh one may replace.
        throw TDocumentError(L"The settings file \"" + FSource + L"\" uses the encoding \"" + Encoding +
                             L"\", which is not supported");
      }
    }
    NormaliseInPlace();
    if (LoneSurrogate) {
      FPos = FText.size();
      Fail(L"holds a character that XML does not allow");
    }
  }

  // Checks every character and turns CR LF and lone CR into LF, shifting the text down in
  // place; on failure the text ends where the bad character was, for the position in the
  // message.
  void NormaliseInPlace() {
    const std::size_t Size = FText.size();
    std::size_t Out = 0;
    std::size_t Length = 1;
    for (std::size_t I = 0; I < Size; I += Length) {
      const auto C = static_cast<std::uint8_t>(FText[I]);
      Length = 1;
      if (C >= 0x20 && C < 0x80) {
        FText[Out++] = static_cast<char>(C);
      } else if (C >= 0x80) {
        if (!IsXMLChar(Utf8CodePointAt(FText, I, Length))) FailAt(Out);
        for (std::size_t K = 0; K < Length; ++K) FText[Out++] = FText[I + K];
      } else if (C == '\r') {
        FText[Out++] = '\n';
        if (I + 1 < Size && FText[I + 1] == '\n') Length = 2;
      } else if (C == '\t' || C == '\n') {
        FText[Out++] = static_cast<char>(C);
      } else {
        FailAt(Out);
      }
    }
    FText.resize(Out);
  }

  // The text up to the first byte that US-ASCII lacks, for the position in the message.
  void RefuseBytesBeyondAscii(const std::string& Bytes) {
    const auto Beyond =
        std::find_if(Bytes.begin(), Bytes.end(), [](char C) { return static_cast<std::uint8_t>(C) >= 0x80; });
    if (Beyond == Bytes.end()) return;
    FText.assign(Bytes.begin(), Beyond);
    NormaliseInPlace();
    FPos = FText.size();
    Fail(L"declares US-ASCII but holds a byte beyond it");
  }

  [[noreturn]] void FailAt(std::size_t End) {
    FText.resize(End);
    FPos = End;
    Fail(L"holds a character that XML does not allow");
  }

  // Fixed texts only: their length is known here, and most calls end at the first character.
  template <std::size_t Size>
  bool Starts(const char (&What)[Size]) const {
    if (FText.size() - std::min(FPos, FText.size()) < Size - 1) return false;
    for (std::size_t I = 0; I + 1 < Size; ++I)
      if (FText[FPos + I] != What[I]) return false;
    return true;
  }

  template <std::size_t Size>
  void Expect(const char (&What)[Size], const wchar_t* Context) {
    if (!Starts(What)) FailNamed(L"expects ", std::string_view(What, Size - 1), (L" " + std::wstring(Context)).c_str());
    FPos += Size - 1;
  }

  // Whether there were any.
  bool SkipSpaces() {
    const std::size_t Start = FPos;
    while (FPos < FText.size() && IsSpace(FText[FPos])) ++FPos;
    return FPos != Start;
  }

  std::string_view Piece(std::size_t Start, std::size_t End) const {
    return std::string_view(FText).substr(Start, End - Start);
  }

  // A view of the name in the text.
  std::string_view ParseName() {
    const std::size_t Start = FPos;
    std::size_t Width = 0;
    auto IsNameChar = [&](bool First) {
      if (FPos >= FText.size()) return false;
      const char Ascii = FText[FPos];
      if (static_cast<std::uint8_t>(Ascii) < 0x80) {
        // The names of a settings file are ASCII: their characters need no code point.
        Width = 1;
        return IsAsciiNameChar(Ascii, First);
      }
      const char32_t C = Utf8CodePointAt(FText, FPos, Width);
      return First ? IsXMLNameStartChar(C) : IsXMLNameChar(C);
    };
    if (!IsNameChar(true)) Fail(L"expects a name");
    do FPos += Width;
    while (IsNameChar(false));
    return Piece(Start, FPos);
  }

  // The text of "&...;" at FPos. Each character is looked at once, so a reference of any
  // length (a character reference may have any number of leading zeros) costs its length.
  void ParseReference(std::wstring& Out) {
    ++FPos;
    if (Starts("#")) {
      ParseCharacterReference(Out);
      return;
    }
    const std::string_view Name = ParseName();
    if (!Starts(";")) Fail(L"holds an unterminated reference");
    ++FPos;
    if (Name == "lt")
      Out += L'<';
    else if (Name == "gt")
      Out += L'>';
    else if (Name == "amp")
      Out += L'&';
    else if (Name == "apos")
      Out += L'\'';
    else if (Name == "quot")
      Out += L'"';
    else
      FailNamed(L"refers to the undefined entity ", Name);
  }

  void ParseCharacterReference(std::wstring& Out) {
    ++FPos;
    const bool Hex = Starts("x");
    if (Hex) ++FPos;
    const std::size_t Start = FPos;
    char32_t Code = 0;
    for (; FPos < FText.size() && FText[FPos] != ';'; ++FPos) {
      const char D = FText[FPos];
      const int Value = D >= '0' && D <= '9'          ? D - '0'
                        : Hex && D >= 'a' && D <= 'f' ? D - 'a' + 10
                        : Hex && D >= 'A' && D <= 'F' ? D - 'A' + 10
                                                      : -1;
      if (Value < 0) Fail(L"holds a malformed character reference");
      // Beyond the last code point the number only needs to stay there.
      if (Code <= 0x10FFFF) Code = Code * (Hex ? 16 : 10) + static_cast<char32_t>(Value);
    }
    if (FPos >= FText.size()) Fail(L"holds an unterminated reference");
    if (FPos == Start) Fail(L"holds an empty character reference");
    if (!IsXMLChar(Code)) Fail(L"refers to a character that XML does not allow");
    ++FPos;
    if (Code < 0x10000) {
      Out += static_cast<wchar_t>(Code);
    } else {
      Out += static_cast<wchar_t>(0xD800 + ((Code - 0x10000) >> 10));
      Out += static_cast<wchar_t>(0xDC00 + ((Code - 0x10000) & 0x3FF));
    }
  }

  // '<?xml' VersionInfo EncodingDecl? SDDecl? S? '?>', each item after a space and in that order.
  void ParseDeclaration() {
    FPos += 5;
    SkipSpaces();
    if (!Starts("version")) Fail(L"holds an XML declaration that does not start with its version");
    FPos += 7;
    ParseDeclarationValue(IsVersionNumber, L"a version other than 1.x");
    bool Spaced = SkipSpaces();
    if (Spaced && Starts("encoding")) {
      FPos += 8;
      const std::size_t NameAt = ParseDeclarationValue(IsEncodingName, L"a malformed encoding name");
      CheckDeclaredEncoding(NameAt);
      Spaced = SkipSpaces();
    }
    if (Spaced && Starts("standalone")) {
      FPos += 10;
      ParseDeclarationValue(IsStandaloneValue, L"a standalone value other than \"yes\" or \"no\"");
      SkipSpaces();
    }
    Expect("?>", L"to close the XML declaration");
  }

  // Eq and a quoted value that Valid accepts, after the item's name; where the value starts.
  std::size_t ParseDeclarationValue(bool (*Valid)(std::string_view), const wchar_t* Refused) {
    SkipSpaces();
    Expect("=", L"in the XML declaration");
    SkipSpaces();
    if (!Starts("\"") && !Starts("'")) Fail(L"expects a quoted value in the XML declaration");
    const char Quote = FText[FPos++];
    const std::size_t Start = FPos;
    const std::size_t End = std::min(FText.find_first_of("\"'<>?", FPos), FText.size());
    if (End == FText.size() || FText[End] != Quote) {
      FPos = End;
      Fail(L"holds an unterminated value in the XML declaration");
    }
    if (!Valid(Piece(Start, End))) Fail(std::wstring(L"holds an XML declaration with ") + Refused);
    FPos = End + 1;
    return Start;
  }

  // A byte-order mark says which encoding the file is in; a declaration must not name another.
  void CheckDeclaredEncoding(std::size_t NameAt) {
    const std::size_t NameEnd = FPos - 1;
    const std::wstring Declared = Lowered(Widened(Piece(NameAt, NameEnd)));
    const bool Agrees = FByteOrderMark == TByteOrderMark::bomUtf8    ? Declared == L"utf-8"
                        : FByteOrderMark == TByteOrderMark::bomUtf16 ? Declared == L"utf-16"
                                                                     : true;
    if (Agrees) return;
    FPos = NameAt;
    FailNamed(L"declares the encoding ", Piece(NameAt, NameEnd), L" after a byte-order mark of another");
  }

  void ParseComment() {
    FPos += 4;
    const std::size_t End = FText.find("--", FPos);
    if (End == std::string::npos) Fail(L"holds an unterminated comment");
    if (End + 2 >= FText.size() || FText[End + 2] != '>') Fail(L"holds \"--\" inside a comment");
    FOpen.back().Node->Adopt(TXMLNode::MakeCharacterData(TXMLNodeKind::nkComment, Widened(Piece(FPos, End))));
    FPos = End + 3;
  }

  void ParseProcessingInstruction() {
    const std::size_t Start = FPos;
    FPos += 2;
    std::wstring Target = Widened(ParseName());
    if (Lowered(Target) == L"xml") {
      FPos = Start;
      Fail(Start == 0 ? L"holds a malformed XML declaration" : L"holds an XML declaration that is not at its start");
    }
    std::wstring Data;
    if (!Starts("?>")) {
      if (FPos >= FText.size() || !IsSpace(FText[FPos])) Fail(L"holds a malformed processing instruction");
      SkipSpaces();
      const std::size_t End = FText.find("?>", FPos);
      if (End == std::string::npos) Fail(L"holds an unterminated processing instruction");
      Data = Widened(Piece(FPos, End));
      FPos = End;
    }
    FPos += 2;
    FOpen.back().Node->Adopt(
        TXMLNode::MakeNode(TXMLNodeKind::nkProcessingInstruction, std::move(Target), std::move(Data)));
  }

  void ParseCData() {
    FPos += 9;
    const std::size_t End = FText.find("]]>", FPos);
    if (End == std::string::npos) Fail(L"holds an unterminated CDATA section");
    FOpen.back().Node->Adopt(TXMLNode::MakeCharacterData(TXMLNodeKind::nkCData, Widened(Piece(FPos, End))));
    FPos = End + 3;
  }

  std::wstring ParseAttributeValue() {
    if (FPos >= FText.size() || (FText[FPos] != '"' && FText[FPos] != '\'')) Fail(L"expects a quoted value");
    const char Quote = FText[FPos++];
    std::wstring Value;
    while (FPos < FText.size() && FText[FPos] != Quote) {
      const char C = FText[FPos];
      if (C == '<') Fail(L"holds \"<\" in an attribute value");
      if (C == '&') {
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
      while (End < FText.size() && FText[End] != Quote && FText[End] != '<' && FText[End] != '&' &&
             !IsSpace(FText[End]))
        ++End;
      AppendUtf16(Piece(FPos, End), Value);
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
      Fail(L"nests elements deeper than " + DecimalText(MaxElementDepth) + L" levels");
    ++FPos;
    auto Element = TXMLNode::MakeElement(Widened(ParseName()));
    ParseAttributes(*Element);
    TXMLNode* const Opened = Element.get();
    FOpen.back().Node->Adopt(std::move(Element));
    FOpen.back().HasElements = true;
    if (Starts("/>")) {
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
        FOpen.back().Node->Adopt(TXMLNode::MakeCharacterData(TXMLNodeKind::nkText, Text));
      Text.clear();
    };
    while (FOpen.size() > Floor) {
      if (FPos >= FText.size())
        FailNamed(L"ends inside the element ", std::wstring_view(FOpen.back().Node->NodeName()));
      const char C = FText[FPos];
      if (C == '&') {
        ParseReference(Text);
      } else if (C != '<') {
        const std::size_t End = std::min(FText.find_first_of("<&", FPos), FText.size());
        const std::string_view Run = Piece(FPos, End);
        if (Run.find("]]>") != std::string_view::npos) Fail(L"holds \"]]>\" in text");
        AppendUtf16(Run, Text);
        FPos = End;
      } else if (Starts("</")) {
        FlushText();
        FPos += 2;
        const TOpenElement Open = FOpen.back();
        if (!SameText(ParseName(), Open.Node->NodeName()))
          FailNamed(L"closes the element ", std::wstring_view(Open.Node->NodeName()), L" with another name");
        SkipSpaces();
        Expect(">", L"to close an end tag");
        if (!IsWholeValue(*Open.Node)) Open.Node->RemoveWhitespaceText();
        FOpen.pop_back();
      } else {
        FlushText();
        if (Starts("<!--"))
          ParseComment();
        else if (Starts("<![CDATA["))
          ParseCData();
        else if (Starts("<?"))
          ParseProcessingInstruction();
        else if (Starts("<!"))
          Fail(L"holds a declaration inside an element");
        else
          OpenStartTag();
      }
    }
  }

  // Few attributes are compared one by one; many go into a hash set, so that a
  // start tag with a hundred thousand attributes takes as many steps and not
  // billions.
  bool IsRepeatedAttribute(std::string_view Name) {
    if (FTagNames.size() < AttributeScanLimit) {
      const bool Repeated = std::find(FTagNames.begin(), FTagNames.end(), Name) != FTagNames.end();
      FTagNames.push_back(Name);
      return Repeated;
    }
    if (FTagNameSet.empty()) FTagNameSet.insert(FTagNames.begin(), FTagNames.end());
    FTagNames.push_back(Name);
    return !FTagNameSet.insert(Name).second;
  }

  // Clearing a set walks all its buckets, and a set that one very wide tag has grown would
  // make every later tag with many attributes pay for them again: such a set is dropped.
  void ForgetTagNames() {
    FTagNames.clear();
    if (FTagNameSet.empty()) return;
    if (FTagNameSet.bucket_count() > KeptTagNameBuckets)
      FTagNameSet = TNameSet();
    else
      FTagNameSet.clear();
  }

  void ParseAttributes(TXMLNode& Element) {
    ForgetTagNames();
    for (;;) {
      const std::size_t BeforeSpace = FPos;
      SkipSpaces();
      if (Starts("/>") || Starts(">")) return;
      if (FPos >= FText.size()) Fail(L"ends inside a start tag");
      if (FPos == BeforeSpace) Fail(L"expects a space between attributes");
      const std::string_view Name = ParseName();
      if (IsRepeatedAttribute(Name)) FailNamed(L"repeats the attribute ", Name);
      SkipSpaces();
      Expect("=", L"after an attribute name");
      SkipSpaces();
      std::wstring Value = ParseAttributeValue();
      Element.AdoptAttribute({Widened(Name), std::move(Value)});
    }
  }

  const std::wstring& FSource;
  TXMLNode::TNodeRef FDocument;
  std::string FText;
  std::size_t FPos = 0;
  TByteOrderMark FByteOrderMark = TByteOrderMark::bomNone;
  struct TOpenElement {
    TXMLNode* Node;
    bool HasElements;  // an element child was appended
  };
  std::vector<TOpenElement> FOpen;
  // The attribute names of the start tag being read, as views into FText, and
  // the same names hashed once there are many.
  std::vector<std::string_view> FTagNames;
  using TNameSet = std::unordered_set<std::string_view>;
  TNameSet FTagNameSet;
};

TXMLNode::TNodeRef ParseXMLDocument(std::string Bytes, const std::wstring& Source) {
  return TXMLParser(std::move(Bytes), Source).Run();
}

}  // namespace XMLIniFiles
