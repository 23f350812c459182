; HX3720.nsi - the installer of the operator's program. tools/package.sh runs makensis with
;   /DVERSION=<project version> /DSTAGE=<the package folder> /DOUTFILE=<the installer's file>
;   /DICON=<the program's icon>
; Installs to Program Files for all users with a Start-menu folder and an optional desktop shortcut. The
; installed program keeps its records and settings in the user's %LOCALAPPDATA%\HX3720 (it has no data
; folder beside it), which neither an upgrade nor the uninstaller touches unless the operator asks.
; A 64-bit installer for the 64-bit program (it also runs where Wine has no 32-bit half). Debian's package
; carries its plugins for 32-bit installers only, so the installer uses none: no finish page, no checks
; through the System plugin (a 64-bit installer starts on 64-bit Windows alone).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include MUI2.nsh

!define PRODUCT "HX3720"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "HX3720 接地成组测试仪 ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
; No copyright holder is named, so the version resource goes without "LegalCopyright".
!pragma warning disable 9100
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "HX3720"
VIAddVersionKey /LANG=0 "FileDescription" "HX3720 Setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"

; The installer, its uninstaller and the shortcuts show the program's icon.
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

LangString DesktopShortcut ${LANG_SIMPCHINESE} "桌面快捷方式"
LangString DesktopShortcut ${LANG_ENGLISH} "Desktop shortcut"
LangString DeleteRecords ${LANG_SIMPCHINESE} "删除测试记录和设置"
LangString DeleteRecords ${LANG_ENGLISH} "Delete the test records and settings"

; The program's shortcuts start it in its own folder (the output path when they are made) and show its icon.
!macro ProgramShortcut LINK
    SetOutPath "$INSTDIR"
    CreateShortcut "${LINK}" "$INSTDIR\HX3720.exe" "" "$INSTDIR\HX3720.exe" 0
!macroend

Function .onInit
    SetShellVarContext all
FunctionEnd

Section "HX3720" SecProgram
    SectionIn RO
    SetOutPath "$INSTDIR"
    File "${STAGE}/HX3720.exe"
    File "${STAGE}/README.txt"
    File "${STAGE}/使用说明.txt"
    SetOutPath "$INSTDIR\Reports"
    File "${STAGE}/Reports/testReport.pg3"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    CreateDirectory "$SMPROGRAMS\HX3720"
    !insertmacro ProgramShortcut "$SMPROGRAMS\HX3720\HX3720 接地成组测试仪.lnk"
    CreateShortcut "$SMPROGRAMS\HX3720\卸载 HX3720.lnk" "$INSTDIR\Uninstall.exe"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "HX3720 接地成组测试仪"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\HX3720.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "$(DesktopShortcut)" SecDesktop
    !insertmacro ProgramShortcut "$DESKTOP\HX3720.lnk"
SectionEnd

Function un.onInit
    SetShellVarContext all
FunctionEnd

; Only the files the installer put there go: a folder the operator chose may hold other things.
Section "un.HX3720" SecUnProgram
    SectionIn RO
    Delete "$DESKTOP\HX3720.lnk"
    Delete "$SMPROGRAMS\HX3720\HX3720 接地成组测试仪.lnk"
    Delete "$SMPROGRAMS\HX3720\卸载 HX3720.lnk"
    RMDir "$SMPROGRAMS\HX3720"
    Delete "$INSTDIR\HX3720.exe"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\使用说明.txt"
    Delete "$INSTDIR\Reports\testReport.pg3"
    RMDir "$INSTDIR\Reports"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

; Off unless ticked: the records are the operator's, and a silent uninstall keeps them.
Section /o "un.$(DeleteRecords)" SecUnRecords
    SetShellVarContext current
    RMDir /r "$LOCALAPPDATA\HX3720"
SectionEnd
