// The window classes of the form layer: registered once, refused names reported, the
// application's icon on every class, unregistered when their last window is gone.
#include "TestForm.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

using namespace UiTest;

namespace {

// The class name the form layer registers for TTestForm windows, which the tests look up and
// collide with.
const wchar_t FormClass[] = L"TTestFormWindow";

// Asks whether a class of this name is registered for the executable's module. An unknown name
// makes the lookup fail, which gives false.
bool ClassRegistered(const wchar_t* Name) {
  WNDCLASSEXW Info{};
  Info.cbSize = sizeof(Info);
  return GetClassInfoExW(GetModuleHandleW(nullptr), Name, &Info) != FALSE;
}

// Two applications share the form class. It must outlast the first application while the second
// still holds two forms, and disappear with the second. std::optional lets reset destroy each
// application at a chosen point. The application window's class must also be gone by then.
TEST(WindowClassTest, AClassStaysWhileAWindowOfItIsLeftAndGoesWithTheLast) {
  std::optional<Ui::TApplication> First(std::in_place, ApplicationTitle);
  std::optional<Ui::TApplication> Second(std::in_place, ApplicationTitle);
  First->CreateForm<TTestForm>();
  Second->CreateForm<TTestForm>();
  Second->CreateForm<TTestForm>();
  EXPECT_TRUE(ClassRegistered(FormClass));
  First.reset();
  EXPECT_TRUE(ClassRegistered(FormClass)) << "the second application's forms still use it";
  Second.reset();
  EXPECT_FALSE(ClassRegistered(FormClass)) << "unregistered with its last window";
  EXPECT_FALSE(ClassRegistered(L"TApplicationWindow"));
}

// A foreign class takes the form's name first. Creating a form must then throw, and the foreign
// class must outlive the application, so the test unregisters it itself.
TEST(WindowClassTest, ANameTakenByAnotherClassIsAnErrorNotASilentlyWrongWindow) {
  WNDCLASSEXW Other{};
  Other.cbSize = sizeof(Other);
  Other.lpfnWndProc = DefWindowProcW;
  Other.hInstance = GetModuleHandleW(nullptr);
  Other.lpszClassName = FormClass;
  ASSERT_NE(RegisterClassExW(&Other), 0);
  {
    Ui::TApplication Application(ApplicationTitle);
    EXPECT_THROW(Application.CreateForm<TTestForm>(), std::runtime_error);
  }
  EXPECT_TRUE(ClassRegistered(FormClass)) << "a class the layer does not own is left alone";
  UnregisterClassW(FormClass, GetModuleHandleW(nullptr));
}

// A stock system icon given to the application must be the class icon of both the application's
// window and the form's.
TEST(WindowClassTest, TheApplicationsIconIsTheIconOfEveryWindow) {
  const HICON Icon = LoadIconW(nullptr, IDI_INFORMATION);
  Ui::TApplication Application(ApplicationTitle, Icon);
  TTestForm& Form = Application.CreateForm<TTestForm>();
  for (HWND Wnd : {Application.Handle(), Form.Handle()})
    EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrW(Wnd, GCLP_HICON)), Icon);
}

}  // namespace
