#include "ui/Application.h"

#include "ui/ApplicationEvents.h"
#include "ui/Form.h"

#include <stdexcept>

namespace Ui {

namespace {

const wchar_t ApplicationClass[] = L"TApplicationWindow";
// Posted to itself on WM_ACTIVATEAPP, so the events run once the activation change is over.
constexpr UINT WM_DELIVERACTIVATION = WM_APP + 1;

std::wstring WidenUtf8(const char* Text) {
  const int Length = MultiByteToWideChar(CP_UTF8, 0, Text, -1, nullptr, 0);
  if (Length <= 1) return {};
  std::wstring Wide(static_cast<size_t>(Length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, Text, -1, Wide.data(), Length);
  Wide.pop_back();
  return Wide;
}

std::wstring DescribeError(std::exception_ptr Error) {
  try {
    std::rethrow_exception(Error);
  } catch (const std::exception& E) {
    return WidenUtf8(E.what());
  } catch (...) {
    return L"Unknown error.";
  }
}

}  // namespace

TApplication::TApplication(std::wstring Title, HINSTANCE Instance) : FTitle(std::move(Title)), FInstance(Instance) {
  WNDCLASSEXW Class{};
  Class.cbSize = sizeof(Class);
  Class.lpfnWndProc = WindowProc;
  Class.hInstance = FInstance;
  Class.hIcon = LoadIconW(FInstance, L"MAINICON");
  Class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  Class.lpszClassName = ApplicationClass;
  RegisterClassExW(&Class);
  // Never shown by the layer itself; it stands for the application and owns every form.
  HWND Created = CreateWindowExW(
      0, ApplicationClass, FTitle.c_str(), WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU,
      GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr, FInstance, this);
  if (!Created || !FWindow) throw std::runtime_error("The application window could not be created.");
}

TApplication::~TApplication() {
  FForms.clear();
  FMainForm = nullptr;
}

void TApplication::AdoptForm(std::unique_ptr<TForm> Form) {
  TForm& Adopted = *Form;
  FForms.push_back(std::move(Form));
  if (!FMainForm) FMainForm = &Adopted;
  Guard([&] { Adopted.DoCreate(); });
}

void TApplication::Run() {
  if (!FMainForm) return;
  if (!IsWindowVisible(FMainForm->Handle())) Guard([&] { FMainForm->Show(); });
  MSG Msg;
  while (GetMessageW(&Msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&Msg);
    DispatchMessageW(&Msg);
  }
}

void TApplication::Terminate() noexcept { PostQuitMessage(0); }

void TApplication::ShowException(std::exception_ptr Error) noexcept {
  std::wstring Text;
  try {
    Text = DescribeError(Error);
  } catch (...) {
    Text.clear();
  }
  HWND Owner = GetActiveWindow();
  MessageBoxW(Owner ? Owner : FWindow.Get(), Text.c_str(), FTitle.c_str(), MB_OK | MB_ICONERROR);
}

void TApplication::DeliverActivation(bool Active) {
  const std::vector<TApplicationEvents*> Listeners = FEvents;
  for (TApplicationEvents* Events : Listeners) {
    const auto& Handler = Active ? Events->OnActivate : Events->OnDeactivate;
    if (Handler) Handler();
  }
}

LRESULT CALLBACK TApplication::WindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) noexcept {
  if (Msg == WM_NCCREATE) {
    auto* Self = static_cast<TApplication*>(reinterpret_cast<CREATESTRUCTW*>(LParam)->lpCreateParams);
    Self->FWindow.Reset(Wnd);
    SetWindowLongPtrW(Wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Self));
  } else if (Msg == WM_NCDESTROY) {
    if (auto* Self = reinterpret_cast<TApplication*>(GetWindowLongPtrW(Wnd, GWLP_USERDATA))) Self->FWindow.Release();
    SetWindowLongPtrW(Wnd, GWLP_USERDATA, 0);
    return DefWindowProcW(Wnd, Msg, WParam, LParam);
  }
  auto* Self = reinterpret_cast<TApplication*>(GetWindowLongPtrW(Wnd, GWLP_USERDATA));
  if (!Self) return DefWindowProcW(Wnd, Msg, WParam, LParam);
  try {
    return Self->HandleMessage(Msg, WParam, LParam);
  } catch (...) {
    Self->ShowException(std::current_exception());
    return 0;
  }
}

LRESULT TApplication::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_ACTIVATEAPP:
      PostMessageW(FWindow.Get(), WM_DELIVERACTIVATION, WParam ? 1 : 0, 0);
      return 0;
    case WM_DELIVERACTIVATION:
      DeliverActivation(WParam != 0);
      return 0;
    case WM_SETTINGCHANGE: {
      const std::wstring Area = LParam ? reinterpret_cast<const wchar_t*>(LParam) : L"";
      const std::vector<TApplicationEvents*> Listeners = FEvents;
      for (TApplicationEvents* Events : Listeners)
        if (Events->OnSettingChange) Events->OnSettingChange(Area);
      return 0;
    }
    case WM_CLOSE:
      // Closing the application means closing its main form, with the form's own checks.
      if (FMainForm) PostMessageW(FMainForm->Handle(), WM_CLOSE, 0, 0);
      return 0;
  }
  return DefWindowProcW(FWindow.Get(), Msg, WParam, LParam);
}

}  // namespace Ui
