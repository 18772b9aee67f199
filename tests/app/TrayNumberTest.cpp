// What the notification icon shows of the desktops: the number's picture or the program's own
// icon, and the tooltip.
#include "app/TrayNumber.h"

#include "resources/ResourceNames.h"
#include "ui/NumberIcon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Reads the icon's colour bitmap as one 32-bit value per pixel, or returns empty for a null icon,
// a failed GetIconInfo, a missing colour bitmap or a short read; both bitmaps that GetIconInfo
// makes are wrapped so that they are freed.
std::vector<std::uint32_t> IconPixels(HICON Icon) {
  ICONINFO Info{};
  if (!Icon || !GetIconInfo(Icon, &Info)) return {};
  const Win::BitmapHandle Colour(Info.hbmColor), Mask(Info.hbmMask);
  BITMAP Shape{};
  if (!Colour || !GetObjectW(Colour.Get(), sizeof(Shape), &Shape)) return {};
  BITMAPINFO Format{};
  // A negative height asks for top-down rows, so pixel (x, y) sits at y * width + x, the order
  // NumberIconPixels is compared in.
  Format.bmiHeader = {sizeof(BITMAPINFOHEADER), Shape.bmWidth, -Shape.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<std::uint32_t> Pixels(static_cast<std::size_t>(Shape.bmWidth * Shape.bmHeight));
  const Win::WindowDC Screen(nullptr);
  // GetDIBits returns how many rows it copied, so anything short of the full height counts as a
  // failure.
  if (GetDIBits(Screen.Get(), Colour.Get(), 0, static_cast<UINT>(Shape.bmHeight), Pixels.data(), &Format,
                DIB_RGB_COLORS) != Shape.bmHeight)
    return {};
  return Pixels;
}

// Gives Count desktops named "Desktop 1" onwards, with Current as the index of the current one; a
// non-empty Name replaces the current one's entry and sets its second field to true. For example,
// Desktops(3, 1, L"Mail") gives Desktop 1, Mail, Desktop 3, with index 1 current.
TDesktopFacts Desktops(int Count, int Current, std::wstring Name = L"") {
  TDesktopFacts Facts;
  for (int I = 0; I < Count; ++I) Facts.Desktops.push_back({L"Desktop " + std::to_wstring(I + 1), false, {}});
  if (!Name.empty()) Facts.Desktops[static_cast<std::size_t>(Current)] = {Name, true, {}};
  Facts.Current = Current;
  return Facts;
}

TEST(TrayNumberTest, ThePictureIsTheCurrentNumberOrElseTheProgramsOwnIconAndTheTipTellsTheDesktop) {
  const HINSTANCE Instance = GetModuleHandleW(nullptr);
  const struct {
    const char* Name;
    TDesktopFacts Facts;
    COLORREF Ink;
    int Size;
    int Drawn;  // 0: the program's own icon
    const wchar_t* Tip;
  } Cases[] = {
      {"second of three, renamed", Desktops(3, 1, L"Mail"), RGB(0, 0, 0), 16, 2, L"Morvane\nDesktop 2 of 3: Mail"},
      {"first, in white at 24 px", Desktops(3, 0), RGB(255, 255, 255), 24, 1, L"Morvane\nDesktop 1 of 3"},
      {"the 99th", Desktops(120, 98), RGB(0, 0, 0), 20, 99, L"Morvane\nDesktop 99 of 120"},
      {"the 100th", Desktops(120, 99), RGB(0, 0, 0), 20, 0, L"Morvane\nDesktop 100 of 120"},
      {"unknown", TDesktopFacts{}, RGB(0, 0, 0), 32, 0, L"Morvane"},
  };
  // The cases set the limits: index 98 draws the number 99, while index 99 (number 100) and empty
  // facts fall back to the program's icon. The tip adds ": Mail" only for the renamed desktop.
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const Win::IconHandle Picture = TrayNumberPicture(Instance, Case.Facts, Case.Ink, Case.Size);
    const std::vector<std::uint32_t> Shown = IconPixels(Picture.Get());
    ASSERT_EQ(Shown.size(), static_cast<std::size_t>(Case.Size * Case.Size));
    if (Case.Drawn) {
      EXPECT_EQ(Shown, Ui::NumberIconPixels(Case.Drawn, Case.Size, Case.Ink));
    } else {
      // The icon is loaded at the case's size, so both vectors hold Size * Size pixels.
      const Win::IconHandle Own(
          static_cast<HICON>(LoadImageW(Instance, MorvaneResources::MainIcon, IMAGE_ICON, Case.Size, Case.Size, 0)));
      EXPECT_EQ(Shown, IconPixels(Own.Get()));
    }
    EXPECT_EQ(TrayNumberTip(Case.Facts), Case.Tip);
  }
}

}  // namespace
