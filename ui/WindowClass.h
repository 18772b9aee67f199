// A registered window class, shared by the windows made of it and unregistered when the
// last of them is gone.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

namespace Ui {

struct TWindowClassParams {
  HINSTANCE Instance = nullptr;
  std::wstring Name;
  UINT Style = 0;
  HICON Icon = nullptr;  // the caller's; it must outlive the class
};

class TWindowClass {
 public:
  // The class of that name, registered now unless a window of it still holds it. The first
  // registration's style and icon stay until the last holder lets go. Throws when the system
  // refuses the registration (the name taken by a class the form layer does not own). The
  // form layer runs on one thread, so the table of classes needs no lock.
  static std::shared_ptr<const TWindowClass> Acquire(const TWindowClassParams& Params, WNDPROC WindowProc);

  TWindowClass(const TWindowClass&) = delete;
  TWindowClass& operator=(const TWindowClass&) = delete;
  ~TWindowClass();

  HINSTANCE Instance() const noexcept { return FInstance; }
  const wchar_t* Name() const noexcept { return FName.c_str(); }

 private:
  TWindowClass(HINSTANCE Instance, std::wstring Name) : FInstance(Instance), FName(std::move(Name)) {}

  HINSTANCE FInstance;
  std::wstring FName;
};

}  // namespace Ui
