#include "app/BarOptions.h"

#include "app/Texts.h"

#include <algorithm>

namespace {

// The compact look's opacity while another program is active.
constexpr TBarChoice CompactAlphaChoices[] = {{255, MorvaneTexts::AlphaNoneItem},
                                              {192, MorvaneTexts::AlphaLightItem},
                                              {128, MorvaneTexts::AlphaHalfItem},
                                              {64, MorvaneTexts::AlphaStrongItem}};

}  // namespace

const std::array<TBarOptionRow, BarOptionCount> BarOptionRows = {{
    {boMouseWheel, MorvaneTexts::MouseWheelKey, false, MorvaneTexts::MouseWheelItem, false},
    {boHideOverFullScreen, MorvaneTexts::HideOverFullScreenKey, true, MorvaneTexts::HideOverFullScreenItem, true},
    {boShowDesktopNumber, MorvaneTexts::ShowDesktopNumberKey, false, MorvaneTexts::ShowDesktopNumberItem, true},
    {boWrapAround, MorvaneTexts::WrapAroundKey, false, MorvaneTexts::WrapAroundItem, false},
    {boDesktopButtons, MorvaneTexts::DesktopButtonsKey, false, MorvaneTexts::DesktopButtonsItem, true},
    {boCompactAlpha, MorvaneTexts::CompactAlphaKey, 128, MorvaneTexts::CompactAlphaItem, true, CompactAlphaChoices},
}};

bool TBarOptionRow::Holds(int Value) const noexcept {
  if (!IsChoice()) return Value == 0 || Value == 1;
  return std::any_of(Choices.begin(), Choices.end(), [Value](const TBarChoice& Choice) { return Choice.Value == Value; });
}
