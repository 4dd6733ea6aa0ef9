; The Windows installer: per user, no administrator needed. It installs the program folder that
; `cmake --install` lays out, a Start-menu entry, the Explorer verb for files and folders, a "Send to"
; entry and an uninstaller. makensis gets VERSION, SOURCE (the installed folder), ICON and OUTFILE
; with -D.
; A 64-bit installer for a 64-bit program, which also runs where no 32-bit Windows layer is.
Target amd64-unicode
!include "MUI2.nsh"
!include "FileFunc.nsh"

!define NAME "Listweave"
!define PUBLISHER "The ${NAME} authors"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${NAME}"

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
InstallDirRegKey HKCU "Software\${NAME}" "InstallDir"
SetCompressor /SOLID lzma
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

; The verb's text, in the language the installer ran in.
LangString VERB ${LANG_SIMPCHINESE} "用 ${NAME} 制作网页"
LangString VERB ${LANG_ENGLISH} "Make a web page with ${NAME}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${NAME}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${NAME} installer"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "${PUBLISHER}"

; The verb that Explorer shows for one kind of item (* for files, Directory for folders), for any
; number of them (Player); Explorer starts the program once for each, and --join gathers them in
; one window.
!macro AddVerb CLASS
    WriteRegStr HKCU "Software\Classes\${CLASS}\shell\${NAME}" "" "$(VERB)"
    WriteRegStr HKCU "Software\Classes\${CLASS}\shell\${NAME}" "Icon" "$INSTDIR\listweave.exe"
    WriteRegStr HKCU "Software\Classes\${CLASS}\shell\${NAME}" "MultiSelectModel" "Player"
    WriteRegStr HKCU "Software\Classes\${CLASS}\shell\${NAME}\command" "" '"$INSTDIR\listweave.exe" --join "%1"'
!macroend

; Takes the verb away, and the keys above it that it leaves empty.
!macro RemoveVerb CLASS
    DeleteRegKey HKCU "Software\Classes\${CLASS}\shell\${NAME}"
    DeleteRegKey /ifempty HKCU "Software\Classes\${CLASS}\shell"
    DeleteRegKey /ifempty HKCU "Software\Classes\${CLASS}"
!macroend

; An install in another folder is uninstalled first, so that one copy is left, with its entry.
Function RemoveEarlierCopy
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    StrCmp $0 "" done
    StrCmp $0 $INSTDIR done
    IfFileExists "$0\uninstall.exe" 0 done
    ExecWait '"$0\uninstall.exe" /S _?=$0'
    Delete "$0\uninstall.exe"
    RMDir "$0"
done:
FunctionEnd

Section "Install"
    SetShellVarContext current
    Call RemoveEarlierCopy
    SetOutPath "$INSTDIR"
    File /r "${SOURCE}\*.*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    ; A shortcut starts in the folder that SetOutPath names last: the user's documents.
    SetOutPath "$DOCUMENTS"
    CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\listweave.exe"
    CreateShortcut "$SENDTO\${NAME}.lnk" "$INSTDIR\listweave.exe"
    !insertmacro AddVerb "*"
    !insertmacro AddVerb "Directory"
    WriteRegStr HKCU "Software\${NAME}" "InstallDir" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\listweave.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ; The size that the Apps list shows, in KiB.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\${NAME}.lnk"
    Delete "$SENDTO\${NAME}.lnk"
    !insertmacro RemoveVerb "*"
    !insertmacro RemoveVerb "Directory"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey HKCU "Software\${NAME}"
    RMDir /r "$INSTDIR"
SectionEnd
