/*
 * Wraps the getters of an IAccessible as test helpers that return std::optional, empty unless the
 * call returns exactly S_OK. Each reader builds a VT_I4 child id with ChildId, calls one getter,
 * and passes the result to TakeText or TakeNumber. Those two copy the value out, then free the
 * BSTR or clear the VARIANT whether or not the call succeeded. AccessibleOf gets the object the
 * readers take.
 */
#include "tests/support/AccessibleReader.h"

#include "ui/Oleacc.h"

namespace TestSupport {

namespace {

// S_FALSE also gives no value. The length comes from SysStringLen, so embedded nulls survive. The
// string is freed on every path, and SysFreeString accepts null.
std::optional<std::wstring> TakeText(HRESULT Result, BSTR Text) {
  std::optional<std::wstring> Read;
  if (Result == S_OK && Text) Read.emplace(Text, SysStringLen(Text));
  SysFreeString(Text);
  return Read;
}

// Only VT_I4 counts, so a role given as a VT_BSTR or a hit on a child object given as VT_DISPATCH
// reads as empty. VariantClear then releases whatever the variant held.
std::optional<long> TakeNumber(HRESULT Result, VARIANT& Value) {
  std::optional<long> Read;
  if (Result == S_OK && Value.vt == VT_I4) Read = Value.lVal;
  VariantClear(&Value);
  return Read;
}

}  // namespace

Win::com_ptr<IAccessible> AccessibleOf(HWND Wnd, LONG ObjectId) {
  Win::com_ptr<IAccessible> Object;
  // Reset so that a failed call always hands back null rather than whatever Put left behind.
  if (FAILED(AccessibleObjectFromWindow(Wnd, static_cast<DWORD>(ObjectId), Ui::AccessibleInterfaceId,
                                        reinterpret_cast<void**>(Object.Put()))))
    Object.Reset();
  return Object;
}

// A VT_I4 variant owns nothing, so callers pass it by value and never clear it.
VARIANT ChildId(long Id) {
  VARIANT Child;
  VariantInit(&Child);
  Child.vt = VT_I4;
  Child.lVal = Id;
  return Child;
}

std::optional<std::wstring> ReadName(IAccessible* Object, long Child) {
  BSTR Text = nullptr;
  const HRESULT Result = Object->get_accName(ChildId(Child), &Text);
  return TakeText(Result, Text);
}

std::optional<std::wstring> ReadShortcut(IAccessible* Object, long Child) {
  BSTR Text = nullptr;
  const HRESULT Result = Object->get_accKeyboardShortcut(ChildId(Child), &Text);
  return TakeText(Result, Text);
}

std::optional<std::wstring> ReadValue(IAccessible* Object, long Child) {
  BSTR Text = nullptr;
  const HRESULT Result = Object->get_accValue(ChildId(Child), &Text);
  return TakeText(Result, Text);
}

std::optional<std::wstring> ReadDefaultAction(IAccessible* Object, long Child) {
  BSTR Text = nullptr;
  const HRESULT Result = Object->get_accDefaultAction(ChildId(Child), &Text);
  return TakeText(Result, Text);
}

std::optional<long> ReadRole(IAccessible* Object, long Child) {
  VARIANT Role;
  VariantInit(&Role);
  const HRESULT Result = Object->get_accRole(ChildId(Child), &Role);
  return TakeNumber(Result, Role);
}

std::optional<long> ReadState(IAccessible* Object, long Child) {
  VARIANT State;
  VariantInit(&State);
  const HRESULT Result = Object->get_accState(ChildId(Child), &State);
  return TakeNumber(Result, State);
}

std::optional<long> ReadChildCount(IAccessible* Object) {
  long Count = 0;
  if (Object->get_accChildCount(&Count) != S_OK) return std::nullopt;
  return Count;
}

std::optional<RECT> ReadLocation(IAccessible* Object, long Child) {
  long Left = 0, Top = 0, Width = 0, Height = 0;
  if (Object->accLocation(&Left, &Top, &Width, &Height, ChildId(Child)) != S_OK) return std::nullopt;
  // accLocation gives the width and height, not the far corner: left 10, top 20, width 100, height
  // 30 becomes RECT{10, 20, 110, 50}.
  return RECT{Left, Top, Left + Width, Top + Height};
}

std::optional<long> HitTest(IAccessible* Object, POINT ScreenPoint) {
  VARIANT Child;
  VariantInit(&Child);
  // accHitTest gives VT_EMPTY outside the object, which TakeNumber turns into an empty result.
  const HRESULT Result = Object->accHitTest(ScreenPoint.x, ScreenPoint.y, &Child);
  return TakeNumber(Result, Child);
}

}  // namespace TestSupport
