// Where the keyboard goes when the bar lets it go, over tables of window facts.
#include "desktops/KeyboardTarget.h"

#include "common/WinHandle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

HWND Window(std::uintptr_t Number) { return reinterpret_cast<HWND>(Number); }

const HWND Bar = Window(1);

// An ordinary window of a program, shown on this desktop.
TWindowFacts AppWindow(std::uintptr_t Number) {
  return {.Window = Window(Number), .Visible = true, .ExStyle = WS_EX_WINDOWEDGE, .ClassName = L"Notepad"};
}

TWindowFacts With(TWindowFacts Facts, void (*Change)(TWindowFacts&)) {
  Change(Facts);
  return Facts;
}

TEST(KeyboardTargetTest, TheFirstWindowInFrontThatAltTabWouldChooseGetsTheKeyboard) {
  const TWindowFacts TheBar = {
      .Window = Bar, .Visible = true, .ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST, .ClassName = L"Tmainform"};
  const TWindowFacts Hidden = With(AppWindow(10), [](TWindowFacts& F) { F.Visible = false; });
  const TWindowFacts Cloaked = With(AppWindow(11), [](TWindowFacts& F) { F.Cloaked = true; });
  const TWindowFacts Minimised = With(AppWindow(12), [](TWindowFacts& F) { F.Minimised = true; });
  const TWindowFacts Tool = With(AppWindow(13), [](TWindowFacts& F) { F.ExStyle = WS_EX_TOOLWINDOW; });
  const TWindowFacts ToolAndApp =
      With(AppWindow(14), [](TWindowFacts& F) { F.ExStyle = WS_EX_TOOLWINDOW | WS_EX_APPWINDOW; });
  // Owned by Plain, which was active after it.
  const TWindowFacts Owned = With(AppWindow(15), [](TWindowFacts& F) {
    F.Owner = Window(20);
    F.RootPopup = Window(20);
  });
  const TWindowFacts NoActivate = With(AppWindow(16), [](TWindowFacts& F) { F.ExStyle = WS_EX_NOACTIVATE; });
  const TWindowFacts AppWithNoActivate =
      With(AppWindow(17), [](TWindowFacts& F) { F.ExStyle = WS_EX_APPWINDOW | WS_EX_NOACTIVATE; });
  const auto Shell = [](std::uintptr_t Number, const wchar_t* ClassName) {
    TWindowFacts Facts = AppWindow(Number);
    Facts.ClassName = ClassName;
    return Facts;
  };
  const TWindowFacts Plain = AppWindow(20);
  const TWindowFacts Behind = AppWindow(21);
  const TWindowFacts Disabled = With(AppWindow(22), [](TWindowFacts& F) { F.Disabled = true; });
  // "Save changes?" open: the owner disabled, the dialog its last active popup.
  const TWindowFacts ModalOwner = With(AppWindow(40), [](TWindowFacts& F) {
    F.Disabled = true;
    F.RootPopup = Window(41);
  });
  const TWindowFacts ModalDialog = With(AppWindow(41), [](TWindowFacts& F) {
    F.Owner = Window(40);
    F.RootPopup = Window(41);
    F.ClassName = L"#32770";
  });
  // The same owner asking for a taskbar button of its own, which leads to its dialog all the same.
  const TWindowFacts AppModalOwner = With(ModalOwner, [](TWindowFacts& F) { F.ExStyle |= WS_EX_APPWINDOW; });
  // A program's window that Alt+Tab lists on its own although another window owns it.
  const TWindowFacts OwnedApp = With(AppWindow(42), [](TWindowFacts& F) {
    F.Owner = Window(20);
    F.RootPopup = Window(20);
    F.ExStyle = WS_EX_APPWINDOW;
  });
  // A palette of ModalOwner's program in front of it: it leads to the program's dialog.
  const TWindowFacts Palette = With(AppWindow(43), [](TWindowFacts& F) {
    F.Owner = Window(40);
    F.RootPopup = Window(41);
    F.ExStyle = WS_EX_TOOLWINDOW;
  });
  // Its last active popup hidden since: it leads nowhere, and the next window counts.
  const TWindowFacts LeadsToHidden = With(AppWindow(44), [](TWindowFacts& F) { F.RootPopup = Window(10); });
  const struct {
    const char* Name;
    std::vector<TWindowFacts> Windows;  // front to back
    HWND Expected;
  } Cases[] = {
      {"an empty desktop", {}, nullptr},
      {"only the bar", {TheBar}, nullptr},
      {"the bar in front of a program", {TheBar, Plain, Behind}, Plain.Window},
      {"a hidden window", {Hidden, Plain}, Plain.Window},
      {"a window on another desktop", {Cloaked, Plain}, Plain.Window},
      {"a minimised window", {Minimised, Plain}, Plain.Window},
      {"a tool window", {Tool, Plain}, Plain.Window},
      {"a tool window that asks for a taskbar button", {ToolAndApp, Plain}, ToolAndApp.Window},
      {"an owned window", {Owned, Plain}, Plain.Window},
      {"a window that never activates", {NoActivate, Plain}, Plain.Window},
      {"never activates, even with a taskbar button", {AppWithNoActivate, Plain}, Plain.Window},
      {"the desktop", {Shell(30, L"Progman"), Plain}, Plain.Window},
      {"the desktop's worker", {Shell(31, L"WorkerW"), Plain}, Plain.Window},
      {"the taskbar, in any case of letters", {Shell(32, L"shell_traywnd"), Plain}, Plain.Window},
      {"the taskbar of another monitor", {Shell(33, L"Shell_SecondaryTrayWnd"), Plain}, Plain.Window},
      {"a class that only starts like the shell's", {Shell(34, L"WorkerWindow"), Plain}, Window(34)},
      {"a disabled window", {Disabled, Plain}, Plain.Window},
      {"a modal dialog in front of its disabled owner", {ModalDialog, ModalOwner, Plain}, ModalDialog.Window},
      {"a disabled owner in front of its modal dialog", {ModalOwner, ModalDialog, Plain}, ModalDialog.Window},
      {"a tool window of a program with a modal dialog", {Palette, Plain, ModalOwner, ModalDialog}, ModalDialog.Window},
      {"an owned window with a taskbar button of its own", {OwnedApp, Plain}, OwnedApp.Window},
      {"a disabled owner with a taskbar button, its dialog behind another program",
       {AppModalOwner, Plain, ModalDialog},
       ModalDialog.Window},
      {"a window whose last popup is hidden", {LeadsToHidden, Hidden, Plain}, Plain.Window},
      {"a dialog of the bar's", {With(ModalDialog, [](TWindowFacts& F) { F.RootPopup = Bar; }), Plain}, Plain.Window},
      {"nothing but what does not count",
       {TheBar, Hidden, Cloaked, Minimised, Tool, Owned, NoActivate, Shell(30, L"Progman"), Disabled},
       nullptr},
  };
  for (const auto& Case : Cases) EXPECT_EQ(ChooseKeyboardWindow(Case.Windows, Bar), Case.Expected) << Case.Name;
}

