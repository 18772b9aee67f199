#include "ui/ResourceText.h"

namespace Ui {

const wchar_t* TResourceText::Text() const noexcept {
  const wchar_t* Found = nullptr;
  // The tables end each text with a null, so the text is used where it lies in the image, which
  // stays mapped as long as the program runs.
  const int Length = LoadStringW(GetModuleHandleW(nullptr), FId, reinterpret_cast<LPWSTR>(&Found), 0);
  return Length > 0 && Found[Length - 1] == L'\0' ? Found : L"";
}

}  // namespace Ui
