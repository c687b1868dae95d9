; The installer of Vorsil for one width of Windows, made with makensis:
;   makensis -DVERSION=1.0 -DVERSION_NUM=1.0.0.0 -DLARGEUR=64 -DSOURCE=DIR -DICONE=FILE.ico
;     -DSORTIE=FILE.exe vorsil.nsi
; SOURCE holds VorsilProject.exe, vorsil.exe, Vorsil.txt and LISEZMOI.txt.
; It installs them for every user into Program Files\Vorsil (the 64-bit
; one for LARGEUR=64, which needs 64-bit Windows), adds a Start-menu entry
; of its width, "Vorsil (32 bits)" or "Vorsil (64 bits)", which starts the
; window in the user's documents (where the save dialog then opens), and
; an entry in the installed programs, and writes the uninstaller
; Desinstaller.exe, which removes all of it. While the window of that
; width runs, neither installs nor uninstalls: it asks for the window to
; be closed, or, silent, says why on standard error and exits 2. /S runs
; either without a question.
Unicode true
!include MUI2.nsh
!include x64.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define CLE "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vorsil"
!define DESINSTALLEUR "Desinstaller.exe"
!define RACCOURCI "$SMPROGRAMS\Vorsil (${LARGEUR} bits).lnk"
; The mutex the window of this width holds while it runs.
!define VERROU "Local\VorsilProject ${LARGEUR} bits"
!define OUVERT_QUESTION "Vorsil (${LARGEUR} bits) est ouvert. Fermez-le, puis cliquez sur Réessayer."
!define OUVERT_SILENCE "Vorsil (${LARGEUR} bits) est ouvert : fermez-le, puis recommencez."

Name "Vorsil"
Caption "Vorsil ${VERSION} (${LARGEUR} bits)"
BrandingText "Vorsil ${VERSION} (${LARGEUR} bits)"
OutFile "${SORTIE}"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
!if ${LARGEUR} == 64
  InstallDir "$PROGRAMFILES64\Vorsil"
!else
  InstallDir "$PROGRAMFILES\Vorsil"
!endif

; The project states no copyright: the version resource has none.
!pragma warning disable 9100
VIProductVersion "${VERSION_NUM}"
VIAddVersionKey /LANG=1036 "ProductName" "Vorsil"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de Vorsil ${VERSION} (${LARGEUR} bits)"

!define MUI_ICON "${ICONE}"
!define MUI_UNICON "${ICONE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

; The registry view and the folders of the programs' width, for all users.
!macro Vue
  SetShellVarContext all
  !if ${LARGEUR} == 64
    ${IfNot} ${RunningX64}
      MessageBox MB_ICONSTOP "Ce programme d'installation est pour Windows 64 bits." /SD IDOK
      Abort
    ${EndIf}
    SetRegView 64
  !endif
!macroend

; Waits until no window of this width runs: asks the user to close it,
; and ends the installer (exit code 2) if the user cancels or no one can
; be asked (/S, where the reason goes to standard error).
!macro FenetreFermee
  ${Do}
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${VERROU}") p .r0'
    ${If} $0 = 0
      ${Break}
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r0)'
    ${If} ${Silent}
      System::Call 'kernel32::GetStdHandle(i -12) p .r1'
      StrCpy $2 "${OUVERT_SILENCE}$\r$\n"
      StrLen $3 $2
      System::Call 'kernel32::WriteFile(p r1, m r2, i r3, *i .r4, p 0)'
      SetErrorLevel 2
      Abort
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${OUVERT_QUESTION}" IDRETRY +3
    SetErrorLevel 2
    Abort
  ${Loop}
!macroend

Function .onInit
  !insertmacro Vue
  !insertmacro FenetreFermee
FunctionEnd

Function un.onInit
  !insertmacro Vue
  !insertmacro FenetreFermee
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  File "${SOURCE}/VorsilProject.exe"
  File "${SOURCE}/vorsil.exe"
  File "${SOURCE}/Vorsil.txt"
  File "${SOURCE}/LISEZMOI.txt"
  WriteUninstaller "$INSTDIR\${DESINSTALLEUR}"
  ; The shortcut's working folder is $OUTDIR: the documents of whoever starts it.
  StrCpy $OUTDIR "%USERPROFILE%\Documents"
  CreateShortcut "${RACCOURCI}" "$INSTDIR\VorsilProject.exe" "" "$INSTDIR\VorsilProject.exe" 0

  WriteRegStr HKLM "${CLE}" "DisplayName" "Vorsil (${LARGEUR} bits)"
  WriteRegStr HKLM "${CLE}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${CLE}" "DisplayIcon" "$INSTDIR\VorsilProject.exe,0"
  WriteRegStr HKLM "${CLE}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${CLE}" "UninstallString" '"$INSTDIR\${DESINSTALLEUR}"'
  WriteRegStr HKLM "${CLE}" "QuietUninstallString" '"$INSTDIR\${DESINSTALLEUR}" /S'
  WriteRegDWORD HKLM "${CLE}" "NoModify" 1
  WriteRegDWORD HKLM "${CLE}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${CLE}" "EstimatedSize" $0
SectionEnd

; Only what the installer put there goes: a file the user added keeps the
; folder, which then stays.
Section "Uninstall"
  Delete "$INSTDIR\VorsilProject.exe"
  Delete "$INSTDIR\vorsil.exe"
  Delete "$INSTDIR\Vorsil.txt"
  Delete "$INSTDIR\LISEZMOI.txt"
  Delete "$INSTDIR\${DESINSTALLEUR}"
  RMDir "$INSTDIR"
  Delete "${RACCOURCI}"
  DeleteRegKey HKLM "${CLE}"
SectionEnd
