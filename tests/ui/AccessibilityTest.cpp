// The accessible object of a form, asked for in process through the real WM_GETOBJECT path:
// its buttons' default actions, the ids it refuses, navigation, and its end with the window.
#include "AssistedTestForm.h"

#include "tests/support/AccessibleReader.h"
#include "tests/support/TestProcess.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using namespace UiTest;
using namespace TestSupport;

namespace {

// Each test gets its own application and assisted form, shown in front, and the client object got
// through OBJID_CLIENT; SetUp asserts it was found, so the tests use Client without further
// checks.
class AccessibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form.ShowInFront();
    Client = AccessibleOf(Form.Handle(), OBJID_CLIENT);
    ASSERT_TRUE(Client);
  }
  // Members are built in declaration order, so Application exists before CreateForm is called on
  // it; Client, declared last, is released first, while the form still exists.
  Ui::TApplication Application{ApplicationTitle};
  TAssistedTestForm& Form = Application.CreateForm<TAssistedTestForm>();
  Win::com_ptr<IAccessible> Client;
};

TEST_F(AccessibilityTest, TheClientIsTheToolBarWithTheFormsButtons) {
  EXPECT_EQ(ReadRole(Client.Get(), CHILDID_SELF), ROLE_SYSTEM_TOOLBAR);
  EXPECT_EQ(ReadName(Client.Get(), CHILDID_SELF), ToolBarName);
  // Three children, one for each picture the assisted form registers, in that order; child 3
  // carries the shortcut built from Ctrl+ and its name.
  EXPECT_EQ(ReadChildCount(Client.Get()), 3);
  EXPECT_EQ(ReadShortcut(Client.Get(), 3), L"Ctrl+Third");
}

// Clicks is cleared for each button so only that child's click counts; it must still be empty
// right after accDoDefaultAction returns S_OK and hold exactly that id once messages are pumped,
// so the click is posted rather than run inside the COM call.
TEST_F(AccessibilityTest, TheDefaultActionClicksItsButtonFromTheMessageLoop) {
  for (long Id = 1; Id <= 3; ++Id) {
    Form.Clicks.clear();
    ASSERT_EQ(Client->accDoDefaultAction(ChildId(Id)), S_OK) << "child " << Id;
    EXPECT_TRUE(Form.Clicks.empty()) << "child " << Id << ": not inside the call";
    PumpMessages(50);
    EXPECT_EQ(Form.Clicks, std::vector<int>{static_cast<int>(Id)}) << "child " << Id;
  }
}

// Child -1, child 4 past the three buttons, and a VT_BSTR variant must each get E_INVALIDARG from
// name, role, location and default action, must leave the name pointer null, and must queue no
// click, which the final pump checks.
TEST_F(AccessibilityTest, IdsThatNameNothingAreRefused) {
  VARIANT Text;
  VariantInit(&Text);
  Text.vt = VT_BSTR;
  Text.bstrVal = nullptr;
  const VARIANT Refused[] = {ChildId(-1), ChildId(4), Text};
  for (const VARIANT& Child : Refused) {
    // Only labels failure messages: the child's number, or -100 for the variant that holds no
    // number.
    const long Shown = Child.vt == VT_I4 ? Child.lVal : -100;
    BSTR Name = nullptr;
    EXPECT_EQ(Client->get_accName(Child, &Name), E_INVALIDARG) << Shown;
    EXPECT_EQ(Name, nullptr) << Shown;
    VARIANT Role;
    VariantInit(&Role);
    EXPECT_EQ(Client->get_accRole(Child, &Role), E_INVALIDARG) << Shown;
    long Left, Top, Width, Height;
    EXPECT_EQ(Client->accLocation(&Left, &Top, &Width, &Height, Child), E_INVALIDARG) << Shown;
    EXPECT_EQ(Client->accDoDefaultAction(Child), E_INVALIDARG) << Shown;
  }
  PumpMessages(50);
  EXPECT_TRUE(Form.Clicks.empty());
}

