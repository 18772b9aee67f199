// The bar in this process with a stand-in for what the system tells of the user's colours:
// high contrast turned on and off while it runs, as Windows does it, with new system colours
// and WM_SYSCOLORCHANGE.
#include "app/MorvaneSession.h"
#include "app/Texts.h"
#include "app/main.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/SystemColors.h"
#include "tests/support/TestProcess.h"
#include "ui/Application.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

TLookFacts SystemStandIn;
TLookFacts ReadStandIn() { return SystemStandIn; }

class LookChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SystemStandIn = {};
    Session.emplace(Application, ReadStandIn);
    Session->Start();
    Bar = &Session->FirstBar();
    Bar->Show();
  }
  // The screen at a client point of the bar.
  COLORREF At(int X, int Y) const {
    POINT Point{X, Y};
    ClientToScreen(Bar->Handle(), &Point);
    return TestSupport::ScreenColor(Point);
  }
  // The margin left of the first picture, and the middle of its arrow.
  COLORREF Face() const { return At(2, 20); }
  COLORREF Arrow() const { return At(32, 23); }
  bool WaitFor(const std::function<bool()>& Condition) const {
    for (int Round = 0; Round < 50; ++Round) {
      if (Condition()) return true;
      TestSupport::PumpMessages(20);
    }
    return false;
  }
  bool WaitFor(COLORREF ExpectedFace, COLORREF ExpectedArrow) const {
    return WaitFor([&] { return Face() == ExpectedFace && Arrow() == ExpectedArrow; });
  }
  Ui::TApplication Application{MorvaneTexts::Title};
  std::optional<TMorvaneSession> Session;
  Tmainform* Bar = nullptr;
};

TEST_F(LookChangeTest, HighContrastTurnedOnWhileTheBarRunsGivesItTheUsersTwoColoursAndOffAgainItsOwn) {
  ASSERT_TRUE(WaitFor([&] { return Face() == GetSysColor(COLOR_BTNFACE) && GetBValue(Arrow()) > GetRValue(Arrow()); }))
      << "light, the arrow blue";
  const COLORREF Blue = Arrow();
  {
    SystemStandIn.HighContrast = true;
    const TestSupport::TSystemColorsChange Theme({COLOR_BTNFACE, COLOR_BTNTEXT}, {RGB(255, 255, 255), RGB(0, 0, 0)});
    ASSERT_TRUE(Theme.Changed());
    EXPECT_TRUE(WaitFor(RGB(255, 255, 255), RGB(0, 0, 0))) << "the face, and the arrow in the text colour";
    SystemStandIn.HighContrast = false;
  }
  EXPECT_TRUE(WaitFor(GetSysColor(COLOR_BTNFACE), Blue)) << "light again, the arrow as it is";
}

}  // namespace
