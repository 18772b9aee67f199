// Names of the resources in Morvane.rc, for the code that loads them.
#pragma once

namespace MorvaneResources {

inline constexpr wchar_t MainIcon[] = L"MAINICON";
inline constexpr wchar_t BlueArrowLeft32[] = L"blue_arrow_left_32";
inline constexpr wchar_t BlueArrowRight32[] = L"blue_arrow_right_32";
inline constexpr wchar_t WindowAppBlank32[] = L"window_app_blank_32";

}  // namespace MorvaneResources
