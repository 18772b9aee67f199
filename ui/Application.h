// The application object: the hidden application window that owns the forms, the message
// loop, and the error box for errors that escape an event handler.
#pragma once

#include "common/WinHandle.h"
#include "ui/Window.h"

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ui {

class TForm;
class TApplicationEvents;

class TApplication : public TWindow {
 public:
  // Creates the hidden application window at once; Title names it and titles the error box.
  // Icon is the program's, for its windows' classes; it must outlive the application.
  explicit TApplication(std::wstring Title, HICON Icon = nullptr, HINSTANCE Instance = GetModuleHandleW(nullptr));
  ~TApplication() override;

  HINSTANCE Instance() const noexcept { return FInstance; }
  HICON Icon() const noexcept { return FIcon; }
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

  // Destroys a form that CreateForm built, outside any message of its own; the main form too,
  // which leaves the application without one.
  void DestroyForm(TForm& Form) noexcept;

  // Shows the main form if it is still hidden (unless ShowMainForm was turned off) and runs the
  // message loop until it closes.
  void Run();
  // Off for a main form that its creation has chosen to keep hidden for now.
  bool ShowMainForm = true;
  // Ends the message loop.
  void Terminate() noexcept;

  // Has the message loop also wait on a kernel object: once it is signalled, OnSignal runs on
  // the loop's thread between messages. OnSignal must reset it (an auto-reset object is reset
  // by the wait) or stop waiting for it, or it runs again at once. The object must stay open
  // until StopWaitingFor; modal loops (menus, boxes, moves) do not wait on it. A null Object is
  // never signalled; one that makes the wait fail (closed under it) is no longer waited on.
  void WaitFor(HANDLE Object, std::function<void()> OnSignal);
  void StopWaitingFor(HANDLE Object) noexcept;

  // Reports the error to a debugger and shows it in a message box titled with the
  // application's title at once: for errors raised outside any window message.
  void ShowException(std::exception_ptr Error) noexcept;
  // Reports the error to a debugger at once and shows its box from the message loop, once
  // the message that failed is over: showing it inside would run that window's procedure
  // again in the middle of the message.
  void PostException(std::exception_ptr Error) noexcept;
  // Runs Action, outside any window message; an error escaping it goes to the error box.
  template <typename F>
  void Guard(F&& Action) noexcept {
    try {
      Action();
    } catch (...) {
      ShowException(std::current_exception());
    }
  }

 protected:
  LRESULT HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) override;
  LRESULT HandleError(UINT Msg, std::exception_ptr Error) noexcept override;

 private:
  friend class TApplicationEvents;
  void AdoptForm(std::unique_ptr<TForm> Form);
  void DeliverActivation(bool Active);
  void ShowErrorBox(const std::wstring& Text) noexcept;
  void ShowPostedErrors() noexcept;
  // Waits for a message or a signalled object, and runs the handler of every object signalled.
  void WaitForWork();
  void RunHandlerOf(HANDLE Object);
  void DropFailedObjects() noexcept;

  std::wstring FTitle;
  HICON FIcon;
  HINSTANCE FInstance;
  Win::ComInit FCom;
  std::deque<std::wstring> FPostedErrors;
  bool FShowingPostedErrors = false;
  std::vector<TApplicationEvents*> FEvents;
  // Side by side, so the loop hands the objects to the system as they are.
  std::vector<HANDLE> FWaitObjects;
  std::vector<std::function<void()>> FWaitHandlers;
  std::vector<std::unique_ptr<TForm>> FForms;  // destroyed before the window that owns them
  TForm* FMainForm = nullptr;
};

}  // namespace Ui
