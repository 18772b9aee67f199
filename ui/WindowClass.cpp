/*
 * Shares window classes through a table keyed by instance and name. The table holds weak pointers,
 * so a class is unregistered when the last window holding it lets go. Acquire returns a live one
 * or registers the class anew.
 */
#include "ui/WindowClass.h"

#include <map>
#include <stdexcept>
#include <utility>

namespace Ui {

namespace {

using TClassKey = std::pair<HINSTANCE, std::wstring>;

std::map<TClassKey, std::weak_ptr<const TWindowClass>>& RegisteredClasses() {
  // Weak entries keep no class alive; an expired entry stays in the table until it is overwritten.
  static std::map<TClassKey, std::weak_ptr<const TWindowClass>> Classes;
  return Classes;
}

}  // namespace

std::shared_ptr<const TWindowClass> TWindowClass::Acquire(const TWindowClassParams& Params, WNDPROC WindowProc) {
  auto& Classes = RegisteredClasses();
  const TClassKey Key{Params.Instance, Params.Name};
  if (auto It = Classes.find(Key); It != Classes.end()) {
    // An expired entry falls through, registers the class again and is overwritten below.
    if (auto Existing = It->second.lock()) return Existing;
  }
  WNDCLASSEXW Class{};
  Class.cbSize = sizeof(Class);
  Class.style = Params.Style;
  Class.lpfnWndProc = WindowProc;
  Class.hInstance = Params.Instance;
  Class.hIcon = Params.Icon;
  // Every class gets the standard arrow cursor.
  Class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  Class.lpszClassName = Params.Name.c_str();
  if (!RegisterClassExW(&Class)) throw std::runtime_error("A window class could not be registered.");
  // The constructor is private, so the class is made with new rather than make_shared.
  std::shared_ptr<const TWindowClass> Registered(new TWindowClass(Params.Instance, Params.Name));
  Classes[Key] = Registered;
  return Registered;
}

// Runs when the last shared pointer goes, after every window made of the class has released it.
TWindowClass::~TWindowClass() { UnregisterClassW(FName.c_str(), FInstance); }

}  // namespace Ui
