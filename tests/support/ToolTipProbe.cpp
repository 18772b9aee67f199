/*
 * Finds tooltip windows by enumerating all top-level windows and matching the common controls'
 * tooltip class name, then filters them by owner and visibility or by process. ToolTipText asks a
 * tooltip for its text with a time-out, so a hung owner cannot block the caller.
 */
#include "tests/support/ToolTipProbe.h"

#include <functional>

namespace TestSupport {

namespace {

bool IsToolTip(HWND Wnd) {
  wchar_t Class[64] = {};
  GetClassNameW(Wnd, Class, 64);
  return std::wstring(Class) == L"tooltips_class32";
}

// Calls Visit for every top-level tooltip window until it returns false.
void ForEachToolTip(const std::function<bool(HWND)>& Visit) {
  EnumWindows(
      [](HWND Wnd, LPARAM Param) noexcept -> BOOL {
        const auto& Callback = *reinterpret_cast<const std::function<bool(HWND)>*>(Param);
        // Other windows always continue; for a tooltip, the visitor's answer decides whether
        // enumeration goes on.
        return !IsToolTip(Wnd) || Callback(Wnd);
      },
      reinterpret_cast<LPARAM>(&Visit));
}

}  // namespace

HWND FindVisibleToolTip(HWND Owner) {
  HWND Found = nullptr;
  ForEachToolTip([&](HWND Tip) {
    if (GetWindow(Tip, GW_OWNER) == Owner && IsWindowVisible(Tip)) Found = Tip;
    // Returning false once a match is found stops at the first visible tooltip of that owner.
    return !Found;
  });
  return Found;
}

int CountToolTips(DWORD ProcessId) {
  int Count = 0;
  ForEachToolTip([&](HWND Tip) {
    DWORD Process = 0;
    GetWindowThreadProcessId(Tip, &Process);
    if (Process == ProcessId) ++Count;
    return true;
  });
  return Count;
}

std::wstring ToolTipText(HWND Tip) {
  wchar_t Text[256] = {};
  // The text is cut at 255 characters; on a time-out or failure the zeroed buffer gives an empty
  // string.
  SendMessageTimeoutW(Tip, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(Text), SMTO_ABORTIFHUNG, 2000, nullptr);
  return Text;
}

}  // namespace TestSupport
