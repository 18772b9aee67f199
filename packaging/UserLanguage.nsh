; Picks the language of the installer and of the uninstaller the way Windows' resource loader
; picks the program's string table, so that both speak the program's language: the first of the
; user's preferred UI languages among the program's nine, else English. German, Spanish,
; French, Russian, Japanese, Korean and English serve every country; Chinese only as Simplified
; Chinese for China (zh-CN), Portuguese only for Brazil (pt-BR): Taiwan's Chinese and
; Portugal's Portuguese get English, as in the program.
; Defines PickUserLanguage and un.PickUserLanguage, which set $LANGUAGE; insert after the
; languages (MUI_LANGUAGE), whose LANG_ names it uses.

!include LogicLib.nsh
!define /ifndef MUI_LANGUAGE_ID 0x4

!macro MORVANE_PICK_USER_LANGUAGE Prefix
Function ${Prefix}PickUserLanguage
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  StrCpy $LANGUAGE ${LANG_ENGLISH}
  ; $1: the list's length in characters, asked first; $0 (the count) goes unused.
  StrCpy $1 0
  System::Call 'kernel32::GetUserPreferredUILanguages(i ${MUI_LANGUAGE_ID}, *i .r0, p 0, *i r1 r1) i .r3'
  StrCmp $3 0 done
  IntOp $3 $1 * 2
  System::Alloc $3
  Pop $2
  System::Call 'kernel32::GetUserPreferredUILanguages(i ${MUI_LANGUAGE_ID}, *i .r0, p r2, *i r1 r1) i .r3'
  StrCmp $3 0 free
  ; Each language is four hexadecimal digits and a null ("0407"); an empty one ends the list.
  StrCpy $3 $2
  next_language:
    System::Call '*$3(&w5 .r4)'
    StrCmp $4 "" free
    IntOp $4 0x$4 + 0
    ; $0: its main language, for the tables that serve every country.
    IntOp $0 $4 & 0x3FF
    ${If} $4 = 0x0804
      StrCpy $LANGUAGE ${LANG_SIMPCHINESE}
    ${ElseIf} $4 = 0x0416
      StrCpy $LANGUAGE ${LANG_PORTUGUESEBR}
    ${ElseIf} $0 = 0x09
      StrCpy $LANGUAGE ${LANG_ENGLISH}
    ${ElseIf} $0 = 0x19
      StrCpy $LANGUAGE ${LANG_RUSSIAN}
    ${ElseIf} $0 = 0x0A
      StrCpy $LANGUAGE ${LANG_SPANISH}
    ${ElseIf} $0 = 0x07
      StrCpy $LANGUAGE ${LANG_GERMAN}
    ${ElseIf} $0 = 0x0C
      StrCpy $LANGUAGE ${LANG_FRENCH}
    ${ElseIf} $0 = 0x11
      StrCpy $LANGUAGE ${LANG_JAPANESE}
    ${ElseIf} $0 = 0x12
      StrCpy $LANGUAGE ${LANG_KOREAN}
    ${Else}
      IntOp $3 $3 + 10
      Goto next_language
    ${EndIf}
  free:
  System::Free $2
  done:
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
