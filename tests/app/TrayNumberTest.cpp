// The notification icon's picture and tooltip from the desktops, in process, with the shell's
// calls answered by a stand-in that holds one icon.
#include "app/TrayNumber.h"

#include "ui/NumberIcon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::uint32_t> IconPixels(HICON Icon) {
  ICONINFO Info{};
  if (!GetIconInfo(Icon, &Info)) return {};
  const Win::BitmapHandle Colour(Info.hbmColor), Mask(Info.hbmMask);
  BITMAP Shape{};
  if (!Colour || !GetObjectW(Colour.Get(), sizeof(Shape), &Shape)) return {};
  BITMAPINFO Format{};
  Format.bmiHeader = {sizeof(BITMAPINFOHEADER), Shape.bmWidth, -Shape.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<std::uint32_t> Pixels(static_cast<std::size_t>(Shape.bmWidth * Shape.bmHeight));
  const Win::WindowDC Screen(nullptr);
  if (GetDIBits(Screen.Get(), Colour.Get(), 0, static_cast<UINT>(Shape.bmHeight), Pixels.data(), &Format,
                DIB_RGB_COLORS) != Shape.bmHeight)
    return {};
  return Pixels;
}

class TOneIconShell : public TNotifyIconShell {
 public:
  std::vector<DWORD> Messages;
  HICON Icon = nullptr;
  std::wstring Tip;
  std::vector<HICON> Given;
  bool NotifyIcon(DWORD Message, NOTIFYICONDATAW& Data) override {
    Messages.push_back(Message);
    if (Message == NIM_ADD || Message == NIM_MODIFY) {
      Icon = Data.hIcon;
      Tip = Data.szTip;
      Given.push_back(Data.hIcon);
    }
    if (Message == NIM_DELETE) Icon = nullptr;
    return true;
  }
};

TDesktopFacts Desktops(int Count, int Current, std::wstring Name = L"") {
  TDesktopFacts Facts;
  for (int I = 0; I < Count; ++I) Facts.Desktops.push_back({L"Desktop " + std::to_wstring(I + 1), false, {}});
  if (!Name.empty()) Facts.Desktops[static_cast<std::size_t>(Current)] = {Name, true, {}};
  Facts.Current = Current;
  return Facts;
}

const Ui::TColor Black = Ui::TColor::Fixed(RGB(0, 0, 0));

class TrayNumberTest : public ::testing::Test {
 protected:
  TOneIconShell Shell;
  TTrayNumber Tray{GetModuleHandleW(nullptr), reinterpret_cast<HWND>(0x1234), Shell};
};

TEST_F(TrayNumberTest, TheIconShowsTheCurrentNumberOrElseTheProgramsOwnIcon) {
  const int Size = NotifyIconSize();
  Tray.Show(TDesktopFacts{}, Black);
  EXPECT_TRUE(Shell.Messages.empty()) << "nothing while the option is off";
  Tray.Turn(true);
  ASSERT_NE(Shell.Icon, nullptr);
  EXPECT_EQ(Shell.Tip, L"Morvane");
  const std::vector<std::uint32_t> OwnIcon = IconPixels(Shell.Icon);
  ASSERT_EQ(OwnIcon.size(), static_cast<std::size_t>(Size * Size)) << "the small-icon size";

  const struct {
    const char* Name;
    TDesktopFacts Facts;
    Ui::TColor Ink;
    int Drawn;  // 0: the program's own icon
    const wchar_t* Tip;
  } Cases[] = {
      {"second of three, renamed", Desktops(3, 1, L"Mail"), Black, 2, L"Morvane\nDesktop 2 of 3: Mail"},
      {"first", Desktops(3, 0), Black, 1, L"Morvane\nDesktop 1 of 3"},
      {"in white", Desktops(3, 0), Ui::TColor::Fixed(RGB(255, 255, 255)), 1, L"Morvane\nDesktop 1 of 3"},
      {"the 99th", Desktops(120, 98), Black, 99, L"Morvane\nDesktop 99 of 120"},
      {"the 100th", Desktops(120, 99), Black, 0, L"Morvane\nDesktop 100 of 120"},
      {"unknown again", TDesktopFacts{}, Black, 0, L"Morvane"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Tray.Show(Case.Facts, Case.Ink);
    EXPECT_EQ(Shell.Tip, Case.Tip);
    const std::vector<std::uint32_t> Shown = IconPixels(Shell.Icon);
    EXPECT_EQ(Shown, Case.Drawn ? Ui::NumberIconPixels(Case.Drawn, Size, Case.Ink.Value()) : OwnIcon);
  }
  Tray.Turn(false);
  EXPECT_EQ(Shell.Messages.back(), static_cast<DWORD>(NIM_DELETE));
  EXPECT_EQ(Shell.Icon, nullptr);
}

// Turned on again, the icon shows what the bar told it meanwhile.
TEST_F(TrayNumberTest, TurnedOnItShowsWhatItWasToldWhileOff) {
  Tray.Turn(true);
  Tray.Turn(false);
  Tray.Show(Desktops(4, 3), Black);
  const std::size_t Calls = Shell.Messages.size();
  Tray.Turn(true);
  EXPECT_GT(Shell.Messages.size(), Calls);
  EXPECT_EQ(Shell.Tip, L"Morvane\nDesktop 4 of 4");
  EXPECT_EQ(IconPixels(Shell.Icon), Ui::NumberIconPixels(4, NotifyIconSize(), RGB(0, 0, 0)));
}

TEST_F(TrayNumberTest, EveryPictureButTheOneShownIsDestroyed) {
  Tray.Turn(true);
  for (int Change = 0; Change < 2000; ++Change)
    Tray.Show(Change % 7 == 6 ? TDesktopFacts{} : Desktops(12, Change % 12), Black);
  ASSERT_EQ(Shell.Given.size(), 2001u);
  for (std::size_t I = 0; I + 1 < Shell.Given.size(); ++I) {
    ICONINFO Info{};
    ASSERT_FALSE(GetIconInfo(Shell.Given[I], &Info)) << "picture " << I << " is still there";
  }
  EXPECT_FALSE(IconPixels(Shell.Given.back()).empty());
}

}  // namespace
