#!/usr/bin/env bash
# Installs the built program into a fresh prefix and plays a race with the installed copy from
# another folder, with no content variable; then packs the .deb and the .tar.gz and reads them.
#   installed_program_test.sh BUILD_DIR MAN_PAGE(ON|OFF) BUDGET_BYTES
set -euo pipefail
build=$1 man_page=$2 budget=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
expected=(bin/farmrace share/farmrace/Scenes/Farm.json share/applications/farmrace.desktop)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/farmrace.png")
done
[ "$man_page" = ON ] && expected+=(share/man/man6/farmrace.6.gz)
for f in "${expected[@]}"; do
  [ -f "$prefix/$f" ] || fail "the install has no $f"
done
for size in 16 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/farmrace.png
  # The width and height fields of the PNG header, big-endian.
  width=$((16#$(od -An -tx1 -j16 -N4 "$png" | tr -d ' \n')))
  height=$((16#$(od -An -tx1 -j20 -N4 "$png" | tr -d ' \n')))
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "$png is $width x $height, not $size x $size"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/farmrace.desktop" || fail "the desktop entry is not valid"
fi
if [ "$man_page" = ON ]; then
  grep -q -- '-\\-races' <<<"$(zcat "$prefix/share/man/man6/farmrace.6.gz")" || fail "the man page lacks --races"
fi

mkdir "$work/elsewhere"
cd "$work/elsewhere"
unset FARMRACE_CONTENT
out=$("$prefix/bin/farmrace" --headless --autoplay --races 1 --seed 3 --data-dir "$work/data") ||
  fail "the installed program did not finish its race: $out"
grep -q '^race 1: .* won after' <<<"$out" || fail "no winner in: $out"

# The variable still wins over the installed content.
mkdir "$work/empty"
out=$(FARMRACE_CONTENT="$work/empty" "$prefix/bin/farmrace" --headless --races 1 --data-dir "$work/data" 2>&1) &&
  fail "FARMRACE_CONTENT naming an empty folder was not used"
grep -q "under $work/empty" <<<"$out" || fail "unexpected message: $out"
# Without its scene the installed content is still the one looked in, not the source tree's.
rm "$prefix/share/farmrace/Scenes/Farm.json"
out=$("$prefix/bin/farmrace" --headless --races 1 --data-dir "$work/data" 2>&1) &&
  fail "the installed program found a scene outside its own content"
grep -q "under $prefix/share/farmrace" <<<"$out" || fail "unexpected message: $out"

cpack --config "$build/CPackConfig.cmake" -B "$work/packages" >/dev/null
deb=$(echo "$work"/packages/farmrace_*.deb)
tgz=$(echo "$work"/packages/farmrace-*.tar.gz)
[ -f "$deb" ] && [ -f "$tgz" ] || fail "cpack made no .deb or no .tar.gz"
depends=$(dpkg-deb --field "$deb" Depends)
for package in libsdl2-2.0-0 libbullet libfreetype6 libgles2 libegl1 fonts-dejavu-core; do
  grep -q "\(^\|, \)$package" <<<"$depends" || fail "the .deb does not depend on $package: $depends"
done
grep -q ' \./usr/bin/farmrace$' <<<"$(dpkg-deb --contents "$deb")" || fail "the .deb has no /usr/bin/farmrace"
size=$(stat -c %s "$tgz")
[ "$size" -le "$budget" ] || fail "the .tar.gz has grown to $size bytes (budget $budget)"
echo "installed program raced from another folder; .deb depends on: $depends; .tar.gz: $size bytes"
