/*
 * Defines the one table of options that the menu, the settings file and the bar read. Each row
 * holds the option's key under Options, its starting value, its menu text and whether a change
 * acts on the bar at once. The two choice options, the number keys' modifiers and the compact
 * look's opacity, also carry the list of values they accept.
 */
#include "app/BarOptions.h"

#include "app/Texts.h"
#include "desktops/DesktopKeys.h"

namespace {

// The compact look's opacity while another program is active.
constexpr TBarChoice CompactAlphaChoices[] = {{255, MorvaneTexts::AlphaNoneItem},
                                              {192, MorvaneTexts::AlphaLightItem},
                                              {128, MorvaneTexts::AlphaHalfItem},
                                              {64, MorvaneTexts::AlphaStrongItem}};

// The modifiers of the number keys, kept as RegisterHotKey's bits of the set.
constexpr TBarChoice DesktopKeyModifiersChoices[] = {{CtrlWinAlt, MorvaneTexts::CtrlWinAltItem},
                                                     {WinAltShift, MorvaneTexts::WinAltShiftItem}};

}  // namespace

// Rows stay in TBarOption order, since code indexes this array by option. Each choice row's
// default is one of its values: 128 is the half item and CtrlWinAlt is the first modifier.
// ReadOption falls back to that default for any other stored value.
const std::array<TBarOptionRow, BarOptionCount> BarOptionRows = {{
    {boMouseWheel, MorvaneTexts::MouseWheelKey, false, MorvaneTexts::MouseWheelItem, false},
    {boHideOverFullScreen, MorvaneTexts::HideOverFullScreenKey, true, MorvaneTexts::HideOverFullScreenItem, true},
    {boShowDesktopNumber, MorvaneTexts::ShowDesktopNumberKey, false, MorvaneTexts::ShowDesktopNumberItem, true},
    {boWrapAround, MorvaneTexts::WrapAroundKey, false, MorvaneTexts::WrapAroundItem, false},
    {boDesktopKeys, MorvaneTexts::DesktopKeysKey, false, MorvaneTexts::DesktopKeysItem, true},
    {boDesktopKeyModifiers, MorvaneTexts::DesktopKeyModifiersKey, CtrlWinAlt, MorvaneTexts::DesktopKeyModifiersItem,
     true, DesktopKeyModifiersChoices},
    {boDesktopButtons, MorvaneTexts::DesktopButtonsKey, false, MorvaneTexts::DesktopButtonsItem, true},
    {boCompactAlpha, MorvaneTexts::CompactAlphaKey, 128, MorvaneTexts::CompactAlphaItem, true, CompactAlphaChoices},
    {boTrayNumber, MorvaneTexts::TrayNumberKey, false, MorvaneTexts::TrayNumberItem, true},
    {boShowBar, MorvaneTexts::ShowBarKey, true, MorvaneTexts::ShowBarItem, true},
    {boBarOnEveryMonitor, MorvaneTexts::BarOnEveryMonitorKey, false, MorvaneTexts::BarOnEveryMonitorItem, true},
}};
