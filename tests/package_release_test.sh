#!/usr/bin/env bash
# The package as a distribution would take it:
#   package_release_test.sh SOURCE_DIR
# builds the package twice from the same sources, copied into two folders at
# two different times, with a proper maintainer; the two .deb files must be
# byte for byte the same, Debian's package checker (lintian) must report no
# error and no warning, and both manual pages must render without warnings.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Both builds compile everything: a compiler cache could hand the second the
# first one's objects and hide a build that differs.
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
export CCACHE_DISABLE=1
# The dates in the package are the last commit's.
if epoch=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null); then export SOURCE_DATE_EPOCH=$epoch; fi

build() {  # build NAME: a fresh copy of the sources (new time stamps), built and packaged
    local copy="$work/$1/sila-source" out="$work/$1/build"
    mkdir -p "$copy"
    (cd "$source_dir" && git ls-files -co --exclude-standard 2>/dev/null || find . -type f -not -path './build*' -not -path './.git/*') \
        | grep -v '^build' | (cd "$source_dir" && tar -cf - -T -) | tar -xmf - -C "$copy"
    cmake -S "$copy" -B "$out" -DCMAKE_BUILD_TYPE=Release -DSILA_TESTS=OFF -DSILA_BENCH=OFF \
        -DSILA_MAINTAINER_NAME="Oksana Kovalenko" -DSILA_MAINTAINER_EMAIL="oksana.kovalenko@example.org" \
        -DSILA_HOMEPAGE="https://example.org/sila/" >/dev/null
    cmake --build "$out" -j"$(nproc)" >/dev/null
    (cd "$out" && cpack -G DEB -B "$work/$1/package" >/dev/null)
}
build first
sleep 2
build second
first=$(ls "$work"/first/package/sila_*.deb)
second=$(ls "$work"/second/package/sila_*.deb)
if ! cmp -s "$first" "$second"; then
    mkdir -p "$work/x1" "$work/x2"
    dpkg-deb -R "$first" "$work/x1"; dpkg-deb -R "$second" "$work/x2"
    diff -r "$work/x1" "$work/x2" | head -20 || true
    fail "two builds of the same sources gave different packages"
fi
echo "two builds, one package: $(sha256sum < "$first" | cut -c1-16)"

[ "$(dpkg-deb -f "$first" Maintainer)" = "Oksana Kovalenko <oksana.kovalenko@example.org>" ] || fail "the maintainer"
[[ "$(dpkg-deb -f "$first" Recommends)" == *qt6-translations-l10n* ]] || fail "Recommends lacks Qt's translations"

# lintian, as root here as everywhere in CI.
lintian --allow-root --fail-on error,warning --tag-display-limit 0 "$first" || fail "lintian"

dpkg-deb -x "$first" "$work/root"
for page in usr/share/man/man1/sila.1.gz usr/share/man/uk/man1/sila.1.gz; do
    [ -e "$work/root/$page" ] || fail "no $page"
    warnings=$(zcat "$work/root/$page" | LC_ALL=C.UTF-8 groff -k -ww -man -Tutf8 -z 2>&1)
    [ -z "$warnings" ] || fail "groff warns about $page: $warnings"
    warnings=$(zcat "$work/root/$page" | mandoc -T lint -W warning 2>&1 || true)
    [ -z "$warnings" ] || fail "mandoc warns about $page: $warnings"
    LC_ALL=C.UTF-8 man -l "$work/root/$page" 2>/dev/null | grep -q 'F3' || fail "man -l does not render $page"
done
echo "package release test passed"
