// A hidden top-level window that is never shown: the home of what a program has once, whatever
// windows it shows. Being top-level, it also hears what the system tells every window (a change
// of the displays or of a setting, a new taskbar).
#pragma once

#include "ui/Window.h"

#include <functional>
#include <optional>

namespace Ui {

class TApplication;

class TMessageWindow : public TWindow {
 public:
  TMessageWindow(TApplication& Application, const wchar_t* ClassName);

  // Every message of the window first; nothing hands it on to the system.
  std::function<std::optional<LRESULT>(UINT Msg, WPARAM WParam, LPARAM LParam)> OnMessage;

 protected:
  LRESULT HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) override;
  LRESULT HandleError(UINT Msg, std::exception_ptr Error) noexcept override;

 private:
  TApplication& FApplication;
};

}  // namespace Ui
