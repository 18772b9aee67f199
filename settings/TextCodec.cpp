/*
 * Converts between UTF-16 and UTF-8 by hand, and tests code points and names against the character
 * classes of XML 1.0. NextCodePoint is the file's UTF-16 decoder and Utf8CodePointAt its UTF-8
 * decoder; the appending, lenient, searching and name-checking routines all walk text through one
 * or the other. Both mark a bad unit with 0xFFFFFFFF. Callers then stop and report failure,
 * substitute U+FFFD, or return the byte offset, each as its purpose needs.
 */
#include "settings/TextCodec.h"

#include <cstdint>

namespace XMLIniFiles {

namespace {

bool IsHighSurrogate(char32_t C) { return C >= 0xD800 && C <= 0xDBFF; }
bool IsLowSurrogate(char32_t C) { return C >= 0xDC00 && C <= 0xDFFF; }

// The code point at Text[I], advancing I; U+FFFFFFFF for a lone surrogate.
char32_t NextCodePoint(std::wstring_view Text, std::size_t& I) {
  // The cast through char16_t keeps the value within one 16-bit unit whatever the signedness of
  // wchar_t.
  const char32_t C = static_cast<char16_t>(Text[I++]);
  if (IsHighSurrogate(C)) {
    if (I < Text.size() && IsLowSurrogate(static_cast<char16_t>(Text[I]))) {
      const char32_t Low = static_cast<char16_t>(Text[I++]);
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      return 0x10000 + ((C - 0xD800) << 10) + (Low - 0xDC00);
    }
    // A high surrogate that is not followed by a low one is lone, and the unit after it is left
    // unconsumed.
    return 0xFFFFFFFF;
  }
  return IsLowSurrogate(C) ? 0xFFFFFFFF : C;
}

void PutUtf8(char32_t C, std::string& Out) {
  // U+00E9 is written as 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
  if (C < 0x80) {
    Out += static_cast<char>(C);
  } else if (C < 0x800) {
    Out += static_cast<char>(0xC0 | (C >> 6));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    Out += static_cast<char>(0xE0 | (C >> 12));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (C >> 18));
    Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  }
}

}  // namespace

bool IsXMLNameStartChar(char32_t C) {
  // The colon is absent from these ranges; IsNameWith deals with colons itself.
  return (C >= 'A' && C <= 'Z') || C == '_' || (C >= 'a' && C <= 'z') || (C >= 0xC0 && C <= 0xD6) ||
         (C >= 0xD8 && C <= 0xF6) || (C >= 0xF8 && C <= 0x2FF) || (C >= 0x370 && C <= 0x37D) ||
         (C >= 0x37F && C <= 0x1FFF) || (C >= 0x200C && C <= 0x200D) || (C >= 0x2070 && C <= 0x218F) ||
         (C >= 0x2C00 && C <= 0x2FEF) || (C >= 0x3001 && C <= 0xD7FF) || (C >= 0xF900 && C <= 0xFDCF) ||
         (C >= 0xFDF0 && C <= 0xFFFD) || (C >= 0x10000 && C <= 0xEFFFF);
}

bool IsXMLNameChar(char32_t C) {
  return IsXMLNameStartChar(C) || C == '-' || C == '.' || (C >= '0' && C <= '9') || C == 0xB7 ||
         (C >= 0x300 && C <= 0x36F) || (C >= 0x203F && C <= 0x2040);
}

bool IsXMLChar(char32_t C) {
  // Most C0 controls, the surrogates, U+FFFE and U+FFFF fall outside every range.
  return C == 0x9 || C == 0xA || C == 0xD || (C >= 0x20 && C <= 0xD7FF) || (C >= 0xE000 && C <= 0xFFFD) ||
         (C >= 0x10000 && C <= 0x10FFFF);
}

bool AppendUtf8(std::wstring_view Text, std::string& Out) {
  std::size_t I = 0;
  // ASCII, the usual content of a settings file, straight into room made for it.
  while (I < Text.size() && Text[I] < 0x80) {
    std::size_t End = I;
    while (End < Text.size() && Text[End] < 0x80) ++End;
    const std::size_t At = Out.size();
    Out.resize(At + (End - I));
    char* Put = Out.data() + At;
    for (; I < End; ++I) *Put++ = static_cast<char>(Text[I]);
  }
  while (I < Text.size()) {
    const char32_t C = NextCodePoint(Text, I);
    // Out keeps what was appended before the lone surrogate.
    if (C == 0xFFFFFFFF) return false;
    PutUtf8(C, Out);
  }
  return true;
}

std::string WideToUtf8Lenient(std::wstring_view Text) {
  std::string Out;
  for (std::size_t I = 0; I < Text.size();) {
    const char32_t C = NextCodePoint(Text, I);
    PutUtf8(C == 0xFFFFFFFF ? 0xFFFD : C, Out);
  }
  return Out;
}

