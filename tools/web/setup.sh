#!/usr/bin/env bash
# Installs what the browser build needs on Debian bookworm: emscripten, chromium (for the
# browser test), dpkg-dev (for apt-get source), the font tools (to cut the font down), brotli
# (for pre-compressed files) and a deb-src entry for every deb entry apt
# already uses, so the wasm libraries can be built from Debian's own source packages.
# Safe to run again.
set -euo pipefail
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

src_list=/etc/apt/sources.list.d/farmrace-deb-src.sources
need_update=0
if ! grep -rqs '^[[:space:]]*\(deb-src\|Types:.*deb-src\)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  # Same archives and suites as the deb entries, only their type changed; deb822 files and
  # one-line lists are both read.
  entries=$(
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      awk 'BEGIN{RS=""; ORS="\n\n"} /(^|\n)Types:[^\n]*deb([ \n]|$)/ && /URIs:[^\n]*debian/ {
             gsub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      awk '$1=="deb" && /debian/ { $1="deb-src"; print; print "" }' "$f"
    done)
  if [ -z "$entries" ]; then
    echo "No Debian deb entry found in apt's sources to derive a deb-src entry from." >&2
    exit 1
  fi
  # One-line entries go to a .list file, deb822 stanzas to a .sources file.
  printf '%s\n' "$entries" | grep -v '^deb-src ' | $sudo tee "$src_list" >/dev/null || true
  printf '%s\n' "$entries" | grep '^deb-src ' | $sudo tee "${src_list%.sources}.list" >/dev/null || true
  [ -s "${src_list%.sources}.list" ] || $sudo rm -f "${src_list%.sources}.list"
  [ -n "$(grep -v '^[[:space:]]*$' "$src_list" 2>/dev/null)" ] || $sudo rm -f "$src_list"
  need_update=1
fi

wanted=(emscripten chromium dpkg-dev python3-fonttools brotli)
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  $sudo apt-get update
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
