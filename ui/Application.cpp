#include "ui/Application.h"

#include "ui/ApplicationEvents.h"
#include "ui/Form.h"

#include <algorithm>
#include <stdexcept>

namespace Ui {

namespace {

const wchar_t ApplicationClass[] = L"TApplicationWindow";
// Posted to itself on WM_ACTIVATEAPP, so the events run once the activation change is over.
constexpr UINT WM_DELIVERACTIVATION = WM_APP + 1;
// Posted for each error that escaped a window message; its box opens from the message loop.
constexpr UINT WM_SHOWPOSTEDERRORS = WM_APP + 2;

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
    std::rethrow_exception(std::move(Error));
  } catch (const std::exception& E) {
    return WidenUtf8(E.what());
  } catch (...) {
    return L"Unknown error.";
  }
}

// The error's text, also sent to a debugger or a system trace tool: the program keeps no log.
std::wstring ReportError(const std::wstring& Title, std::exception_ptr Error) noexcept {
  try {
    std::wstring Text = DescribeError(std::move(Error));
    OutputDebugStringW((Title + L": " + Text + L"\n").c_str());
    return Text;
  } catch (...) {
    return {};
  }
}

}  // namespace

TApplication::TApplication(std::wstring Title, HICON Icon, HINSTANCE Instance)
    : FTitle(std::move(Title)), FIcon(Icon), FInstance(Instance) {
  // The pictures are decoded through COM.
  if (FAILED(FCom.Result())) throw std::runtime_error("COM could not be initialised.");
  // Never shown by the layer itself; it stands for the application and owns every form.
  CreateHandle({.Instance = FInstance, .Name = ApplicationClass, .Icon = FIcon},
               {.Caption = FTitle,
                .Style = WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU,
                .X = GetSystemMetrics(SM_CXSCREEN) / 2,
                .Y = GetSystemMetrics(SM_CYSCREEN) / 2,
                .Width = 0,
                .Height = 0});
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

void TApplication::DestroyForm(TForm& Form) noexcept {
  if (FMainForm == &Form) FMainForm = nullptr;
  std::erase_if(FForms, [&](const std::unique_ptr<TForm>& Owned) { return Owned.get() == &Form; });
}

void TApplication::Run() {
  if (!FMainForm) return;
  if (ShowMainForm && !IsWindowVisible(FMainForm->Handle())) Guard([&] { FMainForm->Show(); });
  MSG Msg;
  for (;;) {
    while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {
      if (Msg.message == WM_QUIT) return;
      TranslateMessage(&Msg);
      DispatchMessageW(&Msg);
    }
    WaitForWork();
  }
}

void TApplication::WaitForWork() {
  const auto Count = static_cast<DWORD>(FWaitObjects.size());
  const DWORD Result =
      MsgWaitForMultipleObjectsEx(Count, FWaitObjects.data(), INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  if (Result == WAIT_FAILED) {
    DropFailedObjects();
    return;
  }
  if (Result >= WAIT_OBJECT_0 + Count) return;
  // The system names the first signalled object only; the others are looked at too, so that one
  // that is signalled again and again cannot keep the rest waiting. A copy: a handler may stop
  // this wait, or others.
  const std::vector<HANDLE> Objects = FWaitObjects;
  for (std::size_t I = 0; I < Objects.size(); ++I)
    if (I == Result - WAIT_OBJECT_0 || WaitForSingleObject(Objects[I], 0) == WAIT_OBJECT_0) RunHandlerOf(Objects[I]);
}

void TApplication::RunHandlerOf(HANDLE Object) {
  const auto Found = std::find(FWaitObjects.begin(), FWaitObjects.end(), Object);
  if (Found == FWaitObjects.end()) return;
  const std::function<void()> OnSignal = FWaitHandlers[static_cast<std::size_t>(Found - FWaitObjects.begin())];
  Guard(OnSignal);
}

// A handle closed while still waited on fails the whole wait: it goes, and the others are
// waited on as before.
void TApplication::DropFailedObjects() noexcept {
  const std::vector<HANDLE> Objects = FWaitObjects;
  bool Dropped = false;
  for (HANDLE Object : Objects)
    if (WaitForSingleObject(Object, 0) == WAIT_FAILED) {
      StopWaitingFor(Object);
      Dropped = true;
    }
  // Nothing to blame: the messages go on, so the loop never spins.
  if (!Dropped) WaitMessage();
}

void TApplication::Terminate() noexcept { PostQuitMessage(0); }

void TApplication::WaitFor(HANDLE Object, std::function<void()> OnSignal) {
  StopWaitingFor(Object);
  if (!Object) return;
  if (FWaitObjects.size() + 1 >= MAXIMUM_WAIT_OBJECTS) throw std::length_error("Too many objects to wait on.");
  FWaitHandlers.reserve(FWaitHandlers.size() + 1);
  FWaitObjects.push_back(Object);
  FWaitHandlers.push_back(std::move(OnSignal));
}

void TApplication::StopWaitingFor(HANDLE Object) noexcept {
  for (std::size_t I = FWaitObjects.size(); I-- > 0;)
    if (FWaitObjects[I] == Object) {
      FWaitObjects.erase(FWaitObjects.begin() + static_cast<std::ptrdiff_t>(I));
      FWaitHandlers.erase(FWaitHandlers.begin() + static_cast<std::ptrdiff_t>(I));
    }
}

void TApplication::ShowException(std::exception_ptr Error) noexcept {
  const std::wstring Text = ReportError(FTitle, std::move(Error));
  ShowErrorBox(Text);
}

void TApplication::PostException(std::exception_ptr Error) noexcept {
  try {
    FPostedErrors.push_back(ReportError(FTitle, std::move(Error)));
  } catch (...) {
    return;  // no memory left for the text: the debugger has seen what it could
  }
  PostMessageW(Handle(), WM_SHOWPOSTEDERRORS, 0, 0);
}

void TApplication::ShowErrorBox(const std::wstring& Text) noexcept {
  HWND Owner = GetActiveWindow();
  MessageBoxW(Owner ? Owner : Handle(), Text.c_str(), FTitle.c_str(), MB_OK | MB_ICONERROR);
}

void TApplication::ShowPostedErrors() noexcept {
  // A box already open runs its own loop, which would open the next box on top of it; the
  // open one shows the rest once it is closed.
  if (FShowingPostedErrors) return;
  FShowingPostedErrors = true;
  while (!FPostedErrors.empty()) {
    const std::wstring Text = std::move(FPostedErrors.front());
    FPostedErrors.pop_front();
    ShowErrorBox(Text);
  }
  FShowingPostedErrors = false;
}

void TApplication::DeliverActivation(bool Active) {
  const std::vector<TApplicationEvents*> Listeners = FEvents;
  for (TApplicationEvents* Events : Listeners) {
    const auto& Handler = Active ? Events->OnActivate : Events->OnDeactivate;
    if (Handler) Handler();
  }
}

LRESULT TApplication::HandleError(UINT, std::exception_ptr Error) noexcept {
  PostException(std::move(Error));
  return 0;
}

LRESULT TApplication::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_ACTIVATEAPP:
      PostMessageW(Handle(), WM_DELIVERACTIVATION, WParam ? 1 : 0, 0);
      return 0;
    case WM_DELIVERACTIVATION:
      DeliverActivation(WParam != 0);
      return 0;
    case WM_SHOWPOSTEDERRORS:
      ShowPostedErrors();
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
  return TWindow::HandleMessage(Msg, WParam, LParam);
}

}  // namespace Ui
