; The setup of the Brivel Barcodes libraries and fonts, for Debian's makensis.
; installer/package.py passes what the build made:
;   VERSION       the family's version, 5.5.0.316, read from the DLLs
;   BUILD_NAME    the build's name in their version strings
;   X86, X64      the folders of the 32-bit and the 64-bit DLLs
;   FONTS         the folder of the fonts; FONT_LIST a file of BRIVEL_FONT lines
;   SOURCE        the source tree (licences, icon, install text)
;   SIZE_*_KB     what each part takes on disk, for the uninstall entry
;   OUTFILE       the setup to write
;
; On 64-bit Windows the 64-bit DLLs go into the 64-bit system folder
; (System32, reached with the file system redirection off) and the 32-bit ones
; into the 32-bit one (SysWOW64, where a 32-bit process's System32 leads), so
; that a host of either width finds its own file by name. On 32-bit Windows
; the 32-bit DLLs go into System32. Registry values are written in the
; 64-bit view on 64-bit Windows, where the system reads them.

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh
!include WordFunc.nsh
!include WinMessages.nsh

!define PRODUCT "Brivel Barcodes"
!define PUBLISHER "Brivel Software, Inc."
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Brivel Barcodes"
!define FONTS_KEY "Software\Microsoft\Windows NT\CurrentVersion\Fonts"

; Exit codes of a setup that does not install.
!define EXIT_NOT_ADMIN 740        ; ERROR_ELEVATION_REQUIRED
!define EXIT_FILE_IN_USE 32       ; ERROR_SHARING_VIOLATION
!define EXIT_NEWER_INSTALLED 1638 ; ERROR_PRODUCT_VERSION: another version is installed

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\${PRODUCT}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} setup: barcode libraries and fonts"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION} ${BUILD_NAME}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) ${PUBLISHER} All rights reserved."

!define MUI_ICON "${SOURCE}/resources/u25brivel.ico"
!define MUI_UNICON "${SOURCE}/resources/u25brivel.ico"
!define MUI_ABORTWARNING

!define MUI_LICENSEPAGE_TEXT_TOP "The fonts are licensed under the SIL Open Font License:"
!insertmacro MUI_PAGE_LICENSE "${SOURCE}/fonts/OFL.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; --- Files that a running program may hold -----------------------------------

; A DLL that a running host has loaded cannot be replaced. Before anything is
; written, each library already installed must be free: the user closes the
; host and retries, a silent setup gives up with EXIT_FILE_IN_USE, so that no
; mix of old and new DLLs is left behind.
!define IN_USE_TEXT "is in use. Close every program that uses it (the report writer, its runtime or a report server) and retry."

!macro WaitUntilFree FOLDER NAME
  !define FREE_ID ${__LINE__}
  retry_${FREE_ID}:
  ${If} ${FileExists} "${FOLDER}\${NAME}"
    ClearErrors
    FileOpen $0 "${FOLDER}\${NAME}" a
    ${If} ${Errors}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "${FOLDER}\${NAME} ${IN_USE_TEXT}" \
        /SD IDCANCEL IDRETRY retry_${FREE_ID}
      SetErrorLevel ${EXIT_FILE_IN_USE}
      Abort "${FOLDER}\${NAME} is in use: nothing installed."
    ${EndIf}
    FileClose $0
  ${EndIf}
  !undef FREE_ID
!macroend

!macro WaitUntilLibrariesFree FOLDER
  !insertmacro WaitUntilFree "${FOLDER}" "u25brivel.dll"
  !insertmacro WaitUntilFree "${FOLDER}" "u25brivelx.dll"
!macroend

; Writes one file of the setup; one that became busy since (or a font that
; another program holds) is told as above.
!macro PutFile SOURCE_FILE TARGET_FOLDER NAME
  !define PUT_ID ${__LINE__}
  retry_${PUT_ID}:
  ClearErrors
  SetOutPath "${TARGET_FOLDER}"
  SetOverwrite try
  File "/oname=${NAME}" "${SOURCE_FILE}"
  ${If} ${Errors}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "${TARGET_FOLDER}\${NAME} ${IN_USE_TEXT}" \
      /SD IDCANCEL IDRETRY retry_${PUT_ID}
    SetErrorLevel ${EXIT_FILE_IN_USE}
    Abort "${TARGET_FOLDER}\${NAME} is in use: installation stopped."
  ${EndIf}
  !undef PUT_ID
!macroend

!macro PutLibraries SOURCE_FOLDER TARGET_FOLDER
  !insertmacro PutFile "${SOURCE_FOLDER}/u25brivel.dll" "${TARGET_FOLDER}" "u25brivel.dll"
  !insertmacro PutFile "${SOURCE_FOLDER}/u25brivelx.dll" "${TARGET_FOLDER}" "u25brivelx.dll"
!macroend

!macro RemoveLibraries TARGET_FOLDER
  Delete /REBOOTOK "${TARGET_FOLDER}\u25brivel.dll"
  Delete /REBOOTOK "${TARGET_FOLDER}\u25brivelx.dll"
!macroend

