; The installer's and the uninstaller's own texts, one block per language; Modern UI's language
; files give the rest of their pages. Windows' own names are the ones each language's Windows
; shows (the Start menu, the Retry button of the message box).
; ShortcutComment is the comment of both shortcuts and StartupSection the sign-in choice: the
; same texts as the program's (its sign-in shortcut's comment and its menu entry), so change
; them with the program's tables.
; makensis stops on a text missing in any language inserted (the build passes -WX).

LangString ShortcutComment ${LANG_ENGLISH} "Move between virtual desktops with the mouse"
LangString MainSection ${LANG_ENGLISH} "Morvane (Start-menu shortcut)"
LangString StartupSection ${LANG_ENGLISH} "Start Morvane when I sign in"
LangString RunNow ${LANG_ENGLISH} "Start Morvane now"
LangString StillRunning ${LANG_ENGLISH} "Morvane is still running. Close it, then choose Retry."

LangString ShortcutComment ${LANG_SIMPCHINESE} "用鼠标在虚拟桌面之间切换"
LangString MainSection ${LANG_SIMPCHINESE} "Morvane（“开始”菜单快捷方式）"
LangString StartupSection ${LANG_SIMPCHINESE} "登录时启动 Morvane"
LangString RunNow ${LANG_SIMPCHINESE} "立即启动 Morvane"
LangString StillRunning ${LANG_SIMPCHINESE} "Morvane 仍在运行。请先将其关闭，然后单击“重试”。"

LangString ShortcutComment ${LANG_RUSSIAN} "Переключение между виртуальными рабочими столами с помощью мыши"
LangString MainSection ${LANG_RUSSIAN} "Morvane (ярлык в меню «Пуск»)"
LangString StartupSection ${LANG_RUSSIAN} "Запускать Morvane при входе в систему"
LangString RunNow ${LANG_RUSSIAN} "Запустить Morvane"
LangString StillRunning ${LANG_RUSSIAN} "Morvane всё ещё работает. Закройте его и нажмите кнопку «Повторить»."

LangString ShortcutComment ${LANG_SPANISH} "Cambiar entre escritorios virtuales con el mouse"
LangString MainSection ${LANG_SPANISH} "Morvane (acceso directo en el menú Inicio)"
LangString StartupSection ${LANG_SPANISH} "Iniciar Morvane al iniciar sesión"
LangString RunNow ${LANG_SPANISH} "Iniciar Morvane ahora"
LangString StillRunning ${LANG_SPANISH} "Morvane todavía se está ejecutando. Ciérrelo y, a continuación, haga clic en Reintentar."

LangString ShortcutComment ${LANG_GERMAN} "Mit der Maus zwischen virtuellen Desktops wechseln"
LangString MainSection ${LANG_GERMAN} "Morvane (Verknüpfung im Startmenü)"
LangString StartupSection ${LANG_GERMAN} "Morvane bei der Anmeldung starten"
LangString RunNow ${LANG_GERMAN} "Morvane jetzt starten"
LangString StillRunning ${LANG_GERMAN} "Morvane wird noch ausgeführt. Schließen Sie Morvane, und klicken Sie dann auf „Wiederholen“."

LangString ShortcutComment ${LANG_FRENCH} "Passer d'un bureau virtuel à l'autre avec la souris"
LangString MainSection ${LANG_FRENCH} "Morvane (raccourci dans le menu Démarrer)"
LangString StartupSection ${LANG_FRENCH} "Démarrer Morvane à l'ouverture de session"
LangString RunNow ${LANG_FRENCH} "Démarrer Morvane maintenant"
LangString StillRunning ${LANG_FRENCH} "Morvane est toujours en cours d'exécution. Fermez-le, puis cliquez sur Réessayer."

LangString ShortcutComment ${LANG_PORTUGUESEBR} "Alternar entre áreas de trabalho virtuais com o mouse"
LangString MainSection ${LANG_PORTUGUESEBR} "Morvane (atalho no menu Iniciar)"
LangString StartupSection ${LANG_PORTUGUESEBR} "Iniciar o Morvane quando eu entrar"
LangString RunNow ${LANG_PORTUGUESEBR} "Iniciar o Morvane agora"
LangString StillRunning ${LANG_PORTUGUESEBR} "O Morvane ainda está em execução. Feche-o e clique em Repetir."

LangString ShortcutComment ${LANG_JAPANESE} "マウスで仮想デスクトップを切り替えます"
LangString MainSection ${LANG_JAPANESE} "Morvane (スタート メニューのショートカット)"
LangString StartupSection ${LANG_JAPANESE} "サインイン時に Morvane を起動する"
LangString RunNow ${LANG_JAPANESE} "Morvane を今すぐ起動する"
LangString StillRunning ${LANG_JAPANESE} "Morvane はまだ実行中です。Morvane を終了してから [再試行] をクリックしてください。"

LangString ShortcutComment ${LANG_KOREAN} "마우스로 가상 데스크톱 간에 이동"
LangString MainSection ${LANG_KOREAN} "Morvane(시작 메뉴 바로 가기)"
LangString StartupSection ${LANG_KOREAN} "로그인할 때 Morvane 시작"
LangString RunNow ${LANG_KOREAN} "지금 Morvane 시작"
LangString StillRunning ${LANG_KOREAN} "Morvane이 아직 실행 중입니다. Morvane을 닫은 다음 [다시 시도]를 클릭하세요."
