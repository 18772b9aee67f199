// The application object: the hidden application window that owns the forms, the message
// loop, and the error box for errors that escape an event handler.
#pragma once

#include "common/WinHandle.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ui {

class TForm;
class TApplicationEvents;

class TApplication {
 public:
  // Creates the hidden application window at once; Title names it and titles the error box.
  explicit TApplication(std::wstring Title, HINSTANCE Instance = GetModuleHandleW(nullptr));
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;
  ~TApplication();

  HWND Handle() const noexcept { return FWindow.Get(); }
  HINSTANCE Instance() const noexcept { return FInstance; }
  const std::wstring& Title() const noexcept { return FTitle; }
  TForm* MainForm() const noexcept { return FMainForm; }

  // Builds a form owned by the application; the first one becomes the main form. Its
  // OnCreate runs once the form is built, while its window is still hidden.
  template <typename T, typename... Args>
  T& CreateForm(Args&&... Arguments) {
    auto Form = std::make_unique<T>(*this, std::forward<Args>(Arguments)...);
    T& Result = *Form;
    AdoptForm(std::move(Form));
    return Result;
  }

  // Shows the main form if it is still hidden and runs the message loop until it closes.
  void Run();
  // Ends the message loop.
  void Terminate() noexcept;

  // Shows the error in a message box titled with the application's title.
  void ShowException(std::exception_ptr Error) noexcept;
  // Runs Action; an error escaping it goes to the error box.
  template <typename F>
  void Guard(F&& Action) noexcept {
    try {
      Action();
    } catch (...) {
      ShowException(std::current_exception());
    }
  }

 private:
  friend class TApplicationEvents;
  static LRESULT CALLBACK WindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) noexcept;
  LRESULT HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam);
  void AdoptForm(std::unique_ptr<TForm> Form);
  void DeliverActivation(bool Active);

  std::wstring FTitle;
  HINSTANCE FInstance;
  Win::ComInit FCom;
  Win::WindowHandle FWindow;
  std::vector<TApplicationEvents*> FEvents;
  std::vector<std::unique_ptr<TForm>> FForms;  // destroyed before the window that owns them
  TForm* FMainForm = nullptr;
};

}  // namespace Ui
