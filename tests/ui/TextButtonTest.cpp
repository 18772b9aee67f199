// A text button: its text in the form's text colour on the face, or, marked, filled with the
// selection colour and its text in the selection's text colour.
#include "TestForm.h"

#include "ui/TextButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace UiTest;

namespace {

// The pixels a button paints over a face, its cell's rows from the top.
std::vector<COLORREF> PaintedCell(Ui::TTextButton& Button, COLORREF Face) {
  const RECT Cell = Button.BoundsRect();
  const int Width = Cell.right, Height = Cell.bottom;
  BITMAPINFO Info{};
  Info.bmiHeader = {sizeof(Info.bmiHeader), Width, -Height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* Bits = nullptr;
  Win::MemoryDC DC(CreateCompatibleDC(nullptr));
  Win::BitmapHandle Target(CreateDIBSection(nullptr, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0));
  Win::DCSelection Selection(DC.Get(), Target.Get());
  SetDCBrushColor(DC.Get(), Face);
  const RECT All{0, 0, Width, Height};
  FillRect(DC.Get(), &All, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  Button.Paint(DC.Get());
  GdiFlush();
  std::vector<COLORREF> Cells;
  const auto* Pixels = static_cast<const BYTE*>(Bits);
  for (int Y = Cell.top; Y < Cell.bottom; ++Y)
    for (int X = Cell.left; X < Cell.right; ++X) {
      const BYTE* P = Pixels + (Y * Width + X) * 4;
      Cells.push_back(RGB(P[2], P[1], P[0]));
    }
  return Cells;
}

// The colours a button paints over a face, each pixel's colour once.
std::set<COLORREF> PaintedColours(Ui::TTextButton& Button, COLORREF Face) {
  const std::vector<COLORREF> Cell = PaintedCell(Button, Face);
  return {Cell.begin(), Cell.end()};
}

// How many of the cell's rows the text reaches.
int TextRows(Ui::TTextButton& Button, COLORREF Face) {
  const std::vector<COLORREF> Cell = PaintedCell(Button, Face);
  const auto Width = static_cast<std::size_t>(Button.BoundsRect().right - Button.BoundsRect().left);
  int Rows = 0;
  for (std::size_t Row = 0; Row < Cell.size(); Row += Width)
    if (std::any_of(Cell.begin() + static_cast<std::ptrdiff_t>(Row),
                    Cell.begin() + static_cast<std::ptrdiff_t>(Row + Width),
                    [&](COLORREF Colour) { return Colour != Face; }))
      ++Rows;
  return Rows;
}

TEST(TextButtonTest, TheTextIsInTheFormsTextColourOrMarkedInTheSelectionsPair) {
  Ui::TApplication Application{ApplicationTitle};
  TTestForm& Form = Application.CreateForm<TTestForm>();
  const COLORREF Face = RGB(32, 32, 32), Text = RGB(255, 255, 0);
  Form.SetColors({.Face = Ui::TColor::Fixed(Face), .Text = Ui::TColor::Fixed(Text)});
  Ui::TTextButton Button(Form, {0, 0, 24, 47}, Ui::alNone);
  const COLORREF Highlight = GetSysColor(COLOR_HIGHLIGHT), HighlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  ASSERT_NE(Highlight, Face);
  ASSERT_NE(HighlightText, Text);

  EXPECT_EQ(PaintedColours(Button, Face), std::set<COLORREF>{Face}) << "no text, not marked: the face alone";
  Button.SetCaption(L"12");
  std::set<COLORREF> Colours = PaintedColours(Button, Face);
  EXPECT_TRUE(Colours.contains(Face));
  EXPECT_TRUE(Colours.contains(Text)) << "the text in the form's text colour";
  EXPECT_FALSE(Colours.contains(Highlight));
  Button.SetMarked(true);
  Colours = PaintedColours(Button, Face);
  EXPECT_FALSE(Colours.contains(Face)) << "filled whole";
  EXPECT_TRUE(Colours.contains(Highlight));
  EXPECT_TRUE(Colours.contains(HighlightText)) << "the text in the selection's text colour";
  EXPECT_FALSE(Colours.contains(Text));
}

// A docked button is as tall as the form: its text grows with it.
TEST(TextButtonTest, TheTextFollowsTheCellsHeight) {
  Ui::TApplication Application{ApplicationTitle};
  TTestForm& Form = Application.CreateForm<TTestForm>();
  const COLORREF Face = RGB(32, 32, 32);
  Form.SetColors({.Face = Ui::TColor::Fixed(Face), .Text = Ui::TColor::Fixed(RGB(255, 255, 0))});
  Ui::TTextButton Button(Form, {0, 0, 24, 0}, Ui::alLeft);
  Button.SetCaption(L"8");
  const auto CellHeight = [&] { return Button.BoundsRect().bottom - Button.BoundsRect().top; };
  const int Low = CellHeight();
  const int LowRows = TextRows(Button, Face);
  ASSERT_GT(LowRows, 0);
  Form.SetHeight(Form.Height() + Low);
  ASSERT_EQ(CellHeight(), 2 * Low);
  EXPECT_GT(TextRows(Button, Face), LowRows * 3 / 2) << "a cell twice as tall: a text nearly twice as tall";
}

}  // namespace