// From the bar itself only FIRSTCHILD and LASTCHILD lead in, to 1 and 3, and NEXT finds nothing;
// among the buttons NEXT and RIGHT add one and PREVIOUS and LEFT take one away, both ends give
// S_FALSE, UP leads nowhere, and FIRSTCHILD from a button is refused.
TEST_F(AccessibilityTest, NavigationLeadsIntoTheToolBarAndAlongItsButtons) {
  struct TCase {
    long Start;
    long Direction;
    HRESULT Result;
    std::optional<long> Reached;
  };
  const TCase Cases[] = {
      {CHILDID_SELF, NAVDIR_FIRSTCHILD, S_OK, 1},
      {CHILDID_SELF, NAVDIR_LASTCHILD, S_OK, 3},
      {CHILDID_SELF, NAVDIR_NEXT, S_FALSE, {}},
      {1, NAVDIR_NEXT, S_OK, 2},
      {2, NAVDIR_RIGHT, S_OK, 3},
      {3, NAVDIR_NEXT, S_FALSE, {}},
      {3, NAVDIR_PREVIOUS, S_OK, 2},
      {2, NAVDIR_LEFT, S_OK, 1},
      {1, NAVDIR_PREVIOUS, S_FALSE, {}},
      {2, NAVDIR_UP, S_FALSE, {}},
      {2, NAVDIR_FIRSTCHILD, E_INVALIDARG, {}},
  };
  for (const TCase& Case : Cases) {
    VARIANT Reached;
    VariantInit(&Reached);
    EXPECT_EQ(Client->accNavigate(Case.Direction, ChildId(Case.Start), &Reached), Case.Result)
        << "from " << Case.Start << ", direction " << Case.Direction;
    // VariantInit left Reached as VT_EMPTY, so a call that places no child id maps to an empty
    // optional, which is what the S_FALSE and E_INVALIDARG cases expect.
    const std::optional<long> Id = Reached.vt == VT_I4 ? std::optional<long>(Reached.lVal) : std::nullopt;
    EXPECT_EQ(Id, Case.Reached) << "from " << Case.Start << ", direction " << Case.Direction;
  }
}

// The bar's value is empty until SetValue and is then the text given; each button answers
// DISP_E_MEMBERNOTFOUND and leaves the out pointer null.
TEST_F(AccessibilityTest, TheToolBarHasTheValueTheFormGivesItAndTheButtonsHaveNone) {
  EXPECT_EQ(ReadValue(Client.Get(), CHILDID_SELF), L"") << "none given yet";
  Form.Accessibility.SetValue(L"Desktop 2 of 3: Mail");
  EXPECT_EQ(ReadValue(Client.Get(), CHILDID_SELF), L"Desktop 2 of 3: Mail");
  for (long Id = 1; Id <= 3; ++Id) {
    BSTR Value = nullptr;
    EXPECT_EQ(Client->get_accValue(ChildId(Id), &Value), DISP_E_MEMBERNOTFOUND) << "child " << Id;
    EXPECT_EQ(Value, nullptr) << "child " << Id;
  }
}

// The value-change events the system passes on to a listener of this thread.
struct TValueEvents {
  // Static because SetWinEventHook takes a plain callback; with WINEVENT_OUTOFCONTEXT it runs on
  // the hooking thread while that thread pumps messages, so it appends to Seen without a lock.
  static void CALLBACK Record(HWINEVENTHOOK, DWORD Event, HWND Wnd, LONG Object, LONG Child, DWORD, DWORD) noexcept {
    if (Event == EVENT_OBJECT_VALUECHANGE) Seen.push_back({Wnd, Object, Child});
  }
  struct TEvent {
    HWND Wnd;
    LONG Object;
    LONG Child;
  };
  // Shared by every callback and kept across tests; the test that reads it clears it first.
  static inline std::vector<TEvent> Seen;
};