TEST(KeyboardTargetTest, AHoverGivesTheForegroundBackOnlyWhileTheBarHasItAndTheWindowIsThere) {
  const TWindowFacts Previous = AppWindow(20);
  const struct {
    const char* Name;
    TWindowFacts Previous;
    HWND Foreground;
    bool Expected;
  } Cases[] = {
      {"the bar in front, the window there", Previous, Bar, true},
      {"a tool window had it", With(Previous, [](TWindowFacts& F) { F.ExStyle = WS_EX_TOOLWINDOW; }), Bar, true},
      {"another window took the foreground", Previous, Window(40), false},
      {"nothing has the foreground", Previous, nullptr, false},
      {"the window is gone or hidden", With(Previous, [](TWindowFacts& F) { F.Visible = false; }), Bar, false},
      {"the window was minimised", With(Previous, [](TWindowFacts& F) { F.Minimised = true; }), Bar, false},
      {"the window is on another desktop now", With(Previous, [](TWindowFacts& F) { F.Cloaked = true; }), Bar, false},
      {"no window had it", {}, Bar, false},
      {"the bar had it itself", With(Previous, [](TWindowFacts& F) { F.Window = Bar; }), Bar, false},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(GivesForegroundBack(Case.Previous, Bar, Case.Foreground), Case.Expected) << Case.Name;
}

// What the choices are told of real windows: the owner of a dialog, and none of a window of its own.
TEST(KeyboardTargetTest, TheFactsReadOfAWindowNameItsOwner) {
  // Off the screen, never activated and tool windows: no choice of another test falls on them.
  const auto Shown = [](HWND Owner) {
    Win::WindowHandle Wnd(CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"STATIC", L"", WS_POPUP, -3000, -3000,
                                          20, 20, Owner, nullptr, GetModuleHandleW(nullptr), nullptr));
    ShowWindow(Wnd.Get(), SW_SHOWNA);
    return Wnd;
  };
  const Win::WindowHandle Owner = Shown(nullptr);
  const Win::WindowHandle Dialog = Shown(Owner.Get());
  ASSERT_TRUE(Owner && Dialog);
  const struct {
    const char* Name;
    HWND Window;
    HWND Owner;
  } Cases[] = {{"a window of its own", Owner.Get(), nullptr}, {"an owned window", Dialog.Get(), Owner.Get()}};
  for (const auto& Case : Cases) {
    const TWindowFacts Facts = ReadWindowFacts(Case.Window);
    ASSERT_TRUE(Facts.Visible) << Case.Name;
    EXPECT_EQ(Facts.Owner, Case.Owner) << Case.Name;
  }
}

// The popup read for an owned window is its root owner's: a palette of a program whose dialog
// was active last leads to that dialog, as the owner itself does.
TEST(KeyboardTargetTest, TheFactsReadOfAnOwnedWindowNameItsRootOwnersLastActivePopup) {
  const auto Shown = [](HWND Owner, DWORD ExStyle) {
    Win::WindowHandle Wnd(CreateWindowExW(ExStyle, L"STATIC", L"", WS_POPUP, -3000, -3000, 20, 20, Owner, nullptr,
                                          GetModuleHandleW(nullptr), nullptr));
    ShowWindow(Wnd.Get(), SW_SHOWNA);
    return Wnd;
  };
  const Win::WindowHandle Owner = Shown(nullptr, 0);
  const Win::WindowHandle Palette = Shown(Owner.Get(), WS_EX_TOOLWINDOW);
  const Win::WindowHandle Dialog = Shown(Owner.Get(), 0);
  ASSERT_TRUE(Owner && Palette && Dialog);
  SetActiveWindow(Dialog.Get());
  ASSERT_EQ(GetLastActivePopup(Owner.Get()), Dialog.Get()) << "the dialog was active last";
  const struct {
    const char* Name;
    HWND Window;
  } Cases[] = {{"the owner", Owner.Get()}, {"its palette", Palette.Get()}, {"the dialog", Dialog.Get()}};
  for (const auto& Case : Cases) EXPECT_EQ(ReadWindowFacts(Case.Window).RootPopup, Dialog.Get()) << Case.Name;
}

}  // namespace
