#!/usr/bin/env bash
# windows_package_test.sh BUILD_DIR SOURCE_DIR
# The Windows downloads: made twice from the same build they are the same
# bytes (the MSI package too; msi_test.py installs it); sila.exe carries no time stamp and no build folder's path; the zip
# holds the program; the installer, run under Wine without questions (/S),
# puts the program under Program Files with a Start-menu entry, and its
# uninstaller takes both away again.
set -euo pipefail
build=$1 source=$2
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$(sed -n 's/^project(sila VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")

cmake --build "$build" --target windows-package >/dev/null
cp -r "$build/windows" "$work/first"
cmake --build "$build" --target windows-package >/dev/null
zip="sila-$version-windows-x64.zip" setup="sila-$version-setup-x64.exe" msi="sila-$version-x64.msi"
for made in "$zip" "$setup" "$msi"; do
    [ -f "$build/windows/$made" ] || fail "$made was not made"
    cmp "$work/first/$made" "$build/windows/$made" || fail "$made differs when made again"
done

exe="$build/src/sila.exe"
# The COFF header's time stamp: 4 bytes at 8 after the "PE\0\0" signature.
pe=$(od -An -tu4 -j60 -N4 "$exe" | tr -d ' ')
stamp=$(od -An -tu4 -j$((pe + 8)) -N4 "$exe" | tr -d ' ')
[ "$stamp" = 0 ] || fail "sila.exe carries the time stamp $stamp"
! grep -q -F "$build" "$exe" || fail "sila.exe names the build folder $build"

unzip -Z1 "$build/windows/$zip" | sort >"$work/listing"
printf 'sila-%s/copyright.txt\nsila-%s/sila.exe\n' "$version" "$version" | cmp - "$work/listing" ||
    fail "the zip holds: $(cat "$work/listing")"
unzip -p "$build/windows/$zip" "sila-$version/sila.exe" | cmp - "$exe" || fail "the zip's sila.exe is not the one built"

# Installed and taken away again, in a Wine prefix of its own.
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i >/dev/null 2>&1
wine "$build/windows/$setup" /S
wineserver -w
installed="$WINEPREFIX/drive_c/Program Files/sila"
entry="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Сила.lnk"
cmp "$installed/sila.exe" "$exe" || fail "the installed sila.exe is not the one built"
[ -f "$entry" ] || fail "no Start-menu entry: $(ls "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs" 2>&1)"
wine "$installed/uninstall.exe" /S
wineserver -w
# The uninstaller copies itself elsewhere and runs from there: wait for it.
for _ in $(seq 100); do [ -e "$installed/sila.exe" ] || [ -e "$entry" ] || break; sleep 0.1; done
[ ! -e "$installed/sila.exe" ] && [ ! -e "$entry" ] || fail "the uninstaller left the program or its entry"
wineserver -k || true
echo "Windows package test passed: $zip $(stat -c %s "$build/windows/$zip") bytes, $setup $(stat -c %s "$build/windows/$setup") bytes"
