// A text of the program's string tables, read in the user's language each time it is used.
#pragma once

#include <windows.h>

#include <string>

namespace Ui {

class TResourceText {
 public:
  constexpr explicit TResourceText(UINT Id) noexcept : FId(Id) {}

  constexpr UINT Id() const noexcept { return FId; }
  // The text of the table the system's resource loader picks from the user's preferred UI
  // languages, English where none of them has one; "" where the program has no such text.
  const wchar_t* Text() const noexcept;
  // Where a routine takes a C string or a std::wstring, the text is read as it is passed.
  operator const wchar_t*() const noexcept { return Text(); }
  operator std::wstring() const { return Text(); }

 private:
  UINT FId;
};

}  // namespace Ui
