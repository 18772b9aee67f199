// The bar's accessible object read from this process through oleacc, as a screen reader
// reads it: the tool bar, its three push buttons and their default action.
#include "BarProcess.h"
#include "LogPixels.h"

#include "tests/support/AccessibleReader.h"
#include "tests/support/KeyRecorder.h"
#include "tests/support/Pointer.h"
#include "ui/Oleacc.h"

#include <gtest/gtest.h>

using namespace BarTest;
using namespace TestSupport;

namespace {

// Maps the rectangle's two corners from the bar's client coordinates to the screen, which is where
// the accessible locations are reported.
RECT OnScreen(HWND Bar, RECT Client) {
  MapWindowPoints(Bar, nullptr, reinterpret_cast<POINT*>(&Client), 2);
  return Client;
}

// A location that could not be read never matches.
bool SameRect(const std::optional<RECT>& A, const RECT& B) {
  return A && A->left == B.left && A->top == B.top && A->right == B.right && A->bottom == B.bottom;
}

// Integer halves, so a cell 0..64 wide has its centre at x 32.
POINT Centre(const RECT& Rect) { return {(Rect.left + Rect.right) / 2, (Rect.top + Rect.bottom) / 2}; }

class AccessibleTest : public ::testing::Test {
 protected:
  // Puts the pointer at one fixed screen point before each test.
  void SetUp() override { MovePointerTo({1000, 900}); }
  void TearDown() override { CloseBar(); }
  // The inner scope ends Setting as soon as the bar has started.
  void Start(DWORD Dpi = 96) {
    {
      TLogPixels Setting(Dpi);
      Bar = StartBar();
    }
    ASSERT_NE(Bar.Window, nullptr);
    Client = AccessibleOf(Bar.Window, OBJID_CLIENT);
    ASSERT_TRUE(Client) << "the prefix must register the IAccessible proxy";
  }
  // Posts WM_CLOSE and expects exit code 0; resetting Bar makes a second call, such as TearDown
  // after a test's own, do nothing.
  void CloseBar() {
    if (Bar.Window) PostMessageW(Bar.Window, WM_CLOSE, 0, 0);
    if (Bar.Process) {
      EXPECT_EQ(Bar.Process->WaitForExit(), std::optional<DWORD>(0));
    }
    Bar = {};
  }
  // Declared first, so COM is initialised before Client is filled and ends only after Client has
  // been released.
  Win::ComInit Com;
  TBar Bar;
  Win::com_ptr<IAccessible> Client;
};

struct TButton {
  long Id;
  const wchar_t* Name;
  const wchar_t* Shortcut;
};
// Each Id is the child id and, less one, the index into a case's Cells.
const TButton Buttons[] = {
    {1, L"Previous desktop", L"Win+Ctrl+Left"}, {2, L"Next desktop", L"Win+Ctrl+Right"}, {3, L"Task View", L"Win+Tab"}};

TEST_F(AccessibleTest, TheClientIsAToolBarOfThreePushButtonsInTheirPlacesAt96And144Dpi) {
  struct TDpiCase {
    DWORD Dpi;
    RECT Cells[3];  // client rectangles of the buttons
    POINT Gap;      // a client point in the strip between the second and the third
  };
  // The 144 DPI cells are 1.5 times the 96 DPI ones (64 to 96, 47 to 70.5, rounded to 71); the gap
  // widens from 2 pixels (128 to 130) to 3 (192 to 195), and each Gap point lies inside it.
  const TDpiCase Cases[] = {{96, {{0, 0, 64, 47}, {64, 0, 128, 47}, {130, 0, 194, 47}}, {129, 20}},
                            {144, {{0, 0, 96, 71}, {96, 0, 192, 71}, {195, 0, 291, 71}}, {193, 30}}};
  for (const TDpiCase& Case : Cases) {
    SCOPED_TRACE(testing::Message() << Case.Dpi << " DPI");
    Start(Case.Dpi);
    // A fatal failure inside Start only leaves Start, so the test has to check and return itself.
    if (HasFatalFailure()) return;
    RECT ClientArea{};
    GetClientRect(Bar.Window, &ClientArea);
    EXPECT_EQ(ReadRole(Client.Get(), CHILDID_SELF), ROLE_SYSTEM_TOOLBAR);
    EXPECT_EQ(ReadName(Client.Get(), CHILDID_SELF), L"Morvane");
    EXPECT_EQ(ReadChildCount(Client.Get()), 3);
    EXPECT_TRUE(SameRect(ReadLocation(Client.Get(), CHILDID_SELF), OnScreen(Bar.Window, ClientArea)));
    for (const TButton& Button : Buttons) {
      SCOPED_TRACE(testing::Message() << "child " << Button.Id);
      const RECT Cell = OnScreen(Bar.Window, Case.Cells[Button.Id - 1]);
      EXPECT_EQ(ReadName(Client.Get(), Button.Id), Button.Name);
      EXPECT_EQ(ReadShortcut(Client.Get(), Button.Id), Button.Shortcut);
      EXPECT_EQ(ReadRole(Client.Get(), Button.Id), ROLE_SYSTEM_PUSHBUTTON);
      EXPECT_EQ(ReadDefaultAction(Client.Get(), Button.Id), L"Press");
      EXPECT_TRUE(SameRect(ReadLocation(Client.Get(), Button.Id), Cell));
      EXPECT_EQ(HitTest(Client.Get(), Centre(Cell)), Button.Id);
    }
    EXPECT_EQ(HitTest(Client.Get(), BarPoint(Bar.Window, Case.Gap.x, Case.Gap.y)), CHILDID_SELF)
        << "between the buttons";
    // A y of -5 is above the client area, where the client object has no answer at all.
    EXPECT_EQ(HitTest(Client.Get(), BarPoint(Bar.Window, 20, -5)), std::nullopt)
        << "on the caption, outside the client";
    // Each DPI case starts its own bar, so this one is closed first.
    CloseBar();
  }
}

TEST_F(AccessibleTest, TheNextDesktopDefaultActionPressesItsKeysOnceTheCallerIsFree) {
  KeyRecorder Recorder;
  ASSERT_TRUE(Recorder.Hooked());
  Start();
  if (HasFatalFailure()) return;
  ASSERT_EQ(Client->accDoDefaultAction(ChildId(2)), S_OK);
  // Fewer events than the full sequence right after the call returns shows that the keys are
  // pressed later.
  EXPECT_LT(Recorder.Events().size(), NextDesktop.size()) << "the command runs after the call has returned";
  ASSERT_TRUE(Recorder.WaitForEvents(NextDesktop.size(), 5000));
  // Pumps messages for 300 ms so that any extra key event is recorded before the comparison.
  PumpMessages(300);
  ExpectKeys(Recorder.Events(), NextDesktop, "next desktop");
  EXPECT_EQ(Client->accDoDefaultAction(ChildId(CHILDID_SELF)), DISP_E_MEMBERNOTFOUND) << "the tool bar has none";
}

// The frame, caption and close box stay the system's, and the client's parent is the system's
// object for the window. Wine's window object answers E_NOTIMPL to every question (on Windows
// its role is ROLE_SYSTEM_WINDOW), so what is certain here is that it is not the tool bar.
TEST_F(AccessibleTest, TheWindowKeepsTheSystemsObjectAroundTheClient) {
  Start();
  if (HasFatalFailure()) return;
  const auto Window = AccessibleOf(Bar.Window, OBJID_WINDOW);
  ASSERT_TRUE(Window);
  EXPECT_NE(ReadRole(Window.Get(), CHILDID_SELF), ROLE_SYSTEM_TOOLBAR);
  EXPECT_NE(ReadName(Window.Get(), CHILDID_SELF), L"Morvane");
  Win::com_ptr<IDispatch> Parent;
  ASSERT_EQ(Client->get_accParent(Parent.Put()), S_OK);
  ASSERT_TRUE(Parent);
  Win::com_ptr<IAccessible> ParentObject;
  ASSERT_EQ(Parent->QueryInterface(Ui::AccessibleInterfaceId, reinterpret_cast<void**>(ParentObject.Put())), S_OK);
  EXPECT_NE(ReadRole(ParentObject.Get(), CHILDID_SELF), ROLE_SYSTEM_TOOLBAR);
}

TEST_F(AccessibleTest, AnObjectKeptAfterTheBarHasGoneAnswersWithAnError) {
  Start();
  if (HasFatalFailure()) return;
  // Client is still held here after its bar has exited.
  CloseBar();
  long Count = -1;
  // Count starts at -1, so a call that failed without writing is easy to see.
  EXPECT_TRUE(FAILED(Client->get_accChildCount(&Count)));
  EXPECT_EQ(ReadName(Client.Get(), 2), std::nullopt);
  EXPECT_TRUE(FAILED(Client->accDoDefaultAction(ChildId(2))));
}

}  // namespace
