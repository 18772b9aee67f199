/*
 * Builds the test form with tooltips and an accessible object for its three pictures, and routes
 * the form's messages through both of them. The accessible object sees each message first and can
 * answer it alone; the tooltips follow mouse and size messages after the base form has handled
 * them.
 */
#include "AssistedTestForm.h"

namespace UiTest {

const wchar_t ToolBarName[] = L"Test tool bar";
const wchar_t ButtonAction[] = L"Press";

TAssistedTestForm::TAssistedTestForm(Ui::TApplication& Application)
    : TTestForm(Application), ToolTips(*this), Accessibility(*this, ToolBarName, ButtonAction) {
  const wchar_t* Names[] = {L"First", L"Second", L"Third"};
  int Index = 0;
  // The order here fixes the child ids 1 to 3, and the accessibility tests depend on it, for
  // example child 3 reading Ctrl+Third.
  for (const Ui::TVirtualImage* Image : {&Image1, &Image2, &Image3}) {
    ToolTips.Add(*Image, std::wstring(Names[Index]) + L" tip");
    Accessibility.Add(*Image, Names[Index], std::wstring(L"Ctrl+") + Names[Index]);
    ++Index;
  }
}

LRESULT TAssistedTestForm::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  // When the accessible object answers, the base form never sees the message.
  if (const auto Answer = Accessibility.HandleMessage(Msg, WParam, LParam)) return *Answer;
  const LRESULT Result = TTestForm::HandleMessage(Msg, WParam, LParam);
  if (Msg == WM_MOUSEMOVE) ToolTips.MouseMove();
  if (Msg == WM_MOUSEHOVER) ToolTips.MouseHover(WParam, LParam);
  if (Msg == WM_SIZE || Msg == WM_DPICHANGED) ToolTips.Realign();
  return Result;
}

}  // namespace UiTest
