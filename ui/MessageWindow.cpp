/*
 * Creates a zero-sized popup tool window with no owner. Its messages go to OnMessage first and,
 * when that gives no answer, to the base window handling.
 */
#include "ui/MessageWindow.h"

#include "ui/Application.h"

namespace Ui {

TMessageWindow::TMessageWindow(TApplication& Application, const wchar_t* ClassName) : FApplication(Application) {
  CreateHandle({.Instance = Application.Instance(), .Name = ClassName, .Style = 0, .Icon = nullptr},
               {.ExStyle = WS_EX_TOOLWINDOW,
                .Caption = {},
                .Style = WS_POPUP,
                .X = 0,
                .Y = 0,
                .Width = 0,
                .Height = 0,
                .Owner = nullptr});
}

LRESULT TMessageWindow::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  // An empty optional means OnMessage declined, and the base handler gets the message.
  if (OnMessage)
    if (const auto Answer = OnMessage(Msg, WParam, LParam)) return *Answer;
  return TWindow::HandleMessage(Msg, WParam, LParam);
}

// An exception from a handler goes to the application's PostException, and the message answers 0.
LRESULT TMessageWindow::HandleError(UINT, std::exception_ptr Error) noexcept {
  FApplication.PostException(std::move(Error));
  return 0;
}

}  // namespace Ui