char32_t Utf8CodePointAt(std::string_view Bytes, std::size_t At, std::size_t& Length) {
  const auto Lead = static_cast<std::uint8_t>(Bytes[At]);
  Length = 1;
  if (Lead < 0x80) return Lead;
  char32_t C = 0, Min = 0;
  // Leads C0 and C1 could only begin overlong two-byte forms, F5 and above would pass U+10FFFF,
  // and a continuation byte used as a lead also falls to the malformed case.
  if (Lead >= 0xC2 && Lead <= 0xDF) {
    Length = 2, C = Lead & 0x1F, Min = 0x80;
  } else if (Lead >= 0xE0 && Lead <= 0xEF) {
    Length = 3, C = Lead & 0x0F, Min = 0x800;
  } else if (Lead >= 0xF0 && Lead <= 0xF4) {
    Length = 4, C = Lead & 0x07, Min = 0x10000;
  } else {
    return MalformedUtf8;
  }
  // A sequence cut off by the end of Bytes is malformed.
  if (At + Length > Bytes.size()) return MalformedUtf8;
  for (std::size_t K = 1; K < Length; ++K) {
    const auto Next = static_cast<std::uint8_t>(Bytes[At + K]);
    if ((Next & 0xC0) != 0x80) return MalformedUtf8;
    C = (C << 6) | (Next & 0x3F);
  }
  // Min catches the overlong forms that E0 and F0 leads still allow: E0 80 80 decodes to 0, below
  // 0x800.
  if (C < Min || C > 0x10FFFF || IsHighSurrogate(C) || IsLowSurrogate(C)) return MalformedUtf8;
  return C;
}

std::optional<std::size_t> FindMalformedUtf8(std::string_view Bytes) {
  std::size_t Length = 0;
  for (std::size_t I = 0; I < Bytes.size(); I += Length) {
    if (static_cast<std::uint8_t>(Bytes[I]) < 0x80) {
      Length = 1;
    } else if (Utf8CodePointAt(Bytes, I, Length) == MalformedUtf8) {
      return I;
    }
  }
  return std::nullopt;
}

std::optional<std::size_t> AppendUtf16(std::string_view Bytes, std::wstring& Out) {
  // Never more code units than bytes: the text is written into room made at once, then trimmed.
  const std::size_t Start = Out.size();
  // A sequence of n bytes yields at most n units (four bytes give two), so Bytes.size() units
  // always suffice.
  Out.resize(Start + Bytes.size());
  wchar_t* const First = Out.data() + Start;
  wchar_t* Put = First;
  std::size_t Length = 0;
  for (std::size_t I = 0; I < Bytes.size(); I += Length) {
    const auto Lead = static_cast<std::uint8_t>(Bytes[I]);
    if (Lead < 0x80) {
      *Put++ = static_cast<wchar_t>(Lead);
      Length = 1;
      continue;
    }
    const char32_t C = Utf8CodePointAt(Bytes, I, Length);
    if (C == MalformedUtf8) {
      // The units decoded before the malformed sequence stay in Out, and the unused room is
      // trimmed away.
      Out.resize(Start + static_cast<std::size_t>(Put - First));
      return I;
    }
    if (C < 0x10000) {
      *Put++ = static_cast<wchar_t>(C);
    } else {
      *Put++ = static_cast<wchar_t>(0xD800 + ((C - 0x10000) >> 10));
      *Put++ = static_cast<wchar_t>(0xDC00 + ((C - 0x10000) & 0x3FF));
    }
  }
  Out.resize(Start + static_cast<std::size_t>(Put - First));
  return std::nullopt;
}

bool IsXMLText(std::wstring_view Text) {
  for (std::size_t I = 0; I < Text.size();) {
    // A lone surrogate arrives as 0xFFFFFFFF, which IsXMLChar rejects.
    if (!IsXMLChar(NextCodePoint(Text, I))) return false;
  }
  return true;
}

namespace {

bool IsNameWith(std::wstring_view Name, bool Colons) {
  if (Name.empty()) return false;
  for (std::size_t I = 0; I < Name.size();) {
    const bool First = I == 0;
    const char32_t C = NextCodePoint(Name, I);
    // Colons skip the class check, and the character after one is checked only as a name
    // character, so with Colons ":a" passes.
    if (C == ':') {
      if (!Colons) return false;
      continue;
    }
    if (C == 0xFFFFFFFF || (First ? !IsXMLNameStartChar(C) : !IsXMLNameChar(C))) return false;
  }
  return true;
}

}  // namespace

bool IsXMLName(std::wstring_view Name) { return IsNameWith(Name, true); }

bool IsXMLLocalName(std::wstring_view Name) { return IsNameWith(Name, false); }

}  // namespace XMLIniFiles
