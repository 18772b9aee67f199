/*
 * Splits path and value texts into pieces that may be double-quoted, and tests for trailing
 * slashes.
 */
#include "settings/LocationPaths.h"

namespace XMLIniFiles {

bool EndsWithSlash(const std::wstring& S, std::size_t Index) {
  return Index >= 1 && Index <= S.size() && S[Index - 1] == L'/';
}

std::wstring IncludeTrailingSlash(const std::wstring& S) { return EndsWithSlash(S, S.size()) ? S : S + L"/"; }

// Each pass adds one piece and then steps over one separator. So a,"b,c"d, gives a, b,c, d and a
// last empty piece, and an empty text gives one empty piece.
std::vector<std::wstring> SplitPieces(const std::wstring& Text, wchar_t Separator) {
  std::vector<std::wstring> Pieces;
  std::size_t I = 0;
  const std::size_t Length = Text.size();
  auto TakeUnquoted = [&] {
    const std::size_t End = Text.find(Separator, I);
    const std::size_t Stop = End == std::wstring::npos ? Length : End;
    Pieces.push_back(Text.substr(I, Stop - I));
    I = Stop;
  };
  for (;;) {
    if (I < Length && Text[I] == L'"') {
      std::wstring Piece;
      for (++I; I < Length; ++I) {
        if (Text[I] != L'"') {
          Piece += Text[I];
        } else if (I + 1 < Length && Text[I + 1] == L'"') {
          Piece += L'"';
          ++I;
        } else {
          ++I;
          break;
        }
      }
      Pieces.push_back(std::move(Piece));
      // A separator right after the closing quote adds no extra piece.
      if (I < Length && Text[I] != Separator) TakeUnquoted();
    } else {
      TakeUnquoted();
    }
    if (I >= Length) break;
    ++I;  // the separator
  }
  return Pieces;
}

}  // namespace XMLIniFiles
