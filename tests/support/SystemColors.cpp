/*
 * Saves the current colours of the given indexes, then sets the new ones in a single SetSysColors
 * call; the destructor restores the saved ones only when the change was made.
 */
#include "tests/support/SystemColors.h"

#include <utility>

namespace TestSupport {

TSystemColorsChange::TSystemColorsChange(std::vector<int> Indexes, const std::vector<COLORREF>& Colors)
    : FIndexes(std::move(Indexes)) {
  for (int Index : FIndexes) FSaved.push_back(GetSysColor(Index));
  // Lists of different lengths leave the colours untouched and Changed false.
  FChanged = Colors.size() == FIndexes.size() &&
             SetSysColors(static_cast<int>(FIndexes.size()), FIndexes.data(), Colors.data()) != FALSE;
}

TSystemColorsChange::~TSystemColorsChange() {
  if (FChanged) SetSysColors(static_cast<int>(FIndexes.size()), FIndexes.data(), FSaved.data());
}

}  // namespace TestSupport
