#include "app/BarOptions.h"

#include "app/Texts.h"
#include "app/main.h"

const std::array<TBarOptionRow, BarOptionCount> BarOptionRows = {{
    {boMouseWheel, MorvaneTexts::MouseWheelKey, false, MorvaneTexts::MouseWheelItem, nullptr},
    {boHideOverFullScreen, MorvaneTexts::HideOverFullScreenKey, true, MorvaneTexts::HideOverFullScreenItem,
     &Tmainform::HideOverFullScreenChange},
    {boShowDesktopNumber, MorvaneTexts::ShowDesktopNumberKey, false, MorvaneTexts::ShowDesktopNumberItem,
     &Tmainform::ShowDesktopNumberChange},
    {boWrapAround, MorvaneTexts::WrapAroundKey, false, MorvaneTexts::WrapAroundItem, nullptr},
}};
