; The Windows setup program: installs what the zip holds, for the current user (no
; administrator rights needed) or for everyone, with Start-menu entries, drelvo-cli on the PATH
; if asked, and an uninstaller in Programs and Features that removes all of it.
;   makensis -DVERSION=1.0.0 -DFILES=FOLDER -DICON=Drelvo.ico -DOUTFILE=SETUP.exe drelvo-setup.nsi
; Silent: SETUP.exe /S [/CurrentUser | /AllUsers] [/AddToPath] [/D=FOLDER]
;         uninstall.exe /S

Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!define PRODUCT Drelvo
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define MACHINE_ENVIRONMENT "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

; For everyone when the user may (under Program Files), else for this user alone (under
; %LOCALAPPDATA%\Programs); the uninstaller finds which from where its key is.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include WinMessages.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Drelvo.exe"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

LangString ProgramsSection ${LANG_SIMPCHINESE} "Drelvo、Drelvo 工作室和 drelvo-cli"
LangString ProgramsSection ${LANG_ENGLISH} "Drelvo, Drelvo Studio and drelvo-cli"
LangString PathSection ${LANG_SIMPCHINESE} "把 drelvo-cli 加入 PATH"
LangString PathSection ${LANG_ENGLISH} "drelvo-cli on PATH"
LangString ProgramsText ${LANG_SIMPCHINESE} "程序、HZK16 字库、说明和开始菜单项。"
LangString ProgramsText ${LANG_ENGLISH} "The programs, the HZK16 font, the README and the Start-menu entries."
LangString PathText ${LANG_SIMPCHINESE} "在任何文件夹的命令提示符中都能运行 drelvo-cli。"
LangString PathText ${LANG_ENGLISH} "Run drelvo-cli from a command prompt in any folder."
LangString ReadmeLink ${LANG_SIMPCHINESE} "Drelvo 说明"
LangString ReadmeLink ${LANG_ENGLISH} "Drelvo README"
LangString StudioLink ${LANG_SIMPCHINESE} "Drelvo 工作室"
LangString StudioLink ${LANG_ENGLISH} "Drelvo Studio"

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} ProductName "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} ProductVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} FileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} FileDescription "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} LegalCopyright "GNU General Public License, version 2 or later"

; The PATH of this install's kind, the user's or the machine's, in $R0; $R9 is "" when it was
; read whole. NSIS strings hold ${NSIS_MAX_STRLEN} characters, the last one the end: a longer
; PATH cannot be read, and is left as it is (written back cut short it would lose entries).
!macro ReadPath UN
Function ${UN}ReadPath
    StrCpy $R9 ""
    ClearErrors
    ${If} $MultiUser.InstallMode == "AllUsers"
        ReadRegStr $R0 HKLM "${MACHINE_ENVIRONMENT}" "Path"
    ${Else}
        ReadRegStr $R0 HKCU "Environment" "Path"
    ${EndIf}
    ${If} ${Errors}
        ; Missing, or too long to read: only a user's PATH may be missing.
        StrCpy $R9 "too long"
        ${If} $MultiUser.InstallMode != "AllUsers"
            StrCpy $R9 ""
            StrCpy $0 0
            ${Do}
                EnumRegValue $1 HKCU "Environment" $0
                ${If} $1 == "Path"
                    StrCpy $R9 "too long"
                ${EndIf}
                IntOp $0 $0 + 1
            ${LoopUntil} $1 == ""
        ${EndIf}
    ${EndIf}
FunctionEnd
!macroend
!insertmacro ReadPath ""
!insertmacro ReadPath "un."

!macro WritePath value
    ${If} $MultiUser.InstallMode == "AllUsers"
        WriteRegExpandStr HKLM "${MACHINE_ENVIRONMENT}" "Path" "${value}"
    ${ElseIf} "${value}" == ""
        DeleteRegValue HKCU "Environment" "Path"
    ${Else}
        WriteRegExpandStr HKCU "Environment" "Path" "${value}"
    ${EndIf}
    ; Programs started from now on see the new PATH.
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=2000
!macroend

