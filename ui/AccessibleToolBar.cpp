/*
 * Answers accessibility clients for a form's tool bar through IAccessible. Each call that takes a
 * child id runs it through Resolve, which checks it against the bar the shared link points to at
 * that moment. A cut link, where the bar is null, gives CO_E_OBJNOTCONNECTED. Id CHILDID_SELF (0)
 * is the bar, and ids 1 to N are the buttons, with button k at index k-1 of Buttons(). Text goes
 * out as newly allocated BSTRs and numbers as VT_I4 VARIANTs. The reference count starts at one,
 * so Create hands out the first reference, and Release deletes the object when the count reaches
 * zero.
 */
#include "ui/AccessibleToolBar.h"

#include "ui/Oleacc.h"

#include <new>

namespace Ui {

namespace {

// What a child id names: the tool bar itself (CHILDID_SELF) or one of its buttons (1..N).
struct TTarget {
  // Filled in by Resolve from the link and null until then.
  const TToolBarAccessibility* Bar = nullptr;
  long Id = CHILDID_SELF;

  bool IsSelf() const noexcept { return Id == CHILDID_SELF; }
  // Ids are one-based, so id 1 is index 0. This only means something for a button: for
  // CHILDID_SELF the subtraction wraps around.
  size_t Index() const noexcept { return static_cast<size_t>(Id - 1); }
  // Precondition: the target is not self and its id has passed Resolve's range check.
  const TAccessibleButton& Button() const noexcept { return Bar->Buttons()[Index()]; }
};

// The bar is checked before the id, so a cut link reports CO_E_OBJNOTCONNECTED whatever the id is.
// Only VT_I4 ids from 0 to the button count pass. With 3 buttons, 3 is accepted, while 4 or -1
// give E_INVALIDARG.
HRESULT Resolve(const TAccessibleLink& Link, const VARIANT& Child, TTarget& Target) noexcept {
  Target.Bar = Link.Bar;
  if (!Target.Bar) return CO_E_OBJNOTCONNECTED;
  // The test is > rather than >= because ids are one-based, so the count itself names the last
  // button.
  if (Child.vt != VT_I4 || Child.lVal < 0 || static_cast<size_t>(Child.lVal) > Target.Bar->Buttons().size())
    return E_INVALIDARG;
  Target.Id = Child.lVal;
  return S_OK;
}

HRESULT ReturnText(const std::wstring& Text, BSTR* Out) noexcept {
  *Out = SysAllocStringLen(Text.data(), static_cast<UINT>(Text.size()));
  // If allocation fails, *Out is left null and the result is E_OUTOFMEMORY.
  return *Out ? S_OK : E_OUTOFMEMORY;
}

HRESULT ReturnNumber(long Value, VARIANT* Out) noexcept {
  Out->vt = VT_I4;
  Out->lVal = Value;
  return S_OK;
}

// The answer to a property the tool bar and its buttons do not have, once the id is checked.
HRESULT NoSuchProperty(const TAccessibleLink& Link, const VARIANT& Child) noexcept {
  TTarget Target;
  const HRESULT Result = Resolve(Link, Child, Target);
  // Resolve's failure wins. A valid id gets DISP_E_MEMBERNOTFOUND, which is the answer for an
  // unsupported property.
  return FAILED(Result) ? Result : DISP_E_MEMBERNOTFOUND;
}

// Where navigation from a button leads among its siblings, laid out left to right.
long NavigateFromButton(long Direction, long Id, long Count) noexcept {
  // Next and right lead to the following button, previous and left to the one before. Up, down,
  // any other direction, or stepping off either end gives CHILDID_SELF, which the caller turns
  // into S_FALSE. With 3 buttons, next from 3 gives CHILDID_SELF and left from 2 gives 1.
  switch (Direction) {
    case NAVDIR_NEXT:
    case NAVDIR_RIGHT:
      return Id < Count ? Id + 1 : CHILDID_SELF;
    case NAVDIR_PREVIOUS:
    case NAVDIR_LEFT:
      return Id > 1 ? Id - 1 : CHILDID_SELF;
  }
  return CHILDID_SELF;
}

}  // namespace

Win::com_ptr<IAccessible> TAccessibleToolBar::Create(std::shared_ptr<const TAccessibleLink> Link) noexcept {
  Win::com_ptr<IAccessible> Object;
  *Object.Put() = new (std::nothrow) TAccessibleToolBar(std::move(Link));
  return Object;
}

HRESULT STDMETHODCALLTYPE TAccessibleToolBar::QueryInterface(REFIID Id, void** Object) noexcept {
  if (!Object) return E_POINTER;
  // One pointer serves all three identities, since IAccessible derives from IDispatch, which
  // derives from IUnknown.
  if (Id == __uuidof(IUnknown) || Id == __uuidof(IDispatch) || Id == AccessibleInterfaceId) {
    *Object = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  *Object = nullptr;
  return E_NOINTERFACE;
}

// The count is atomic, so AddRef and Release from several threads keep it consistent.
ULONG STDMETHODCALLTYPE TAccessibleToolBar::AddRef() noexcept { return ++FReferences; }

ULONG STDMETHODCALLTYPE TAccessibleToolBar::Release() noexcept {
  // The decremented value is kept in a local because after delete this no member may be read.
  const ULONG Left = --FReferences;
  if (!Left) delete this;
  return Left;
}

HRESULT STDMETHODCALLTYPE TAccessibleToolBar::GetTypeInfoCount(UINT* Count) noexcept {
  if (!Count) return E_POINTER;
  *Count = 0;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE TAccessibleToolBar::GetTypeInfo(UINT, LCID, ITypeInfo** Info) noexcept {
  // The pointer is cleared only when the caller supplied one.
  if (Info) *Info = nullptr;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TAccessibleToolBar::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) noexcept {
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TAccessibleToolBar::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                                     UINT*) noexcept {
  return E_NOTIMPL;
}

// The system's object for the window, with its frame, caption and close box.
HRESULT STDMETHODCALLTYPE TAccessibleToolBar::get_accParent(IDispatch** Parent) noexcept {
  if (!Parent) return E_POINTER;
  *Parent = nullptr;
  const TToolBarAccessibility* Bar = FLink->Bar;
  if (!Bar) return CO_E_OBJNOTCONNECTED;
  // With no library from Oleacc() there is no window object to return, so the call fails with
  // E_FAIL and a null parent.
  const TOleacc* Library = Oleacc();
  if (!Library) return E_FAIL;
  return Library->AccessibleObjectFromWindow(Bar->Handle(), static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                             reinterpret_cast<void**>(Parent));
}

HRESULT STDMETHODCALLTYPE TAccessibleToolBar::get_accChildCount(long* Count) noexcept {
  if (!Count) return E_POINTER;
  *Count = 0;
  const TToolBarAccessibility* Bar = FLink->Bar;
  if (!Bar) return CO_E_OBJNOTCONNECTED;
  *Count = static_cast<long>(Bar->Buttons().size());
  return S_OK;
}

// The buttons are simple children: they have no objects of their own.
HRESULT STDMETHODCALLTYPE TAccessibleToolBar::get_accChild(VARIANT Child, IDispatch** Object) noexcept {
  if (!Object) return E_POINTER;
  *Object = nullptr;
  TTarget Target;
  const HRESULT Result = Resolve(*FLink, Child, Target);
  if (FAILED(Result)) return Result;
  // A button gets S_FALSE with a null object, which means a simple element addressed through its
  // parent. The bar is not its own child, so CHILDID_SELF is rejected.
  return Target.IsSelf() ? E_INVALIDARG : S_FALSE;
}

HRESULT STDMETHODCALLTYPE TAccessibleToolBar::get_accName(VARIANT Child, BSTR* Name) noexcept {
  if (!Name) return E_POINTER;
  *Name = nullptr;
  TTarget Target;
  const HRESULT Result = Resolve(*FLink, Child, Target);
  if (FAILED(Result)) return Result;
  return ReturnText(Target.IsSelf() ? Target.Bar->Name() : Target.Button().Name, Name);
}

// The tool bar has a value of its own; its buttons have none.
HRESULT STDMETHODCALLTYPE TAccessibleToolBar::get_accValue(VARIANT Child, BSTR* Value) noexcept {
  if (!Value) return E_POINTER;
  *Value = nullptr;
  TTarget Target;
  const HRESULT Result = Resolve(*FLink, Child, Target);
  if (FAILED(Result)) return Result;
  // Only the bar's value is text. Asking a button for one gives DISP_E_MEMBERNOTFOUND.
  return Target.IsSelf() ? ReturnText(Target.Bar->Value(), Value) : DISP_E_MEMBERNOTFOUND;
}

HRESULT STDMETHODCALLTYPE TAccessibleToolBar::get_accDescription(VARIANT Child, BSTR* Description) noexcept {
  if (!Description) return E_POINTER;
  *Description = nullptr;
  return NoSuchProperty(*FLink, Child);
}

HRESULT STDMETHODCALLTYPE TAccessibleToolBar::get_accRole(VARIANT Child, VARIANT* Role) noexcept {
  if (!Role) return E_POINTER;
  // The VARIANT is initialised first so that every failure path leaves it VT_EMPTY.
  VariantInit(Role);
  TTarget Target;
  const HRESULT Result = Resolve(*FLink, Child, Target);
  if (FAILED(Result)) return Result;
  return ReturnNumber(Target.IsSelf() ? ROLE_SYSTEM_TOOLBAR : ROLE_SYSTEM_PUSHBUTTON, Role);
}

// The buttons have no pressed, focused or disabled state, only the checked one of a button that
// stands for what is chosen now; all of it is hidden with the window.
HRESULT STDMETHODCALLTYPE TAccessibleToolBar::get_accState(VARIANT Child, VARIANT* State) noexcept {
  if (!State) return E_POINTER;
  VariantInit(State);
  TTarget Target;
  const HRESULT Result = Resolve(*FLink, Child, Target);
  if (FAILED(Result)) return Result;
  // The checked flag applies only to buttons. The bar itself contributes 0.
  const long Checked = !Target.IsSelf() && Target.Button().Checked ? STATE_SYSTEM_CHECKED : 0;
  // A hidden window marks the bar and every button invisible. A checked button in a hidden window
  // thus reports STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_CHECKED.
  return ReturnNumber((IsWindowVisible(Target.Bar->Handle()) ? 0 : STATE_SYSTEM_INVISIBLE) | Checked, State);
}

HRESULT STDMETHODCALLTYPE TAccessibleToolBar::get_accHelp(VARIANT Child, BSTR* Help) noexcept {
  if (!Help) return E_POINTER;
  *Help = nullptr;
  return NoSuchProperty(*FLink, Child);
}

HRESULT STDMETHODCALLTYPE TAccessibleToolBar::get_accHelpTopic(BSTR* HelpFile, VARIANT Child, long* Topic) noexcept {
  // Both out pointers are required, and both are cleared before the id is checked.
  if (!HelpFile || !Topic) return E_POINTER;
  *HelpFile = nullptr;
  *Topic = 0;
  return NoSuchProperty(*FLink, Child);
}

HRESULT STDMETHODCALLTYPE TAccessibleToolBar::get_accKeyboardShortcut(VARIANT Child, BSTR* Shortcut) noexcept {
  if (!Shortcut) return E_POINTER;
  *Shortcut = nullptr;
  TTarget Target;
  const HRESULT Result = Resolve(*FLink, Child, Target);
  if (FAILED(Result)) return Result;
  // The bar has no shortcut, which gives S_FALSE with a null string. A button returns its own
  // shortcut text, even when that text is empty.
  return Target.IsSelf() ? S_FALSE : ReturnText(Target.Button().Shortcut, Shortcut);
}

// The keyboard focus is the window itself when it has it; the buttons never take it.
HRESULT STDMETHODCALLTYPE TAccessibleToolBar::get_accFocus(VARIANT* Focused) noexcept {
  if (!Focused) return E_POINTER;
  VariantInit(Focused);
  const TToolBarAccessibility* Bar = FLink->Bar;
  if (!Bar) return CO_E_OBJNOTCONNECTED;
  // Only the bar itself is ever named as focused. Focus anywhere else gives S_FALSE with VT_EMPTY.
  return GetFocus() == Bar->Handle() ? ReturnNumber(CHILDID_SELF, Focused) : S_FALSE;
}

HRESULT STDMETHODCALLTYPE TAccessibleToolBar::get_accSelection(VARIANT* Selected) noexcept {
  if (!Selected) return E_POINTER;
  VariantInit(Selected);
  // Nothing is ever selected, but a cut link is still reported as such.
  return FLink->Bar ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED;
}

HRESULT STDMETHODCALLTYPE TAccessibleToolBar::get_accDefaultAction(VARIANT Child, BSTR* Action) noexcept {
  if (!Action) return E_POINTER;
  *Action = nullptr;
  TTarget Target;
  const HRESULT Result = Resolve(*FLink, Child, Target);
  if (FAILED(Result)) return Result;
  // Every button shares the bar's one default action text.
  return Target.IsSelf() ? S_FALSE : ReturnText(Target.Bar->DefaultAction(), Action);
}

HRESULT STDMETHODCALLTYPE TAccessibleToolBar::accSelect(long, VARIANT Child) noexcept {
  return NoSuchProperty(*FLink, Child);
}

HRESULT STDMETHODCALLTYPE TAccessibleToolBar::accLocation(long* Left, long* Top, long* Width, long* Height,
                                                          VARIANT Child) noexcept {
  if (!Left || !Top || !Width || !Height) return E_POINTER;
  *Left = *Top = *Width = *Height = 0;
  TTarget Target;
  const HRESULT Result = Resolve(*FLink, Child, Target);
  if (FAILED(Result)) return Result;
  // The width and height come from the rectangle's edges. For example, {10, 20, 34, 44} gives left
  // 10, top 20, width 24 and height 24.
  const RECT Rect = Target.IsSelf() ? Target.Bar->ClientRect() : Target.Bar->ButtonRect(Target.Index());
  *Left = Rect.left;
  *Top = Rect.top;
  *Width = Rect.right - Rect.left;
  *Height = Rect.bottom - Rect.top;
  return S_OK;
}

// From the tool bar to its first or last button, and between the buttons; siblings of the
// tool bar itself are the window's business.
HRESULT STDMETHODCALLTYPE TAccessibleToolBar::accNavigate(long Direction, VARIANT Start, VARIANT* EndUpAt) noexcept {
  if (!EndUpAt) return E_POINTER;
  VariantInit(EndUpAt);
  TTarget Target;
  const HRESULT Result = Resolve(*FLink, Start, Target);
  if (FAILED(Result)) return Result;
  const long Count = static_cast<long>(Target.Bar->Buttons().size());
  long Found = CHILDID_SELF;
  // First and last child are asked only of the bar, and from a button they are rejected. With no
  // buttons, Found stays CHILDID_SELF and the answer is S_FALSE.
  if (Direction == NAVDIR_FIRSTCHILD || Direction == NAVDIR_LASTCHILD) {
    if (!Target.IsSelf()) return E_INVALIDARG;
    if (Count) Found = Direction == NAVDIR_FIRSTCHILD ? 1 : Count;
  } else if (!Target.IsSelf()) {
    Found = NavigateFromButton(Direction, Target.Id, Count);
  }
  return Found == CHILDID_SELF ? S_FALSE : ReturnNumber(Found, EndUpAt);
}

HRESULT STDMETHODCALLTYPE TAccessibleToolBar::accHitTest(long X, long Y, VARIANT* Child) noexcept {
  if (!Child) return E_POINTER;
  VariantInit(Child);
  const TToolBarAccessibility* Bar = FLink->Bar;
  if (!Bar) return CO_E_OBJNOTCONNECTED;
  const POINT Point{X, Y};
  const RECT Client = Bar->ClientRect();
  // A point outside the client rectangle belongs to no part of this object.
  if (!PtInRect(&Client, Point)) return S_FALSE;
  // Buttons are tested in order, so where rectangles overlap the lower id wins. A point inside the
  // client but on no button is the bar itself.
  for (size_t I = 0; I < Bar->Buttons().size(); ++I) {
    const RECT Button = Bar->ButtonRect(I);
    if (PtInRect(&Button, Point)) return ReturnNumber(static_cast<long>(I + 1), Child);
  }
  return ReturnNumber(CHILDID_SELF, Child);
}

HRESULT STDMETHODCALLTYPE TAccessibleToolBar::accDoDefaultAction(VARIANT Child) noexcept {
  TTarget Target;
  const HRESULT Result = Resolve(*FLink, Child, Target);
  if (FAILED(Result)) return Result;
  if (Target.IsSelf()) return DISP_E_MEMBERNOTFOUND;
  // The result depends only on whether PostDefaultAction reports success.
  return Target.Bar->PostDefaultAction(Target.Index()) ? S_OK : E_FAIL;
}

// Names and values cannot be set.
HRESULT STDMETHODCALLTYPE TAccessibleToolBar::put_accName(VARIANT, BSTR) noexcept { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE TAccessibleToolBar::put_accValue(VARIANT, BSTR) noexcept { return E_NOTIMPL; }

}  // namespace Ui