// The expected counts are cumulative: the first text differs from the empty start and raises one
// event, the same text again raises none, a new text raises one more, and going back to empty
// raises one more.
TEST_F(AccessibilityTest, ADifferentValueRaisesTheValueChangeEventOfTheToolBar) {
  TValueEvents::Seen.clear();
  // A thread id of 0 together with this process's id listens to all of the process's threads.
  const Win::WinEventHook Hook(SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr,
                                               TValueEvents::Record, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT));
  ASSERT_TRUE(Hook);
  const struct {
    const wchar_t* Value;
    std::size_t Events;  // seen so far
  } Steps[] = {{L"Desktop 1 of 3", 1}, {L"Desktop 1 of 3", 1}, {L"Desktop 2 of 3: Mail", 2}, {L"", 3}};
  for (std::size_t I = 0; I < std::size(Steps); ++I) {
    Form.Accessibility.SetValue(Steps[I].Value);
    // Pumping lets the out-of-context callbacks arrive before the count is checked.
    PumpMessages(100);
    ASSERT_EQ(TValueEvents::Seen.size(), Steps[I].Events) << "after step " << I;
  }
  // Every event names the form's window, OBJID_CLIENT and CHILDID_SELF, which is the bar as a
  // whole and never a button.
  for (const auto& Event : TValueEvents::Seen) {
    EXPECT_EQ(Event.Wnd, Form.Handle());
    EXPECT_EQ(Event.Object, OBJID_CLIENT);
    EXPECT_EQ(Event.Child, CHILDID_SELF);
  }
}

// Assistive tools keep objects longer than windows live: every call must then fail, not read
// the freed form.
TEST(AccessibilityEndTest, AfterTheWindowGoesEveryCallReportsThatItIsDisconnected) {
  using TEnd = std::function<void(std::optional<Ui::TApplication>&, TAssistedTestForm&)>;
  // The window can go in two ways: resetting the optional destroys the application and the form
  // with it, or only the window is destroyed while the form object lives on.
  const struct {
    const char* Name;
    TEnd End;
  } Ends[] = {{"the form is freed", [](auto& Application, auto&) { Application.reset(); }},
              {"the window is destroyed", [](auto&, auto& Form) { DestroyWindow(Form.Handle()); }}};
  // Client is released at the end of each round, after the first case has already destroyed the
  // application, so this object has to keep COM initialized around the whole loop.
  Win::ComInit Com;  // outlives the application's own
  for (const auto& End : Ends) {
    // Held in an optional so the first case can end the application in the middle of a round.
    std::optional<Ui::TApplication> Application(std::in_place, ApplicationTitle);
    TAssistedTestForm& Form = Application->CreateForm<TAssistedTestForm>();
    Form.ShowInFront();
    const auto Client = AccessibleOf(Form.Handle(), OBJID_CLIENT);
    ASSERT_TRUE(Client) << End.Name;
    End.End(Application, Form);

    // Every call, whether on the bar or on a button, must answer CO_E_OBJNOTCONNECTED, and the
    // name's out pointer must stay null.
    long Count = 0, Left = 0, Top = 0, Width = 0, Height = 0;
    BSTR Text = nullptr;
    VARIANT Value;
    VariantInit(&Value);
    Win::com_ptr<IDispatch> Parent;
    EXPECT_EQ(Client->get_accChildCount(&Count), CO_E_OBJNOTCONNECTED) << End.Name;
    EXPECT_EQ(Client->get_accName(ChildId(2), &Text), CO_E_OBJNOTCONNECTED) << End.Name;
    EXPECT_EQ(Client->get_accRole(ChildId(CHILDID_SELF), &Value), CO_E_OBJNOTCONNECTED) << End.Name;
    EXPECT_EQ(Client->accLocation(&Left, &Top, &Width, &Height, ChildId(1)), CO_E_OBJNOTCONNECTED) << End.Name;
    EXPECT_EQ(Client->accHitTest(410, 320, &Value), CO_E_OBJNOTCONNECTED) << End.Name;
    EXPECT_EQ(Client->accNavigate(NAVDIR_FIRSTCHILD, ChildId(CHILDID_SELF), &Value), CO_E_OBJNOTCONNECTED) << End.Name;
    EXPECT_EQ(Client->get_accParent(Parent.Put()), CO_E_OBJNOTCONNECTED) << End.Name;
    EXPECT_EQ(Client->accDoDefaultAction(ChildId(2)), CO_E_OBJNOTCONNECTED) << End.Name;
    EXPECT_EQ(Text, nullptr) << End.Name;
    PumpMessages(50);
  }
}

}  // namespace
