#!/usr/bin/env bash
# Runs the README's two commands as a new user would, on a fresh Debian bookworm: makes a
# debootstrap minbase chroot, copies a clean clone of this repository's HEAD into it, and runs
# `bash tools/play.sh --headless --autoplay --races 1 --seed 3` and `bash tools/test.sh` there
# as root with no stdin, timing each. With --ci it then runs `bash .ci/run` too (the browser
# toolchain and tests). Needs root and debootstrap; changes nothing outside WORKDIR.
#
#   tools/fresh_check.sh [--ci] [--keep] [WORKDIR]
#
# Run it before landing any change to setup, packages, CMake options or CI. The chroot lives
# in WORKDIR (default: a new folder under /var/tmp) and is removed afterwards unless --keep.
# FRESH_MIRROR overrides the Debian mirror (default: the one apt uses here, else deb.debian.org).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

ci=0 keep=0 work=""
for a in "$@"; do
  case $a in
    --ci) ci=1 ;;
    --keep) keep=1 ;;
    -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "fresh_check: unknown option $a" >&2; exit 2 ;;
    *) work=$a ;;
  esac
done
if [ "$(id -u)" -ne 0 ]; then
  echo "fresh_check: must run as root (debootstrap and chroot)" >&2
  exit 2
fi
command -v debootstrap >/dev/null || { echo "fresh_check: debootstrap is not installed" >&2; exit 2; }

[ -n "$work" ] || work=$(mktemp -d /var/tmp/farmrace-fresh.XXXXXX)
mkdir -p "$work"
chroot_dir="$work/chroot"
if [ -e "$chroot_dir" ]; then
  echo "fresh_check: $chroot_dir exists already; give an empty WORKDIR" >&2
  exit 2
fi

mirror=${FRESH_MIRROR:-$(grep -hoE '^URIs: *http[^ ]*/debian$' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n1 | sed 's/^URIs: *//' || true)}
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian

mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; --i)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
  if [ "$keep" -eq 0 ]; then rm -rf "$work"; else echo "fresh_check: chroot kept in $chroot_dir"; fi
}
trap cleanup EXIT

echo "== debootstrap minbase bookworm from $mirror"
start=$SECONDS
debootstrap --variant=minbase bookworm "$chroot_dir" "$mirror" >"$work/debootstrap.log" 2>&1 || {
  tail -n 20 "$work/debootstrap.log"; exit 1; }
echo "debootstrap: $((SECONDS - start)) s"

# A clean clone: what is committed, nothing of this work tree's builds or changes.
git clone -q --no-local "$root" "$chroot_dir/root/farmrace"

cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf"
for m in proc sys dev dev/pts; do
  mkdir -p "$chroot_dir/$m"
  case $m in
    proc) mount -t proc proc "$chroot_dir/proc" ;;
    sys) mount -t sysfs sys "$chroot_dir/sys" ;;
    *) mount --bind "/$m" "$chroot_dir/$m" ;;
  esac
  mounted+=("$chroot_dir/$m")
done
mkdir -p "$chroot_dir/dev/shm"
mount -t tmpfs -o mode=1777 shm "$chroot_dir/dev/shm"
mounted+=("$chroot_dir/dev/shm")

status=0
step() {
  local name=$1 cmd=$2 t0=$SECONDS rc=0
  echo "== $name: $cmd"
  chroot "$chroot_dir" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 /bin/bash -c "cd /root/farmrace && $cmd" </dev/null >"$work/$name.log" 2>&1 || rc=$?
  tail -n 5 "$work/$name.log"
  echo "$name: exit $rc after $((SECONDS - t0)) s (log: $work/$name.log)"
  [ "$rc" -eq 0 ] || status=1
}
step play "bash tools/play.sh --headless --autoplay --races 1 --seed 3"
step test "bash tools/test.sh"
[ "$ci" -eq 0 ] || step ci "bash .ci/run"

if [ "$status" -eq 0 ]; then echo "fresh_check: passed"; else echo "fresh_check: FAILED"; keep=1; fi
exit $status
