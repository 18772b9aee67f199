#include "desktops/KeyboardTarget.h"

#include "system/DwmAttribute.h"

#include <algorithm>
#include <iterator>

namespace {

// The desktop's and the taskbars' windows, which hold no keyboard a user types into.
constexpr const wchar_t* ShellClasses[] = {L"Progman", L"WorkerW", L"Shell_TrayWnd", L"Shell_SecondaryTrayWnd"};

bool IsShellWindow(const std::wstring& ClassName) {
  return std::any_of(std::begin(ShellClasses), std::end(ShellClasses), [&](const wchar_t* Name) {
    return CompareStringOrdinal(ClassName.c_str(), -1, Name, -1, TRUE) == CSTR_EQUAL;
  });
}

bool IsToolWindow(LONG_PTR ExStyle) { return (ExStyle & WS_EX_TOOLWINDOW) && !(ExStyle & WS_EX_APPWINDOW); }

bool TakesTheKeyboard(const TWindowFacts& Facts, HWND Bar) {
  return Facts.Window && Facts.Window != Bar && Facts.Visible && !Facts.Cloaked && !Facts.Minimised &&
         !Facts.Disabled && !IsToolWindow(Facts.ExStyle) && !(Facts.ExStyle & WS_EX_NOACTIVATE) &&
         !IsShellWindow(Facts.ClassName);
}

// The window Alt+Tab activates for this one.
HWND AltTabWindow(const TWindowFacts& Facts) {
  if (Facts.Owner && (Facts.ExStyle & WS_EX_APPWINDOW)) return Facts.Window;
  return Facts.RootPopup ? Facts.RootPopup : Facts.Window;
}

BOOL CALLBACK AddWindow(HWND Wnd, LPARAM Param) noexcept {
  try {
    reinterpret_cast<std::vector<TWindowFacts>*>(Param)->push_back(ReadWindowFacts(Wnd));
    return TRUE;
  } catch (...) {
    // Out of memory: the windows read so far are the front ones, which are the ones that count.
    return FALSE;
  }
}

}  // namespace

// Only a window shown on this desktop leads anywhere; the one it leads to is among the top-level
// windows too.
HWND ChooseKeyboardWindow(const std::vector<TWindowFacts>& Windows, HWND Bar) {
  for (const TWindowFacts& Candidate : Windows) {
    if (Candidate.Window == Bar || !Candidate.Visible || Candidate.Cloaked) continue;
    const HWND Target = AltTabWindow(Candidate);
    const auto Found =
        std::find_if(Windows.begin(), Windows.end(), [&](const TWindowFacts& Facts) { return Facts.Window == Target; });
    if (Found != Windows.end() && TakesTheKeyboard(*Found, Bar)) return Target;
  }
  return nullptr;
}

bool GivesForegroundBack(const TWindowFacts& Previous, HWND Bar, HWND Foreground) {
  return Foreground == Bar && Previous.Window && Previous.Window != Bar && Previous.Visible && !Previous.Minimised &&
         !Previous.Cloaked;
}

TWindowFacts ReadWindowFacts(HWND Wnd) {
  TWindowFacts Facts;
  Facts.Window = Wnd;
  Facts.Visible = IsWindow(Wnd) && IsWindowVisible(Wnd);
  // A hidden window counts for nothing, so it costs no more questions.
  if (!Facts.Visible) return Facts;
  Facts.Minimised = IsIconic(Wnd) != FALSE;
  Facts.ExStyle = GetWindowLongPtrW(Wnd, GWL_EXSTYLE);
  Facts.Disabled = (GetWindowLongPtrW(Wnd, GWL_STYLE) & WS_DISABLED) != 0;
  Facts.Owner = GetWindow(Wnd, GW_OWNER);
  // The root owner, as GetAncestor's GA_ROOTOWNER gives it for a top-level window.
  HWND Root = Wnd;
  while (const HWND Owner = GetWindow(Root, GW_OWNER)) Root = Owner;
  Facts.RootPopup = GetLastActivePopup(Root);
  wchar_t ClassName[64] = {};
  Facts.ClassName.assign(ClassName, static_cast<std::size_t>(std::max(GetClassNameW(Wnd, ClassName, 64), 0)));
  Facts.Cloaked = IsCloaked(Wnd);
  return Facts;
}

std::vector<TWindowFacts> ReadTopLevelWindows() {
  std::vector<TWindowFacts> Windows;
  EnumWindows(AddWindow, reinterpret_cast<LPARAM>(&Windows));
  return Windows;
}
