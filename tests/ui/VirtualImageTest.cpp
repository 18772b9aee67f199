// A picture button's caption: drawn over the picture at the cell's size, absent without a
// trace while empty, and repainting only its own button when it changes.
#include "TestForm.h"

#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace UiTest;

namespace {

// What a button paints, over the form's background, in a bitmap the size of the client.
class TPainted {
 public:
  TPainted(TTestForm& Form, Ui::TVirtualImage& Image, bool PictureOnly = false) {
    RECT Client{};
    GetClientRect(Form.Handle(), &Client);
    FWidth = Client.right;
    FCell = Image.BoundsRect();
    BITMAPINFO Info{};
    Info.bmiHeader = {sizeof(Info.bmiHeader), FWidth, -Client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* Bits = nullptr;
    Win::MemoryDC DC(CreateCompatibleDC(nullptr));
    Win::BitmapHandle Target(CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0));
    Win::DCSelection Selection(DC.Get(), Target.Get());
    FillRect(DC.Get(), &Client, GetSysColorBrush(COLOR_BTNFACE));
    // The picture as the collection draws it, the way every button was drawn before captions.
    if (PictureOnly)
      Form.Images.Draw(DC.Get(), Image.ImageIndex(), Image.BoundsRect());
    else
      Image.Paint(DC.Get());
    GdiFlush();
    const auto* Pixels = static_cast<const DWORD*>(Bits);
    FPixels.assign(Pixels, Pixels + FWidth * Client.bottom);
  }
  bool operator==(const TPainted& Other) const { return FPixels == Other.FPixels; }
  DWORD At(int X, int Y) const { return FPixels[static_cast<std::size_t>(Y * FWidth + X)] & 0xFFFFFF; }
  // The rows of the cell where this differs from Other.
  int RowsDifferingFrom(const TPainted& Other) const {
    int Rows = 0;
    for (int Y = FCell.top; Y < FCell.bottom; ++Y) {
      bool Differs = false;
      for (int X = FCell.left; X < FCell.right && !Differs; ++X) Differs = At(X, Y) != Other.At(X, Y);
      Rows += Differs;
    }
    return Rows;
  }
  // Where this differs from Other, the darkest and the lightest pixel: the type and its outline.
  std::pair<int, int> ContrastAgainst(const TPainted& Other) const {
    int Darkest = 255, Lightest = 0;
    for (std::size_t I = 0; I < FPixels.size(); ++I)
      if (FPixels[I] != Other.FPixels[I]) {
        Darkest = std::min(Darkest, Luma(FPixels[I]));
        Lightest = std::max(Lightest, Luma(FPixels[I]));
      }
    return {Darkest, Lightest};
  }
  // Whether every difference to Other lies inside the button's cell.
  bool DiffersOnlyInTheCell(const TPainted& Other) const {
    for (std::size_t I = 0; I < FPixels.size(); ++I) {
      const POINT P{static_cast<LONG>(I % static_cast<std::size_t>(FWidth)),
                    static_cast<LONG>(I / static_cast<std::size_t>(FWidth))};
      if (FPixels[I] != Other.FPixels[I] && !PtInRect(&FCell, P)) return false;
    }
    return true;
  }

 private:
  static int Luma(DWORD Pixel) {
    return (static_cast<int>(Pixel & 0xFF) * 11 + static_cast<int>((Pixel >> 8) & 0xFF) * 59 +
            static_cast<int>((Pixel >> 16) & 0xFF) * 30) /
           100;
  }
  int FWidth = 0;
  RECT FCell{};
  std::vector<DWORD> FPixels;
};

class VirtualImageTest : public ::testing::Test {
 protected:
  Ui::TApplication Application{ApplicationTitle};
  TTestForm& Form = Application.CreateForm<TTestForm>();
};

TEST_F(VirtualImageTest, WithoutACaptionThePictureIsDrawnAsBefore) {
  const TPainted Picture(Form, Form.Image3, true);
  EXPECT_EQ(TPainted(Form, Form.Image3), Picture) << "never given a caption";
  Form.Image3.SetCaption(L"2");
  EXPECT_FALSE(TPainted(Form, Form.Image3) == Picture);
  Form.Image3.SetCaption(L"");
  EXPECT_EQ(TPainted(Form, Form.Image3), Picture) << "the caption taken away again";
}

// Wine never sends WM_DPICHANGED, so the test sends what Windows sends on a move to a 144-DPI monitor.
TEST_F(VirtualImageTest, TheCaptionIsDarkTypeOverThePictureThatGrowsWithTheDpi) {
  Form.ShowInFront();
  const TPainted Picture(Form, Form.Image3);
  Form.Image3.SetCaption(L"2");
  const TPainted Two(Form, Form.Image3);
  Form.Image3.SetCaption(L"3");
  const TPainted Three(Form, Form.Image3);
  EXPECT_FALSE(Two == Three) << "each number looks different";
  EXPECT_TRUE(Two.DiffersOnlyInTheCell(Picture)) << "the caption stays within its button";
  const int At96 = Three.RowsDifferingFrom(Picture);
  EXPECT_GE(At96, 12) << "type of a legible height at 96 DPI";
  const auto [Darkest, Lightest] = Three.ContrastAgainst(Picture);
  EXPECT_LT(Darkest, 40) << "dark type";
  EXPECT_GT(Lightest, 215) << "in a light outline";

  RECT Suggested{500, 320, 500 + 300, 320 + 110};
  SendMessageW(Form.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&Suggested));
  ASSERT_EQ(Form.Dpi(), 144u);
  Form.Image3.SetCaption(L"");
  const TPainted PictureAt144(Form, Form.Image3);
  Form.Image3.SetCaption(L"3");
  const TPainted ThreeAt144(Form, Form.Image3);
  const int At144 = ThreeAt144.RowsDifferingFrom(PictureAt144);
  EXPECT_GE(At144 * 10, At96 * 14) << "the type grows with the cell: " << At96 << " rows, then " << At144;
}

TEST_F(VirtualImageTest, SettingTheCaptionRepaintsItsButtonOnly) {
  Form.ShowInFront();
  const auto UpdateRect = [&] {
    RECT Update{};
    return GetUpdateRect(Form.Handle(), &Update, FALSE) ? Update : RECT{};
  };
  ValidateRect(Form.Handle(), nullptr);
  Form.Image3.SetCaption(L"2");
  const RECT Changed = UpdateRect();
  EXPECT_TRUE(EqualRect(&Changed, &Form.Image3.BoundsRect()));
  ValidateRect(Form.Handle(), nullptr);
  Form.Image3.SetCaption(L"2");
  const RECT Again = UpdateRect();
  EXPECT_TRUE(IsRectEmpty(&Again)) << "the same caption again repaints nothing";
}

}  // namespace
