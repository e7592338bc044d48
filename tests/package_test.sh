#!/usr/bin/env bash
# The installed files and the Debian package:
#   package_test.sh BUILD_DIR PROBE_PLUGIN_DIR VERSION
# installs into a temporary folder and validates the desktop entry and the
# AppStream metainfo; builds the package with cpack, checks its file list and
# dependencies, extracts it and runs the extracted program on the offscreen
# platform, driven by the probe plug-in: 12.5 x 2 must show "25.000000" and
# the program must end with exit code 0.
set -euo pipefail
build=$1
probe=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
id=local.sila.Sila
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$work/installed/usr" >/dev/null
for f in usr/bin/sila usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
         usr/share/icons/hicolor/{16x16,32x32,48x48,256x256}/apps/$id.png; do
    [ -e "$work/installed/$f" ] || fail "not installed: $f"
done
desktop-file-validate "$work/installed/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstream=$(appstreamcli validate --pedantic --no-net "$work/installed/usr/share/metainfo/$id.metainfo.xml") \
    || fail "appstreamcli validate: $appstream"
! grep -E '^(E|W):' <<<"$appstream" || fail "appstreamcli validate --pedantic reports more than infos"
grep -q '<content_rating type="oars-1.1"' "$work/installed/usr/share/metainfo/$id.metainfo.xml" || fail "no OARS rating"
grep -q "<release version=\"$version\" date=\"" "$work/installed/usr/share/metainfo/$id.metainfo.xml" || fail "no release entry"
grep -q '^Name=Сила$' "$work/installed/usr/share/applications/$id.desktop" || fail "the desktop entry's name"
grep -q "version=\"$version\"" "$work/installed/usr/share/metainfo/$id.metainfo.xml" || fail "the metainfo's version"

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/sila_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' | grep -v '/$' | sort > "$work/files"
cat > "$work/expected" <<LIST
usr/bin/sila
usr/share/applications/$id.desktop
usr/share/doc/sila/changelog.gz
usr/share/doc/sila/copyright
usr/share/icons/hicolor/128x128/apps/$id.png
usr/share/icons/hicolor/16x16/apps/$id.png
usr/share/icons/hicolor/22x22/apps/$id.png
usr/share/icons/hicolor/24x24/apps/$id.png
usr/share/icons/hicolor/256x256/apps/$id.png
usr/share/icons/hicolor/32x32/apps/$id.png
usr/share/icons/hicolor/48x48/apps/$id.png
usr/share/icons/hicolor/64x64/apps/$id.png
usr/share/man/man1/sila.1.gz
usr/share/man/uk/man1/sila.1.gz
usr/share/metainfo/$id.metainfo.xml
LIST
diff "$work/expected" "$work/files" || fail "the package's file list"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 fonts-liberation2; do
    [[ $depends == *"$package"* ]] || fail "Depends lacks $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version"

dpkg-deb -x "$deb" "$work/root"
set +e
output=$(cd "$work" && QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$probe" timeout 60 \
         "$work/root/usr/bin/sila" -plugin silaprobe 2>"$work/stderr")
status=$?
set -e
echo "$output"
[ $status -eq 0 ] || { cat "$work/stderr"; fail "the extracted program ended with $status"; }
[ "$output" = $'Platform: offscreen\nRezult: "25.000000"' ] || fail "the extracted program showed: $output"
echo "package test passed"
