// The base of every window of the form layer: it owns the window, finds its object from the
// one window procedure and routes each message to the object's handler.
#pragma once

#include "common/WinHandle.h"
#include "ui/WindowClass.h"

#include <exception>
#include <memory>
#include <string>

namespace Ui {

struct TWindowParams {
  DWORD ExStyle = 0;
  std::wstring Caption;
  DWORD Style = 0;
  int X = CW_USEDEFAULT;
  int Y = CW_USEDEFAULT;
  int Width = CW_USEDEFAULT;
  int Height = CW_USEDEFAULT;
  HWND Owner = nullptr;
};

class TWindow {
 public:
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  HWND Handle() const noexcept { return FWindow.Get(); }

 protected:
  TWindow() = default;
  virtual ~TWindow();

  // Creates the window, bound to this object from its first message on; throws when the class
  // cannot be registered or the window cannot be made. Call it from the derived constructor,
  // so the messages of the creation already reach its handler.
  void CreateHandle(const TWindowClassParams& Class, const TWindowParams& Params);
  // Unbinds the object, then destroys the window: the parts of a derived object that are
  // already gone see none of the messages the destruction sends.
  void DestroyHandle() noexcept;

  // Every message of the window; this one hands it to the system.
  virtual LRESULT HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam);
  // An error that escaped HandleMessage; returns the message's result.
  virtual LRESULT HandleError(UINT Msg, std::exception_ptr Error) noexcept = 0;

 private:
  static LRESULT CALLBACK WindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) noexcept;

  std::shared_ptr<const TWindowClass> FClass;  // outlives the window made of it
  Win::WindowHandle FWindow;
};

}  // namespace Ui
