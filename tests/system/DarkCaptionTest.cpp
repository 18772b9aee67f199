// The dark caption over a stand-in for dwmapi that records what the compositor is asked and
// answers as the Windows builds do that know the attribute by one number, by the other, or not.
#include "system/DarkCaption.h"

#include "common/WinHandle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <set>
#include <vector>

namespace {

// One call the compositor got: a value set, or a question (which the caption never asks).
struct TRequest {
  bool Question;
  HWND Window;
  DWORD Attribute;
  BOOL Value;
  bool operator==(const TRequest&) const = default;
};

void PrintTo(const TRequest& Request, std::ostream* Out) {
  *Out << (Request.Question ? "asked " : "set ") << Request.Attribute << " = " << Request.Value << " of "
       << Request.Window;
}

// The stand-in's entries are plain functions, so what they record and take is kept here.
std::vector<TRequest> Asked;
std::set<DWORD> Known;

HRESULT WINAPI StandInSet(HWND Wnd, DWORD Attribute, LPCVOID Value, DWORD Size) {
  BOOL Flag = -1;
  if (Size == sizeof(Flag)) std::memcpy(&Flag, Value, sizeof(Flag));
  Asked.push_back({false, Wnd, Attribute, Flag});
  return Known.count(Attribute) ? S_OK : E_INVALIDARG;
}

HRESULT WINAPI StandInGet(HWND Wnd, DWORD Attribute, PVOID, DWORD) {
  Asked.push_back({true, Wnd, Attribute, 0});
  return E_NOTIMPL;
}

template <typename F>
FARPROC AsEntry(F Function) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(Function));
}

class TStandInDwm final : public TDwmLibrary {
 public:
  explicit TStandInDwm(bool Loaded) noexcept : FLoaded(Loaded) {}
  FARPROC Entry(const char* Name) const noexcept override {
    if (!FLoaded) return nullptr;
    if (std::strcmp(Name, "DwmSetWindowAttribute") == 0) return AsEntry(StandInSet);
    if (std::strcmp(Name, "DwmGetWindowAttribute") == 0) return AsEntry(StandInGet);
    return nullptr;
  }

 private:
  bool FLoaded;
};

TEST(DarkCaptionTest, TheCaptionIsSetByTheNumberTheSystemKnowsAndTheFailureIsTold) {
  const Win::WindowHandle Window(
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr));
  ASSERT_TRUE(Window);
  const HWND W = Window.Get();
  const struct {
    const char* Name;
    bool Loaded;
    std::set<DWORD> Known;
    bool Dark;
    std::vector<TRequest> Asked;
    bool Set;
  } Cases[] = {
      {"Windows 10 20H1 and later", true, {20}, true, {{false, W, 20, TRUE}}, true},
      {"light again", true, {20}, false, {{false, W, 20, FALSE}}, true},
      {"Windows 10 1809 to 1909", true, {19}, true, {{false, W, 20, TRUE}, {false, W, 19, TRUE}}, true},
      {"Windows before 10 1809", true, {}, true, {{false, W, 20, TRUE}, {false, W, 19, TRUE}}, false},
      {"no dwmapi", false, {}, true, {}, false},
  };
  for (const auto& Case : Cases) {
    Asked.clear();
    Known = Case.Known;
    EXPECT_EQ(SetDarkCaption(W, Case.Dark, TStandInDwm(Case.Loaded)), Case.Set) << Case.Name;
    EXPECT_EQ(Asked, Case.Asked) << Case.Name;
  }
}

}  // namespace
