// A form's colours on the screen: a face and shapes of its own, and the system's colours
// followed at once when the system changes them.
#include "TestForm.h"

#include "tests/support/ScreenPixels.h"
#include "tests/support/SystemColors.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>

using namespace UiTest;
using TestSupport::PumpMessages;

namespace {

class FormColorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form.ShowInFront();
    PumpMessages(200);
  }
  COLORREF At(int X, int Y) const { return TestSupport::ScreenColor(Form.ScreenPoint(X, Y)); }
  // The strip between the second and the third button, and the opaque blue quadrant of the
  // first button's picture.
  COLORREF Face() const { return At(128, 20); }
  COLORREF Picture() const { return At(48, 10); }
  bool WaitFor(COLORREF ExpectedFace, COLORREF ExpectedPicture) const {
    for (int Round = 0; Round < 50; ++Round) {
      if (Face() == ExpectedFace && Picture() == ExpectedPicture) return true;
      PumpMessages(20);
    }
    return false;
  }
  Ui::TApplication Application{ApplicationTitle};
  TTestForm& Form = Application.CreateForm<TTestForm>();
};

TEST_F(FormColorsTest, AFaceAndShapesOfItsOwnShowAtOnceAndGoAgain) {
  const COLORREF Blue = RGB(0, 0, 255);
  ASSERT_TRUE(WaitFor(GetSysColor(COLOR_BTNFACE), Blue)) << "the button face and the picture as it is";
  Form.SetColors({.Face = Ui::TColor::Fixed(RGB(32, 32, 32))});
  EXPECT_TRUE(WaitFor(RGB(32, 32, 32), Blue)) << "a face of its own";
  Form.SetColors({.Face = Ui::TColor::Fixed(RGB(32, 32, 32)), .Shape = Ui::TColor::Fixed(RGB(255, 255, 0))});
  EXPECT_TRUE(WaitFor(RGB(32, 32, 32), RGB(255, 255, 0))) << "the picture drawn as its shape";
  Form.SetColors({});
  EXPECT_TRUE(WaitFor(GetSysColor(COLOR_BTNFACE), Blue)) << "back to the button face";
}

// Settings and the high-contrast themes change the system's colours while the form runs; the
// form takes them at each paint rather than once.
TEST_F(FormColorsTest, TheSystemsColoursShowAtOnceWhenTheSystemChangesThem) {
  Form.SetColors({.Face = Ui::TColor::System(COLOR_BTNFACE), .Shape = Ui::TColor::System(COLOR_BTNTEXT)});
  ASSERT_TRUE(WaitFor(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT)));
  const TestSupport::TSystemColorsChange Change({COLOR_BTNFACE, COLOR_BTNTEXT}, {RGB(0, 0, 0), RGB(255, 255, 255)});
  ASSERT_TRUE(Change.Changed());
  EXPECT_TRUE(WaitFor(RGB(0, 0, 0), RGB(255, 255, 255))) << "face " << std::hex << Face() << ", picture " << Picture();
}

// Windows tells each program of new system colours; a face or shapes drawn in them are old until
// the whole form is painted again. The message alone: a change made through SetSysColors has the
// system repaint every window as well, which hides whether the form would.
TEST_F(FormColorsTest, NewSystemColoursLeaveTheWholeFormToBePaintedAgain) {
  ASSERT_TRUE(ValidateRect(Form.Handle(), nullptr));
  SendMessageW(Form.Handle(), WM_SYSCOLORCHANGE, 0, 0);
  RECT Update{};
  RECT Client{};
  GetClientRect(Form.Handle(), &Client);
  ASSERT_TRUE(GetUpdateRect(Form.Handle(), &Update, FALSE));
  EXPECT_TRUE(EqualRect(&Update, &Client));
}

}  // namespace
