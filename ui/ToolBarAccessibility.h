// What assistive technology sees of a form's client: a tool bar of push buttons, one for each
// picture button, each with a name, a keyboard shortcut and a default action that clicks it.
#pragma once

#include "common/WinHandle.h"

#include <oleacc.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ui {

class TForm;
class TControl;
class TToolBarAccessibility;

// Shared by the form's side and every accessible object it hands out; cut when the window
// goes, so an object a client keeps longer only reports that it is disconnected.
struct TAccessibleLink {
  const TToolBarAccessibility* Bar = nullptr;
};

struct TAccessibleButton {
  const TControl* Control = nullptr;
  std::wstring Name;
  std::wstring Shortcut;
  bool Checked = false;
};

class TToolBarAccessibility {
 public:
  TToolBarAccessibility(TForm& Owner, std::wstring Name, std::wstring DefaultAction);
  TToolBarAccessibility(const TToolBarAccessibility&) = delete;
  TToolBarAccessibility& operator=(const TToolBarAccessibility&) = delete;
  ~TToolBarAccessibility();

  // The buttons, in the order of their child ids (1, 2, ...).
  void Add(const TControl& Button, std::wstring Name, std::wstring Shortcut);
  // Takes the button added last away, before its control goes.
  void RemoveLast();
  // Names a button anew and says whether it is checked, telling assistive technology of a change.
  void SetButton(const TControl& Button, const std::wstring& Name, bool Checked);

  // The tool bar's own value, "" while it has none. Setting another one tells assistive
  // technology that it changed.
  const std::wstring& Value() const noexcept { return FValue; }
  void SetValue(std::wstring Value);

  // The form passes every message here first: this answers the client's WM_GETOBJECT, runs
  // the default actions posted to the form and cuts the link at WM_DESTROY; nothing for the rest.
  std::optional<LRESULT> HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam);

  // What the accessible objects read while the window lives.
  HWND Handle() const noexcept;
  const std::wstring& Name() const noexcept { return FName; }
  const std::wstring& DefaultAction() const noexcept { return FDefaultAction; }
  const std::vector<TAccessibleButton>& Buttons() const noexcept { return FButtons; }
  // A button's rectangle on the screen (Index counts from 0).
  RECT ButtonRect(size_t Index) const noexcept;
  RECT ClientRect() const noexcept;
  // Clicks the button from the form's own message loop, so the caller is not held for the command.
  bool PostDefaultAction(size_t Index) const noexcept;

 private:
  std::optional<LRESULT> AnswerGetObject(WPARAM WParam);
  void Disconnect() noexcept;

  TForm& FOwner;
  std::wstring FName;
  std::wstring FDefaultAction;
  std::wstring FValue;
  std::vector<TAccessibleButton> FButtons;
  // Not make_shared: without run-time type information its deleter lookup calls into a part of the
  // C++ library that brings the runtime's guards, and the thread library's waiting, along.
  std::shared_ptr<TAccessibleLink> FLink{new TAccessibleLink()};
  Win::com_ptr<IAccessible> FObject;  // made at the first request and handed out each time
  UINT FActionMessage = 0;            // registered with the first object
};

}  // namespace Ui
