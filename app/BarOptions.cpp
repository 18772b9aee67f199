#include "app/BarOptions.h"

#include "app/Texts.h"

const std::array<TBarOptionRow, BarOptionCount> BarOptionRows = {{
    {boMouseWheel, MorvaneTexts::MouseWheelKey, false, MorvaneTexts::MouseWheelItem, false},
    {boHideOverFullScreen, MorvaneTexts::HideOverFullScreenKey, true, MorvaneTexts::HideOverFullScreenItem, true},
    {boShowDesktopNumber, MorvaneTexts::ShowDesktopNumberKey, false, MorvaneTexts::ShowDesktopNumberItem, true},
    {boWrapAround, MorvaneTexts::WrapAroundKey, false, MorvaneTexts::WrapAroundItem, false},
    {boDesktopKeys, MorvaneTexts::DesktopKeysKey, false, MorvaneTexts::DesktopKeysItem, true},
}};
