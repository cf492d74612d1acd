#!/usr/bin/env bash
# Installs the built program into a home's ~/.local, where an earlier player's data already is,
# and plays a race with the installed copy from another folder, with no content variable; then
# packs the .deb and the .tar.gz, reads them, lints the .deb and races the program unpacked from it.
#   installed_program_test.sh BUILD_DIR SOURCE_DIR VERSION MAN_PAGE(ON|OFF) BUDGET_BYTES
set -euo pipefail
build=$1 source=$2 version=$3 man_page=$4 budget=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
race() { "$@" --headless --autoplay --races 1 --seed 3; }

# The README's install, for a player who already has data from an earlier version.
home=$work/home
prefix=$home/.local
data=$prefix/share/farmrace
mkdir -p "$data"
printf '{"int": {"CurrentLevel": 7}, "real": {}, "text": {}}\n' >"$data/preferences.json"
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
content=$prefix/share/farmrace/content
expected=(bin/farmrace share/farmrace/content/Scenes/Farm.json share/applications/farmrace.desktop
          share/metainfo/org.example.farmrace.metainfo.xml share/doc/farmrace/copyright share/doc/farmrace/changelog.gz)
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
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --explain "$prefix/share/metainfo/org.example.farmrace.metainfo.xml" ||
    fail "the AppStream metainfo is not valid"
fi
if [ "$man_page" = ON ]; then
  grep -q -- '-\\-races' <<<"$(zcat "$prefix/share/man/man6/farmrace.6.gz")" || fail "the man page lacks --races"
fi
changelog_top=$(zcat "$prefix/share/doc/farmrace/changelog.gz" | head -1)
[[ "$changelog_top" == "farmrace ($version) "* ]] || fail "the changelog's newest entry is not $version: $changelog_top"
# No path of the build is kept in the installed program, nor the compiler's name.
! grep -qF "$source" "$prefix/bin/farmrace" || fail "the installed program names the source folder $source"
! grep -qF "$build" "$prefix/bin/farmrace" || fail "the installed program names the build folder $build"
! readelf -S "$prefix/bin/farmrace" | grep -q '\.comment' || fail "the installed program has a .comment section"

mkdir "$work/elsewhere"
cd "$work/elsewhere"
unset FARMRACE_CONTENT XDG_DATA_HOME
out=$(HOME=$home race "$prefix/bin/farmrace") || fail "the installed program did not finish its race: $out"
grep -q '^race 1: .* won after' <<<"$out" || fail "no winner in: $out"
# The earlier player's folder is still the one used, at the level it had reached, and the
# player's files stay out of the installed content.
grep -q '"game_started".*"level":"7"' "$data/analytics.jsonl" || fail "the earlier player's level was not read"
for f in preferences.json analytics.jsonl farmrace.lock; do
  [ -f "$data/$f" ] || fail "no $f in the player's data folder"
  [ ! -e "$content/$f" ] || fail "$f was written among the installed content"
done

# The variable still wins over the installed content.
mkdir "$work/empty"
out=$(FARMRACE_CONTENT="$work/empty" "$prefix/bin/farmrace" --headless --races 1 --data-dir "$work/data" 2>&1) &&
  fail "FARMRACE_CONTENT naming an empty folder was not used"
grep -q "under $work/empty" <<<"$out" || fail "unexpected message: $out"
# Without its scene the installed content is still the one looked in, not the source tree's.
rm "$content/Scenes/Farm.json"
out=$("$prefix/bin/farmrace" --headless --races 1 --data-dir "$work/data" 2>&1) &&
  fail "the installed program found a scene outside its own content"
grep -q "under $content" <<<"$out" || fail "unexpected message: $out"

cpack --config "$build/CPackConfig.cmake" -B "$work/packages" >/dev/null
deb=$(echo "$work"/packages/farmrace_*.deb)
tgz=$(echo "$work"/packages/farmrace-*.tar.gz)
[ -f "$deb" ] && [ -f "$tgz" ] || fail "cpack made no .deb or no .tar.gz"
depends=$(dpkg-deb --field "$deb" Depends)
for package in libsdl2-2.0-0 libbullet libfreetype6 libgles2 libegl1 fonts-dejavu-core; do
  grep -q "\(^\|, \)$package" <<<"$depends" || fail "the .deb does not depend on $package: $depends"
done
# Debian's layout for games in the .deb, the plain one in the .tar.gz.
deb_files=$(dpkg-deb --contents "$deb")
for f in usr/games/farmrace usr/share/games/farmrace/Scenes/Farm.json usr/share/doc/farmrace/copyright \
         usr/share/doc/farmrace/changelog.gz usr/share/metainfo/org.example.farmrace.metainfo.xml; do
  grep -q " \./$f\$" <<<"$deb_files" || fail "the .deb has no /$f"
done
! grep -q ' \./usr/bin/' <<<"$deb_files" || fail "the .deb puts a program in /usr/bin"
tgz_files=$(tar -tzf "$tgz")
grep -q '^farmrace-[^/]*/bin/farmrace$' <<<"$tgz_files" || fail "the .tar.gz has no bin/farmrace"
grep -q '^farmrace-[^/]*/share/farmrace/content/Scenes/Farm.json$' <<<"$tgz_files" ||
  fail "the .tar.gz has no share/farmrace/content"
if command -v lintian >/dev/null; then
  # Errors and warnings fail; information and pedantic notes are shown.
  lintian -I -E --pedantic --fail-on error,warning "$deb" || fail "lintian finds faults in the .deb"
fi
# The program unpacked from the .deb finds its content in Debian's layout.
dpkg-deb -x "$deb" "$work/root"
out=$(race "$work/root/usr/games/farmrace" --data-dir "$work/data") ||
  fail "the program of the .deb did not finish its race: $out"
grep -q '^race 1: .* won after' <<<"$out" || fail "no winner in: $out"
size=$(stat -c %s "$tgz")
[ "$size" -le "$budget" ] || fail "the .tar.gz has grown to $size bytes (budget $budget)"
echo "installed program raced from another folder; .deb depends on: $depends; .tar.gz: $size bytes"
