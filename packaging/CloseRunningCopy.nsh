; Ends a running Morvane the way a user would: a close request to its window, so the bar
; saves its position, then a wait until neither its single-instance mutex nor a window of
; its own is left.
; Defines CloseRunningCopy for the installer and un.CloseRunningCopy for the uninstaller.
; Both leave "1" on the stack when no copy runs any more, "0" when one is still running
; after the time-out, and set $CopyWasRunning to 1 when they found one.
; MORVANE_MUTEX, the name of the program's mutex, comes from the build.

!define MORVANE_TITLE "Morvane"
!include WinMessages.nsh
!include Win\WinNT.nsh
!define /ifndef SMTO_ABORTIFHUNG 0x0002
!define /ifndef PROCESS_QUERY_LIMITED_INFORMATION 0x1000
; Polls of 100 ms: the copy gets ten seconds to save and end.
!define CLOSE_POLLS 100
; A copy still starting may have no window yet: ask again every two seconds.
!define CLOSE_ASK_EVERY 20

!macro MORVANE_CLOSE_RUNNING_COPY Prefix
; Pushes 1 when the top-level window on the stack belongs to a process started from a file
; named Morvane.exe, else 0: a folder window that happens to show a folder named Morvane
; is left alone.
Function ${Prefix}IsMorvaneWindow
  Exch $0
  Push $1
  Push $2
  System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r1)'
  System::Call 'kernel32::OpenProcess(i ${PROCESS_QUERY_LIMITED_INFORMATION}, i 0, i r1) p .r2'
  StrCpy $0 0
  StrCmp $2 0 done
  System::Call 'kernel32::QueryFullProcessImageNameW(p r2, i 0, w .r1, *i ${NSIS_MAX_STRLEN})'
  System::Call 'kernel32::CloseHandle(p r2)'
  StrCpy $1 $1 "" -12
  StrCmp $1 "\Morvane.exe" 0 done
  StrCpy $0 1
  done:
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

Function ${Prefix}CloseRunningCopy
  Push $0
  Push $1
  Push $2
  Push $3
  StrCpy $0 0
  poll:
    ; $1: a copy still shows signs of life, by its guard or by a window of its own.
    StrCpy $1 0
    System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w "${MORVANE_MUTEX}") p .r2'
    StrCmp $2 0 look_for_windows
    System::Call 'kernel32::CloseHandle(p r2)'
    StrCpy $1 1
    look_for_windows:
    StrCpy $2 0
    next_window:
      System::Call 'user32::FindWindowExW(p 0, p r2, p 0, w "${MORVANE_TITLE}") p .r2'
      StrCmp $2 0 windows_seen
      Push $2
      Call ${Prefix}IsMorvaneWindow
      Pop $3
      StrCmp $3 1 0 next_window
      StrCpy $1 1
      IntOp $3 $0 % ${CLOSE_ASK_EVERY}
      IntCmp $3 0 0 next_window next_window
      ; The hidden application window may carry the same title: only visible windows are asked.
      System::Call 'user32::IsWindowVisible(p r2) i .r3'
      IntCmp $3 0 next_window
      ; One request per round: the window asked may be gone before the search goes on.
      System::Call 'user32::SendMessageTimeoutW(p r2, i ${WM_CLOSE}, p 0, p 0, i ${SMTO_ABORTIFHUNG}, i 5000, *p .r3)'
    windows_seen:
    StrCmp $1 0 gone
    StrCpy $CopyWasRunning 1
    IntOp $0 $0 + 1
    IntCmp $0 ${CLOSE_POLLS} timed_out
    Sleep 100
    Goto poll
  timed_out:
    StrCpy $1 0
    Goto done
  gone:
    StrCpy $1 1
  done:
  Pop $3
  Pop $2
  Exch $1
  Exch
  Pop $0
FunctionEnd
!macroend

; Closes a running copy, or ends the run with exit code 2 when it will not close
; (silent runs do not ask).
!macro MORVANE_REQUIRE_NO_RUNNING_COPY Prefix
  retry_close:
  Call ${Prefix}CloseRunningCopy
  Pop $R0
  StrCmp $R0 1 closed
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(StillRunning)" /SD IDCANCEL IDRETRY retry_close
  SetErrorLevel 2
  Quit
  closed:
!macroend

; Removes the file named on the stack; a copy that ended just now may hold it for a moment.
!macro MORVANE_DELETE_WITH_RETRY Prefix
Function ${Prefix}DeleteWithRetry
  Exch $0
  Push $1
  StrCpy $1 0
  retry:
    ClearErrors
    Delete "$0"
    IfErrors 0 done
    IntOp $1 $1 + 1
    IntCmp $1 20 done
    Sleep 100
    Goto retry
  done:
  Pop $1
  Pop $0
FunctionEnd
!macroend
