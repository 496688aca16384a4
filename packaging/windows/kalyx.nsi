; The installer of Kalyx for Windows: for the user who runs it, without
; administrator rights, into %LOCALAPPDATA%\Programs\Kalyx. It adds the
; Start-menu entry and the .kalyx type for that user alone, and its
; uninstaller takes away every file and key it put there.
; Defined by scripts/build-windows.sh: VERSION, VERSION4 (four numbers),
; STAGE (the program's folder), FILES and UNFILES (the lists of its files to
; put and take away), ICON, OUTFILE.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define NAME "Kalyx"
!define PROGID "Kalyx.Design"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kalyx"

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
Icon "${ICON}"
UninstallIcon "${ICON}"
; The files' own dates, the same for every build of the same source.
SetDateSave on

VIProductVersion "${VERSION4}"
VIAddVersionKey /LANG=1049 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка ${NAME} ${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "GNU GPL 3"

!include "MUI2.nsh"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Section "Kalyx"
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    SetShellVarContext current
    CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\kalyx.exe" "" "$INSTDIR\kalyx.exe" 0

    ; The design files open in Kalyx and show its icon.
    WriteRegStr HKCU "Software\Classes\.kalyx" "" "${PROGID}"
    WriteRegStr HKCU "Software\Classes\${PROGID}" "" "Расчёт трансформатора"
    WriteRegStr HKCU "Software\Classes\${PROGID}\DefaultIcon" "" '"$INSTDIR\kalyx.exe",0'
    WriteRegStr HKCU "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\kalyx.exe" "%1"'

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\kalyx.exe",0'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

    ; Explorer learns of the new type at once (SHCNE_ASSOCCHANGED).
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\${NAME}.lnk"

    ; The type only while it is still Kalyx's own.
    ReadRegStr $0 HKCU "Software\Classes\.kalyx" ""
    StrCmp $0 "${PROGID}" 0 +2
        DeleteRegKey HKCU "Software\Classes\.kalyx"
    DeleteRegKey HKCU "Software\Classes\${PROGID}"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ; The program's own settings (the winding job's), kept where Qt keeps them.
    DeleteRegKey HKCU "Software\Kalyx"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    ; Only the files it put there, then the folders left empty: a file of the
    ; user's in the folder stays.
    !include "${UNFILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
SectionEnd
