/*
 * Keeps the buttons and the bar's value that assistive technology reads, and raises a WinEvent for
 * each change while the form has a window. A WM_GETOBJECT for the client is answered with one
 * accessible object, made at the first request and tied to this bar through the shared link. A
 * default action comes back as a registered message posted to the form, which calls the button's
 * OnClick. At WM_DESTROY or destruction the link is cut and the object released.
 */
#include "ui/ToolBarAccessibility.h"

#include "ui/AccessibleToolBar.h"
#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/Oleacc.h"

namespace Ui {

namespace {

// Registered rather than taken from WM_APP, so it can never meet a message of the form's own.
const wchar_t DefaultActionMessageName[] = L"Ui.TToolBarAccessibility.DefaultAction";

// Treating the rectangle as two points maps its top-left and bottom-right corners; a null target
// window means screen coordinates.
RECT ToScreen(HWND Wnd, RECT Rect) noexcept {
  MapWindowPoints(Wnd, nullptr, reinterpret_cast<POINT*>(&Rect), 2);
  return Rect;
}

}  // namespace

TToolBarAccessibility::TToolBarAccessibility(TForm& Owner, std::wstring Name, std::wstring DefaultAction)
    : FOwner(Owner), FName(std::move(Name)), FDefaultAction(std::move(DefaultAction)) {
  // The link points back here so the objects handed out can read the bar; Disconnect sets it to
  // null.
  FLink->Bar = this;
}

TToolBarAccessibility::~TToolBarAccessibility() { Disconnect(); }

void TToolBarAccessibility::Add(const TControl& Button, std::wstring Name, std::wstring Shortcut) {
  FButtons.push_back({&Button, std::move(Name), std::move(Shortcut)});
  // Adding notifies only while the window is visible; removing notifies whenever a window exists.
  if (Handle() && IsWindowVisible(Handle())) NotifyWinEvent(EVENT_OBJECT_REORDER, Handle(), OBJID_CLIENT, CHILDID_SELF);
}

void TToolBarAccessibility::RemoveLast() {
  if (FButtons.empty()) return;
  FButtons.pop_back();
  if (Handle()) NotifyWinEvent(EVENT_OBJECT_REORDER, Handle(), OBJID_CLIENT, CHILDID_SELF);
}

void TToolBarAccessibility::SetButton(const TControl& Button, const std::wstring& Name, bool Checked) {
  for (size_t I = 0; I < FButtons.size(); ++I) {
    TAccessibleButton& Item = FButtons[I];
    if (Item.Control != &Button) continue;
    // Child ids count from 1, because 0 (CHILDID_SELF) is the bar itself: index 0 is child 1.
    const LONG Child = static_cast<LONG>(I + 1);
    if (Item.Name != Name) {
      Item.Name = Name;
      if (Handle()) NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Handle(), OBJID_CLIENT, Child);
    }
    if (Item.Checked != Checked) {
      Item.Checked = Checked;
      if (Handle()) NotifyWinEvent(EVENT_OBJECT_STATECHANGE, Handle(), OBJID_CLIENT, Child);
    }
    // Only the first entry for the control is updated; a control that was never added changes
    // nothing.
    return;
  }
}

void TToolBarAccessibility::SetValue(std::wstring Value) {
  // Setting the same value raises no event.
  if (Value == FValue) return;
  FValue = std::move(Value);
  if (Handle()) NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
}

std::optional<LRESULT> TToolBarAccessibility::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  // OBJID_CLIENT comes as a 32-bit value, with or without its sign extended.
  if (Msg == WM_GETOBJECT && static_cast<DWORD>(LParam) == static_cast<DWORD>(OBJID_CLIENT))
    return AnswerGetObject(WParam);
  // FActionMessage is 0 until the first object is made, and the guard keeps WM_NULL, message 0,
  // from being taken as an action.
  if (FActionMessage && Msg == FActionMessage) {
    // WParam is the index that PostDefaultAction posted; an index at or past the end, as for a
    // button removed after the post, is skipped, yet the message still counts as handled.
    if (WParam < FButtons.size() && FButtons[WParam].Control->OnClick) FButtons[WParam].Control->OnClick();
    return 0;
  }
  // The link is cut but nullopt is still returned, so the form's own WM_DESTROY handling runs.
  if (Msg == WM_DESTROY) Disconnect();
  return std::nullopt;
}

// Without the library or the object the system's standard client object answers instead.
std::optional<LRESULT> TToolBarAccessibility::AnswerGetObject(WPARAM WParam) {
  const TOleacc* Library = Oleacc();
  // No library means no answer, and the form's default handling applies.
  if (!Library) return std::nullopt;
  if (!FObject) {
    // The message is registered before the object exists, so the object can post actions from its
    // first call.
    if (!FActionMessage) FActionMessage = RegisterWindowMessageW(DefaultActionMessageName);
    // Made once and kept; every later request hands out the same object.
    FObject = TAccessibleToolBar::Create(FLink);
    if (!FObject) return std::nullopt;
  }
  // Wine sends a wParam of its own; the library expects it back unchanged.
  return Library->LresultFromObject(AccessibleInterfaceId, WParam, FObject.Get());
}

void TToolBarAccessibility::Disconnect() noexcept {
  // The link is cut first, so an object a client still holds reports that it is disconnected;
  // Reset then drops only this side's reference.
  FLink->Bar = nullptr;
  FObject.Reset();
}

HWND TToolBarAccessibility::Handle() const noexcept { return FOwner.Handle(); }

RECT TToolBarAccessibility::ButtonRect(size_t Index) const noexcept {
  // Index is not checked; it must be below Buttons().size().
  return ToScreen(Handle(), FButtons[Index].Control->BoundsRect());
}

RECT TToolBarAccessibility::ClientRect() const noexcept {
  RECT Client{};
  GetClientRect(Handle(), &Client);
  return ToScreen(Handle(), Client);
}

bool TToolBarAccessibility::PostDefaultAction(size_t Index) const noexcept {
  // Returns false when the post fails; the index is checked against the list only when the message
  // is handled.
  return PostMessageW(Handle(), FActionMessage, Index, 0) != FALSE;
}

}  // namespace Ui