; A font goes into the Fonts folder, into the Fonts key under its name (as
; Windows lists TrueType fonts: "Family (TrueType)") and into the running
; system's font table, so that programs see it without a restart.
!macro InstallFont FILE NAME
  System::Call 'gdi32::RemoveFontResource(t "$FONTS\${FILE}")'
  !insertmacro PutFile "${FONTS}/${FILE}" "$FONTS" "${FILE}"
  WriteRegStr HKLM "${FONTS_KEY}" "${NAME}" "${FILE}"
  System::Call 'gdi32::AddFontResource(t "$FONTS\${FILE}")'
!macroend

!macro UninstallFont FILE NAME
  System::Call 'gdi32::RemoveFontResource(t "$FONTS\${FILE}")'
  Delete /REBOOTOK "$FONTS\${FILE}"
  DeleteRegValue HKLM "${FONTS_KEY}" "${NAME}"
!macroend

!include "${FONT_LIST}"

; --- Install -----------------------------------------------------------------

Function .onInit
  ${If} ${RunningX64}
    SetRegView 64
    StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
  ${EndIf}
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "admin"
    MessageBox MB_ICONSTOP "${PRODUCT} installs into the Windows folder: run the setup as an administrator." /SD IDOK
    SetErrorLevel ${EXIT_NOT_ADMIN}
    Quit
  ${EndIf}
  ; The same version again or an older one is replaced; a newer one stays.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
  ${If} $0 != ""
    ${VersionCompare} "$0" "${VERSION}" $1
    ${If} $1 == 1
      MessageBox MB_ICONSTOP "${PRODUCT} $0 is installed, which is newer than this setup (${VERSION}). To go back to ${VERSION}, uninstall $0 first." /SD IDOK
      SetErrorLevel ${EXIT_NEWER_INSTALLED}
      Quit
    ${EndIf}
  ${EndIf}
FunctionEnd

Section "Libraries" SecLibraries
  ${If} ${RunningX64}
    ${DisableX64FSRedirection}
    !insertmacro WaitUntilLibrariesFree "$WINDIR\System32"
    ${EnableX64FSRedirection}
  ${EndIf}
  !insertmacro WaitUntilLibrariesFree "$SYSDIR"

  ${If} ${RunningX64}
    ${DisableX64FSRedirection}
    !insertmacro PutLibraries "${X64}" "$WINDIR\System32"
    ${EnableX64FSRedirection}
  ${EndIf}
  ; With the redirection on, a 64-bit Windows's $SYSDIR is SysWOW64.
  !insertmacro PutLibraries "${X86}" "$SYSDIR"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "Libraries" 1
SectionEnd

Section "Barcode fonts" SecFonts
  !insertmacro BRIVEL_FONTS InstallFont
  SendMessage ${HWND_BROADCAST} ${WM_FONTCHANGE} 0 0 /TIMEOUT=5000
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "Fonts" 1
SectionEnd

Section "-Uninstaller"
  SetOutPath "$INSTDIR"
  SetOverwrite on
  File "/oname=OFL.txt" "${SOURCE}/fonts/OFL.txt"
  File "/oname=OCR-B.txt" "${SOURCE}/fonts/OCR-B.txt"
  File "/oname=INSTALL.txt" "${SOURCE}/installer/INSTALL.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; What the parts installed now and before take (a part is never removed
  ; by installing without it: the uninstaller removes every part installed).
  StrCpy $0 ${SIZE_SETUP_KB}
  ReadRegDWORD $1 HKLM "${UNINSTALL_KEY}" "Libraries"
  ${If} $1 == 1
    IntOp $0 $0 + ${SIZE_X86_KB}
    ${If} ${RunningX64}
      IntOp $0 $0 + ${SIZE_X64_KB}
    ${EndIf}
  ${EndIf}
  ReadRegDWORD $1 HKLM "${UNINSTALL_KEY}" "Fonts"
  ${If} $1 == 1
    IntOp $0 $0 + ${SIZE_FONTS_KB}
  ${EndIf}

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecLibraries} \
    "The barcode functions for the report writer: u25brivel.dll (linear symbols) and u25brivelx.dll (Intelligent Mail and 2D symbols), for 32-bit and, on 64-bit Windows, 64-bit hosts."
  !insertmacro MUI_DESCRIPTION_TEXT ${SecFonts} \
    "The barcode fonts that draw the functions' strings."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; --- Uninstall ---------------------------------------------------------------

Function un.onInit
  ${If} ${RunningX64}
    SetRegView 64
  ${EndIf}
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "admin"
    MessageBox MB_ICONSTOP "${PRODUCT} was installed into the Windows folder: run the uninstaller as an administrator." /SD IDOK
    SetErrorLevel ${EXIT_NOT_ADMIN}
    Quit
  ${EndIf}
FunctionEnd

Section "Uninstall"
  ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "Libraries"
  ${If} $0 == 1
    ${If} ${RunningX64}
      ${DisableX64FSRedirection}
      !insertmacro RemoveLibraries "$WINDIR\System32"
      ${EnableX64FSRedirection}
    ${EndIf}
    !insertmacro RemoveLibraries "$SYSDIR"
  ${EndIf}
  ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "Fonts"
  ${If} $0 == 1
    !insertmacro BRIVEL_FONTS UninstallFont
    SendMessage ${HWND_BROADCAST} ${WM_FONTCHANGE} 0 0 /TIMEOUT=5000
  ${EndIf}
  Delete "$INSTDIR\OFL.txt"
  Delete "$INSTDIR\OCR-B.txt"
  Delete "$INSTDIR\INSTALL.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