; The entries of the list $R0 (split at ";") without $R1 and without empty ones, in $R0.
!macro PathWithout UN
Function ${UN}PathWithout
    StrCpy $R2 ""
    StrCpy $R3 ""
    StrLen $R5 $R0
    StrCpy $R6 0
    ${Do}
        StrCpy $R4 $R0 1 $R6
        ${If} $R4 == ";"
        ${OrIf} $R6 >= $R5
            ; Windows compares paths without case, and so does NSIS.
            ${If} $R3 != ""
            ${AndIf} $R3 != $R1
            ${AndIf} $R3 != "$R1\"
                ${If} $R2 == ""
                    StrCpy $R2 $R3
                ${Else}
                    StrCpy $R2 "$R2;$R3"
                ${EndIf}
            ${EndIf}
            StrCpy $R3 ""
        ${Else}
            StrCpy $R3 "$R3$R4"
        ${EndIf}
        IntOp $R6 $R6 + 1
    ${LoopWhile} $R6 <= $R5
    StrCpy $R0 $R2
FunctionEnd
!macroend
!insertmacro PathWithout ""
!insertmacro PathWithout "un."

Section "!$(ProgramsSection)" Programs
    SectionIn RO
    SetOutPath "$INSTDIR"
    File "${FILES}\Drelvo.exe"
    File "${FILES}\DrelvoStudio.exe"
    File "${FILES}\drelvo-cli.exe"
    File "${FILES}\HZK16"
    File "${FILES}\README.txt"
    File "${FILES}\COPYRIGHT.txt"
    File "${FILES}\GPL-2.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateDirectory "$SMPROGRAMS\${PRODUCT}"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\Drelvo.exe"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\$(StudioLink).lnk" "$INSTDIR\DrelvoStudio.exe"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\$(ReadmeLink).lnk" "$INSTDIR\README.txt"

    ; Programs and Features.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Drelvo.exe"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallMode" "$MultiUser.InstallMode"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S /$MultiUser.InstallMode'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "$(PathSection)" Path
    Call ReadPath
    ; The PATH with ";" and this folder added must fit too. Taking the folder out again makes
    ; it shorter, so the uninstaller can always do that to a PATH this added to.
    StrLen $0 $R0
    StrLen $1 $INSTDIR
    IntOp $0 $0 + $1
    IntOp $0 $0 + 1
    ${If} $0 >= ${NSIS_MAX_STRLEN}
        StrCpy $R9 "too long"
    ${EndIf}
    ${If} $R9 != ""
        DetailPrint "PATH is too long to change safely; add $INSTDIR to it by hand"
        MessageBox MB_OK|MB_ICONEXCLAMATION "PATH is too long to change safely; add $INSTDIR to it by hand." /SD IDOK
        Return
    ${EndIf}
    ; At the end, and once, when installed again over itself.
    StrCpy $R1 $INSTDIR
    Call PathWithout
    ${If} $R0 == ""
        !insertmacro WritePath "$INSTDIR"
    ${Else}
        !insertmacro WritePath "$R0;$INSTDIR"
    ${EndIf}
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "AddedToPath" 1
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${Programs} $(ProgramsText)
    !insertmacro MUI_DESCRIPTION_TEXT ${Path} $(PathText)
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
    ; The folder given with /D=, which choosing the kind of install would replace.
    StrCpy $1 $INSTDIR
    !insertmacro MULTIUSER_INIT
    ${If} $1 != ""
        StrCpy $INSTDIR $1
    ${EndIf}
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/AddToPath" $1
    ${IfNot} ${Errors}
        SectionSetFlags ${Path} ${SF_SELECTED}
    ${EndIf}
FunctionEnd

Section "Uninstall"
    ReadRegDWORD $0 SHCTX "${UNINSTALL_KEY}" "AddedToPath"
    ${If} $0 == 1
        Call un.ReadPath
        ${If} $R9 != ""
            DetailPrint "PATH is too long to change safely; remove $INSTDIR from it by hand"
        ${Else}
            StrCpy $R1 $INSTDIR
            Call un.PathWithout
            !insertmacro WritePath "$R0"
        ${EndIf}
    ${EndIf}

    Delete "$INSTDIR\Drelvo.exe"
    Delete "$INSTDIR\DrelvoStudio.exe"
    Delete "$INSTDIR\drelvo-cli.exe"
    Delete "$INSTDIR\HZK16"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\COPYRIGHT.txt"
    Delete "$INSTDIR\GPL-2.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    ; The folder is this program's own: its links in either language go.
    Delete "$SMPROGRAMS\${PRODUCT}\*.lnk"
    RMDir "$SMPROGRAMS\${PRODUCT}"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
FunctionEnd
