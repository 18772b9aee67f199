// One icon of the program in the notification area, kept through Shell_NotifyIconW: added with
// a GUID, so Windows keeps the place the user gave it, or by the owner's id where Windows
// refuses the GUID (it ties one to the path of the program, so a copy from another folder is
// refused); added again when Explorer starts anew; its clicks told as the version-4 callbacks
// tell them.
#pragma once

#include "common/WinHandle.h"

#include <shellapi.h>
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

// Where the icon's calls go: the shell, or a table of answers in the tests.
class TNotifyIconShell {
 public:
  virtual ~TNotifyIconShell() = default;
  virtual bool NotifyIcon(DWORD Message, NOTIFYICONDATAW& Data) = 0;
};

class TSystemNotifyIconShell final : public TNotifyIconShell {
 public:
  bool NotifyIcon(DWORD Message, NOTIFYICONDATAW& Data) override;
};

// The small-icon size at the DPI of the taskbar, which holds the notification area.
int NotifyIconSize() noexcept;

enum TNotifyIconAction { naNone, naSelect, naMenu };
// What a version-4 callback event asks for: a click or the keyboard's selection selects, the
// context menu (by the mouse or the menu key) opens the menu; the keyboard's selection while the
// menu key is held opens the menu too.
TNotifyIconAction DecideNotifyIconAction(UINT Event, bool MenuKeyDown) noexcept;

class TNotifyIcon {
 public:
  // Nothing shows until the first Show. Owner gets the icon's callbacks as CallbackMessage.
  TNotifyIcon(HWND Owner, const GUID& Id, UINT CallbackMessage, TNotifyIconShell& Shell);
  TNotifyIcon(const TNotifyIcon&) = delete;
  TNotifyIcon& operator=(const TNotifyIcon&) = delete;
  ~TNotifyIcon() { Hide(); }

  // The picture and the tooltip; the icon is added where it is not there yet. The previous
  // picture is destroyed once this one is in place.
  void Show(Win::IconHandle Picture, const std::wstring& Tip);
  // Takes the icon out of the notification area, until the next Show.
  void Hide();
  // True while the icon is in the notification area.
  bool Shown() const noexcept { return FShown; }
  // True once Windows refused the GUID and the icon goes by the owner's id.
  bool ByOwnerId() const noexcept { return !FByGuid; }

  // Handles the icon's callbacks and Explorer's "TaskbarCreated"; nothing for any other message.
  std::optional<LRESULT> HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam);

  std::function<void()> OnSelect;
  // With the point where the menu is to open, on the screen.
  std::function<void(POINT At)> OnMenu;
  // Runs once the icon is back after Explorer started anew, whose taskbar may have a new DPI.
  std::function<void()> OnTaskbarCreated;

 private:
  NOTIFYICONDATAW Data(UINT Flags) const;
  bool Call(DWORD Message, UINT Flags);
  bool Add();

  HWND FOwner;
  GUID FId;
  UINT FCallbackMessage;
  TNotifyIconShell& FShell;
  UINT FTaskbarCreated;
  bool FByGuid = true;
  bool FShown = false;
  Win::IconHandle FPicture;
  std::wstring FTip;
};
