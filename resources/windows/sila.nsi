; The installer of sila for Windows: sila.exe under Program Files, a
; Start-menu entry "Сила" for every user, and an uninstaller that the
; system's list of programs offers.
;   makensis -DVERSION=1.5 -DEXE=sila.exe -DCOPYRIGHT=copyright.txt -DOUTFILE=setup.exe sila.nsi
; No date goes into the installer (SetDateSave off): the same files give the
; same bytes.
; A 64-bit installer for the 64-bit program (Unicode: the Ukrainian texts).
Target amd64-unicode
SetCompressor /SOLID lzma
SetDateSave off
RequestExecutionLevel admin

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\sila"

Name "Сила ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\sila"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Ukrainian.nlf"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
  SetRegView 64
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "/oname=sila.exe" "${EXE}"
  File "/oname=copyright.txt" "${COPYRIGHT}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Сила.lnk" "$INSTDIR\sila.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Сила"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\sila.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetRegView 64
  SetShellVarContext all
  Delete "$SMPROGRAMS\Сила.lnk"
  Delete "$INSTDIR\sila.exe"
  Delete "$INSTDIR\copyright.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
