/*
 * TTestForm builds a 194 x 47 tool window holding three images of one picture. Its handlers record
 * clicks, moves, creation, showings and close queries into public fields that tests read and
 * reset, and ShowInFront places, shows and foregrounds it. TMessageBoxCloser polls from its own
 * thread for a visible dialog of this process. It notes the dialog's title, its static texts and
 * the caller's phase, then posts IDOK to it. Every accessor joins the thread first, so the fields
 * are read only after the search has finished.
 */
#include "TestForm.h"

#include "tests/support/TestProcess.h"

namespace UiTest {

const wchar_t ApplicationTitle[] = L"Form layer test";
const wchar_t FormCaption[] = L"Form layer test form";

namespace {

Ui::TFormParams TestFormParams() {
  return {.Caption = FormCaption,
          .ClassName = L"TTestFormWindow",
          .ClientWidth = 194,
          .ClientHeight = 47,
          .Style = WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
          .ExStyle = WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT,
          .AlphaBlendValue = 128,
          .ScreenSnap = true};
}

}  // namespace

TTestForm::TTestForm(Ui::TApplication& Application, std::function<void()> CreateAction)
    : TForm(Application, TestFormParams()),
      Images(GetModuleHandleW(nullptr), {{L"quadrants", L"QUADRANTS"}}),
      Image1(*this, {0, 0, 64, 47}, Ui::alLeft, Images, 0),
      Image2(*this, {64, 0, 64, 47}, Ui::alLeft, Images, 0),
      Image3(*this, {130, 0, 64, 47}, Ui::alRight, Images, 0) {
  // Number is captured by value, so the three images report 1, 2 and 3.
  int Number = 1;
  for (Ui::TVirtualImage* Image : {&Image1, &Image2, &Image3}) {
    Image->OnClick = [this, Number] {
      Clicks.push_back(Number);
      if (ClickAction) ClickAction(Number);
    };
    Image->OnMouseMove = [this, Number](Ui::TControl&, UINT, int X, int Y) { Moves.push_back({Number, X, Y}); };
    ++Number;
  }
  OnCreate = [this, CreateAction] {
    ++Created;
    if (CreateAction) CreateAction();
  };
  OnShow = [this] { ++Shown; };
  OnMouseLeave = [this] { ++Leaves; };
  OnCloseQuery = [this](bool& CanClose) {
    ++CloseQueries;
    // Once any query finds the form hidden, this stays false.
    VisibleAtEveryQuery = VisibleAtEveryQuery && IsWindowVisible(Handle());
    CanClose = AllowClose;
  };
}

POINT TTestForm::ScreenPoint(int X, int Y) const {
  POINT Point{X, Y};
  ClientToScreen(Handle(), &Point);
  return Point;
}

void TTestForm::ShowInFront(int ALeft, int ATop) {
  // The current size is kept, so only the position is set.
  SetBounds(ALeft, ATop, Width(), Height());
  Show();
  SetForegroundWindow(Handle());
  TestSupport::PumpMessages(150);
}

namespace {

struct BoxSearch {
  HWND Found = nullptr;
};

BOOL CALLBACK FindBox(HWND Wnd, LPARAM Param) noexcept {
  DWORD Process = 0;
  GetWindowThreadProcessId(Wnd, &Process);
  wchar_t Class[64] = {};
  GetClassNameW(Wnd, Class, 64);
  // "#32770" is the dialog window class. Windows of other processes, or hidden ones, are skipped.
  if (Process != GetCurrentProcessId() || std::wstring(Class) != L"#32770" || !IsWindowVisible(Wnd)) return TRUE;
  reinterpret_cast<BoxSearch*>(Param)->Found = Wnd;
  // Returning FALSE stops the enumeration at the first match.
  return FALSE;
}

BOOL CALLBACK CollectStaticText(HWND Wnd, LPARAM Param) noexcept {
  wchar_t Class[64] = {};
  GetClassNameW(Wnd, Class, 64);
  if (_wcsicmp(Class, L"Static") != 0) return TRUE;
  wchar_t Text[512] = {};
  GetWindowTextW(Wnd, Text, 512);
  *reinterpret_cast<std::wstring*>(Param) += Text;
  return TRUE;
}

}  // namespace

// The thread starts in the initializer list. FThread is declared last in the class, so every field
// Run writes is already built when the thread starts.
TMessageBoxCloser::TMessageBoxCloser(const std::atomic<int>* Phase) : FPhase(Phase), FThread([this] { Run(); }) {}

TMessageBoxCloser::~TMessageBoxCloser() {
  if (FThread.joinable()) FThread.join();
}

void TMessageBoxCloser::Run() {
  // The search gives up after 10 seconds, polling every 20 ms.
  const ULONGLONG Deadline = GetTickCount64() + 10000;
  while (GetTickCount64() < Deadline) {
    BoxSearch Search;
    EnumWindows(FindBox, reinterpret_cast<LPARAM>(&Search));
    if (Search.Found) {
      if (FPhase) FPhaseAtBox = *FPhase;
      wchar_t Title[256] = {};
      GetWindowTextW(Search.Found, Title, 256);
      FTitle = Title;
      EnumChildWindows(Search.Found, CollectStaticText, reinterpret_cast<LPARAM>(&FText));
      // PostMessageW does not wait for the box's thread, which may be blocked inside the message
      // box call.
      PostMessageW(Search.Found, WM_COMMAND, IDOK, 0);
      return;
    }
    Sleep(20);
  }
}

std::wstring TMessageBoxCloser::Title() {
  // Joining first means FTitle is read only after Run has returned. It stays empty when no box
  // came within the time-out.
  if (FThread.joinable()) FThread.join();
  return FTitle;
}

std::wstring TMessageBoxCloser::Text() {
  // Title is called only for its join, so FText is complete before it is returned.
  Title();
  return FText;
}

int TMessageBoxCloser::PhaseAtBox() {
  Title();
  return FPhaseAtBox;
}

}  // namespace UiTest
