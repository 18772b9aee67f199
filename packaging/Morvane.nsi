; Per-user installer for Morvane: no elevation, one folder under the user's local programs,
; a Start-menu shortcut, an optional shortcut in the Startup folder and an uninstaller
; registered in the user's list of installed programs.
; The build passes MORVANE_VERSION (x.y.z), MORVANE_FILE_VERSION (x.y.z.w), MORVANE_EXE,
; MORVANE_ICON, MORVANE_OUTFILE and MORVANE_MUTEX (the program's single-instance mutex).

!ifndef MORVANE_VERSION | MORVANE_FILE_VERSION | MORVANE_EXE | MORVANE_ICON | MORVANE_OUTFILE | MORVANE_MUTEX
  !error "Build this script through the package-release target."
!endif

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!include MUI2.nsh
!include Sections.nsh

!define MORVANE_PUBLISHER "Ovix Project"
!define MORVANE_UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvane"

Name "Morvane"
OutFile "${MORVANE_OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Morvane"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${MORVANE_FILE_VERSION}"
VIAddVersionKey ProductName "Morvane"
VIAddVersionKey ProductVersion "${MORVANE_VERSION}"
VIAddVersionKey CompanyName "${MORVANE_PUBLISHER}"
VIAddVersionKey FileDescription "Morvane Setup"
VIAddVersionKey FileVersion "${MORVANE_VERSION}"
VIAddVersionKey LegalCopyright "MIT License"

Var CopyWasRunning

!include "CloseRunningCopy.nsh"
!insertmacro MORVANE_CLOSE_RUNNING_COPY ""
!insertmacro MORVANE_CLOSE_RUNNING_COPY "un."
!insertmacro MORVANE_DELETE_WITH_RETRY ""
!insertmacro MORVANE_DELETE_WITH_RETRY "un."

!define MUI_ICON "${MORVANE_ICON}"
!define MUI_UNICON "${MORVANE_ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\Morvane.exe"
!define MUI_FINISHPAGE_RUN_TEXT "$(RunNow)"

!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; English first: NSIS falls back to the first language inserted.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "Spanish"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "PortugueseBR"
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "Korean"
!include "InstallerTexts.nsh"
; No language dialog: the user's Windows language decides, as for the program.
!include "UserLanguage.nsh"
!insertmacro MORVANE_PICK_USER_LANGUAGE ""
!insertmacro MORVANE_PICK_USER_LANGUAGE "un."

Function .onInit
  Call PickUserLanguage
FunctionEnd

Function un.onInit
  Call un.PickUserLanguage
FunctionEnd

Section "$(MainSection)" SecMain
  SectionIn RO
  StrCpy $CopyWasRunning 0
  !insertmacro MORVANE_REQUIRE_NO_RUNNING_COPY ""
  SetOutPath "$INSTDIR"
  Push "$INSTDIR\Morvane.exe"
  Call DeleteWithRetry
  File "/oname=Morvane.exe" "${MORVANE_EXE}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Morvane.lnk" "$INSTDIR\Morvane.exe" "" "$INSTDIR\Morvane.exe" 0 \
    SW_SHOWNORMAL "" "$(ShortcutComment)"

  WriteRegStr HKCU "${MORVANE_UNINSTALL_KEY}" "DisplayName" "Morvane"
  WriteRegStr HKCU "${MORVANE_UNINSTALL_KEY}" "DisplayVersion" "${MORVANE_VERSION}"
  WriteRegStr HKCU "${MORVANE_UNINSTALL_KEY}" "Publisher" "${MORVANE_PUBLISHER}"
  WriteRegStr HKCU "${MORVANE_UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Morvane.exe,0"
  WriteRegStr HKCU "${MORVANE_UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${MORVANE_UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${MORVANE_UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${MORVANE_UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${MORVANE_UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize ${SecMain} $0
  WriteRegDWORD HKCU "${MORVANE_UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "$(StartupSection)" SecStartup
  CreateShortCut "$SMSTARTUP\Morvane.lnk" "$INSTDIR\Morvane.exe" "" "$INSTDIR\Morvane.exe" 0 \
    SW_SHOWNORMAL "" "$(ShortcutComment)"
SectionEnd

; An install over an earlier one follows the choice made this time.
Section "-StartupChoice"
  ${IfNot} ${SectionIsSelected} ${SecStartup}
    Delete "$SMSTARTUP\Morvane.lnk"
  ${EndIf}
SectionEnd

; A silent update puts back the copy it closed; an interactive one offers it on the finish page.
Function .onInstSuccess
  IfSilent 0 done
  StrCmp $CopyWasRunning 1 0 done
  Exec '"$INSTDIR\Morvane.exe"'
  done:
FunctionEnd

Section "Uninstall"
  StrCpy $CopyWasRunning 0
  !insertmacro MORVANE_REQUIRE_NO_RUNNING_COPY "un."
  Push "$INSTDIR\Morvane.exe"
  Call un.DeleteWithRetry
  Delete "$INSTDIR\Uninstall.exe"
  Delete "$SMPROGRAMS\Morvane.lnk"
  Delete "$SMSTARTUP\Morvane.lnk"
  ; Only an empty folder goes: anything the user put there stays.
  RMDir "$INSTDIR"
  ; Last, so that whoever watches the list sees the entry go when the rest is done.
  DeleteRegKey HKCU "${MORVANE_UNINSTALL_KEY}"
SectionEnd
