// The accessible object of a form's client: the tool bar itself (CHILDID_SELF) and its push
// buttons as simple children 1..N. It reads the form through a link that is cut when the
// window goes; from then on every call fails with CO_E_OBJNOTCONNECTED.
#pragma once

#include "common/WinHandle.h"
#include "ui/ToolBarAccessibility.h"

#include <oleacc.h>

#include <atomic>
#include <memory>

namespace Ui {

class TAccessibleToolBar final : public IAccessible {
 public:
  // Null when there is no memory for it.
  static Win::com_ptr<IAccessible> Create(std::shared_ptr<const TAccessibleLink> Link) noexcept;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Id, void** Object) noexcept override;
  ULONG STDMETHODCALLTYPE AddRef() noexcept override;
  ULONG STDMETHODCALLTYPE Release() noexcept override;

  // IDispatch: clients use the interface's own methods, so there is no type information.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* Count) noexcept override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT Index, LCID Locale, ITypeInfo** Info) noexcept override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID Id, LPOLESTR* Names, UINT Count, LCID Locale,
                                          DISPID* DispIds) noexcept override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID Member, REFIID Id, LCID Locale, WORD Flags, DISPPARAMS* Params,
                                   VARIANT* Result, EXCEPINFO* Exception, UINT* ArgError) noexcept override;

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** Parent) noexcept override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* Count) noexcept override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT Child, IDispatch** Object) noexcept override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT Child, BSTR* Name) noexcept override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT Child, BSTR* Value) noexcept override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT Child, BSTR* Description) noexcept override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT Child, VARIANT* Role) noexcept override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT Child, VARIANT* State) noexcept override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT Child, BSTR* Help) noexcept override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* HelpFile, VARIANT Child, long* Topic) noexcept override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT Child, BSTR* Shortcut) noexcept override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* Focused) noexcept override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* Selected) noexcept override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT Child, BSTR* Action) noexcept override;
  HRESULT STDMETHODCALLTYPE accSelect(long Flags, VARIANT Child) noexcept override;
  HRESULT STDMETHODCALLTYPE accLocation(long* Left, long* Top, long* Width, long* Height,
                                        VARIANT Child) noexcept override;
  HRESULT STDMETHODCALLTYPE accNavigate(long Direction, VARIANT Start, VARIANT* EndUpAt) noexcept override;
  HRESULT STDMETHODCALLTYPE accHitTest(long X, long Y, VARIANT* Child) noexcept override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT Child) noexcept override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT Child, BSTR Name) noexcept override;
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT Child, BSTR Value) noexcept override;

 private:
  explicit TAccessibleToolBar(std::shared_ptr<const TAccessibleLink> Link) noexcept : FLink(std::move(Link)) {}
  ~TAccessibleToolBar() = default;

  std::atomic<ULONG> FReferences{1};
  std::shared_ptr<const TAccessibleLink> FLink;
};

}  // namespace Ui
