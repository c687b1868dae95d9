; The installer of Vorsil for one width of Windows, made with makensis:
;   makensis -DVERSION=1.0 -DVERSION_NUM=1.0.0.0 -DLARGEUR=64 -DSOURCE=DIR -DICONE=FILE.ico
;     -DSORTIE=FILE.exe vorsil.nsi
; SOURCE holds VorsilProject.exe, vorsil.exe, Vorsil.txt and LISEZMOI.txt.
; It installs them for every user into Program Files\Vorsil (the 64-bit
; one for LARGEUR=64, which needs 64-bit Windows), adds a Start-menu entry
; and an entry in the installed programs, and writes the uninstaller
; Desinstaller.exe, which removes all of it. /S runs either without a
; question.
Unicode true
!include MUI2.nsh
!include x64.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define CLE "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vorsil"
!define DESINSTALLEUR "Desinstaller.exe"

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

Function .onInit
  !insertmacro Vue
FunctionEnd

Function un.onInit
  !insertmacro Vue
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  File "${SOURCE}/VorsilProject.exe"
  File "${SOURCE}/vorsil.exe"
  File "${SOURCE}/Vorsil.txt"
  File "${SOURCE}/LISEZMOI.txt"
  WriteUninstaller "$INSTDIR\${DESINSTALLEUR}"
  CreateShortcut "$SMPROGRAMS\Vorsil.lnk" "$INSTDIR\VorsilProject.exe" "" "$INSTDIR\VorsilProject.exe" 0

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
  Delete "$SMPROGRAMS\Vorsil.lnk"
  DeleteRegKey HKLM "${CLE}"
SectionEnd
