// One icon of the program in the notification area, kept through Shell_NotifyIconW: added with
// a GUID, so Windows keeps the place the user gave it, or by the owner's id where Windows
// refuses the GUID (it ties one to the path of the program, so a copy from another folder is
// refused); added again when Explorer starts anew; its clicks told as the version-4 callbacks
// tell them.
#pragma once

#include "common/WinHandle.h"
#include "system/NotifyIconClicks.h"

#include <shellapi.h>
#include <windows.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// Where the icon's calls go: the shell, or a table of answers in the tests.
class TNotifyIconShell {
 public:
  virtual ~TNotifyIconShell() = default;
  virtual bool NotifyIcon(DWORD Message, NOTIFYICONDATAW& Data) = 0;
  // Lets Message reach Window from a process of a lower integrity level.
  virtual bool AllowMessage(HWND Window, UINT Message) = 0;
};

class TSystemNotifyIconShell final : public TNotifyIconShell {
 public:
  bool NotifyIcon(DWORD Message, NOTIFYICONDATAW& Data) override;
  bool AllowMessage(HWND Window, UINT Message) override;
};

// The small-icon size at the DPI of the taskbar, which holds the notification area.
int NotifyIconSize() noexcept;

// The pause before each new try of an add the shell refused, in milliseconds: over the first
// minute, after which Explorer's "TaskbarCreated" or the next picture tries again.
inline constexpr UINT NotifyIconRetryDelays[] = {2000, 4000, 8000, 16000, 30000};
// The owner's timer that runs while an add is to be tried again.
inline constexpr UINT_PTR NotifyIconRetryTimerId = 0x4D49;

class TNotifyIcon {
 public:
  // Nothing shows until the first Show. Owner gets the icon's callbacks as CallbackMessage, and
  // Explorer's "TaskbarCreated" even while it runs at a higher integrity level than Explorer.
  TNotifyIcon(HWND Owner, const GUID& Id, UINT CallbackMessage, TNotifyIconShell& Shell);
  TNotifyIcon(const TNotifyIcon&) = delete;
  TNotifyIcon& operator=(const TNotifyIcon&) = delete;
  ~TNotifyIcon() { Hide(); }

  // The picture and the tooltip; the icon is added where it is not there yet. The previous
  // picture is destroyed once this one is in place. An add the shell refuses at the first Show
  // (or of an icon that went) is tried again on the owner's timer, NotifyIconRetryDelays apart.
  void Show(Win::IconHandle Picture, const std::wstring& Tip);
  // Takes the icon out of the notification area, until the next Show; no more tries.
  void Hide();
  // True while the icon is in the notification area.
  bool Shown() const noexcept { return FShown; }
  // True once Windows refused the GUID and the icon goes by the owner's id.
  bool ByOwnerId() const noexcept { return !FByGuid; }

  // True while the shell tells the icon's clicks in version 4's callbacks.
  bool Version4() const noexcept { return FVersion4; }

  // Handles the icon's callbacks, Explorer's "TaskbarCreated" and the retry timer; nothing for any
  // other message.
  std::optional<LRESULT> HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam);

  std::function<void()> OnSelect;
  // With the point where the menu is to open, on the screen.
  std::function<void(POINT At)> OnMenu;
  // Runs once the icon is back after Explorer started anew, whose taskbar may have a new DPI.
  std::function<void()> OnTaskbarCreated;
  // Runs when the icon comes into the notification area or goes from it, other than by Hide.
  std::function<void()> OnShownChange;

 private:
  NOTIFYICONDATAW Data(UINT Flags) const;
  bool Call(DWORD Message, UINT Flags);
  bool Add();
  // Adds the icon; FreshTries starts the timer's tries over where the shell refuses.
  void TryAdd(bool FreshTries);
  void RetryTimer();
  void StopRetries();

  HWND FOwner;
  GUID FId;
  UINT FCallbackMessage;
  TNotifyIconShell& FShell;
  UINT FTaskbarCreated;
  bool FByGuid = true;
  bool FShown = false;
  bool FVersion4 = false;
  // The next of NotifyIconRetryDelays, while the timer runs.
  std::optional<std::size_t> FRetry;
  TNotifyIconClicks FClicks;
  Win::IconHandle FPicture;
  std::wstring FTip;
};
