#!/usr/bin/env bash
# Installs a .deb into a copy of a clean Debian chroot the way a user would (apt-get install
# ./farmrace_*.deb), runs it there as a new user (a race, --help, the man page, the desktop
# entry), purges it and shows that nothing of it is left. Needs root and the network; makes the
# chroot with debootstrap (minbase, with this machine's apt sources) when BASE does not exist.
#   check_in_chroot.sh DEB WORK_DIR     (WORK_DIR/base is kept for the next run)
set -euo pipefail
deb=$(realpath "$1") work=$2
base=$work/base root=$work/run
fail() { echo "FAIL: $*" >&2; exit 1; }

if [ ! -d "$base" ]; then
  debootstrap --variant=minbase bookworm "$base" http://deb.debian.org/debian >"$work/debootstrap.log"
  # This machine's mirrors and apt settings, so the chroot reaches what the machine reaches.
  rm -f "$base/etc/apt/sources.list"
  cp /etc/apt/sources.list.d/debian.sources "$base/etc/apt/sources.list.d/"
  cp /etc/apt/apt.conf.d/99* "$base/etc/apt/apt.conf.d/" 2>/dev/null || true
fi
rm -rf "$root"
cp -a "$base" "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
trap 'umount "$root/dev/pts" "$root/dev" "$root/proc"' EXIT
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
# What a desktop has that reads a game's files: the man pages and the desktop entries' index.
in_root apt-get update -qq
in_root apt-get install -y -qq --no-install-recommends man-db desktop-file-utils >/dev/null
# A new user who has never played.
in_root useradd --create-home --shell /bin/bash player
as_player() { chroot "$root" su - player -c "$1"; }
# Everything but the kernel's files, apt's lists and caches, logs and what lives only until a reboot.
snapshot() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./var/lib/apt/lists -o -path ./var/cache \
     -o -path ./var/log -o -path ./tmp -o -path ./run -o -path ./var/lib/dpkg \) -prune -o -print | sort)
}
snapshot >"$work/before.txt"

cp "$deb" "$root/tmp/"
echo "== apt-get install ./$(basename "$deb")"
in_root sh -c "cd /tmp && apt-get install -y ./$(basename "$deb")" | tee "$work/install.log" |
  grep -E "newly installed|^Setting up farmrace"
echo "== installed size: $(in_root dpkg-query -W -f='${Installed-Size} KiB' farmrace)"

echo "== as a new user, from /tmp: which farmrace; a race"
as_player 'cd /tmp && command -v farmrace && farmrace --headless --autoplay --races 1 --seed 3'
echo "== the player's data folder"
as_player 'ls -A ~/.local/share/farmrace'
echo "== farmrace --help"
as_player 'farmrace --help' | head -8
echo "== man 6 farmrace"
as_player 'MANWIDTH=80 man -P cat 6 farmrace 2>/dev/null' | head -12
echo "== the desktop entry"
in_root desktop-file-validate /usr/share/applications/farmrace.desktop && echo "desktop-file-validate: valid"
grep -E '^(Exec|Icon|Categories)=' "$root/usr/share/applications/farmrace.desktop"
grep -q farmrace.desktop "$root/usr/share/applications/mimeinfo.cache" 2>/dev/null ||
  echo "(the entry declares no MIME types, so the desktop index does not list it)"

echo "== apt-get purge --autoremove farmrace"
in_root apt-get purge -y --autoremove farmrace | grep -E "REMOVED|^Purging|newly installed|removed"
in_root dpkg -s farmrace >/dev/null 2>&1 && fail "farmrace is still known to dpkg"
compgen -G "$root/var/lib/dpkg/info/farmrace.*" >/dev/null && fail "dpkg still keeps files of farmrace"
snapshot >"$work/after.txt"
if diff "$work/before.txt" "$work/after.txt" >"$work/left.txt"; then
  echo "after purge: the file tree is as before the install ($(wc -l <"$work/before.txt") entries compared)"
else
  cat "$work/left.txt"
  # The player's own files stay in the player's home, as with every package; nothing else may.
  grep -v '^> \./home/player' "$work/left.txt" | grep -q '^[<>]' && fail "the purge left files behind"
  echo "after purge: only the new user's home differs from before the install"
fi
