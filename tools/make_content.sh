#!/usr/bin/env bash
# Runs every content generator, in the order they build on each other (the course pieces take
# the drop areas the animal script adds to them), writing into CONTENT and ICONS.
# Usage: tools/make_content.sh [CONTENT [ICONS]]   (default: content packaging/icons)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
content=${1:-$root/content}
icons=${2:-$root/packaging/icons}
mkdir -p "$content/Images" "$icons"
for generator in food course animal contestant; do
    python3 "$root/tools/make_${generator}_content.py" "$content" >/dev/null
done
python3 "$root/tools/make_scene.py" "$content" >/dev/null
python3 "$root/tools/make_icons.py" "$content/Images" "$icons" >/dev/null
python3 "$root/tools/make_sounds.py" "$content/Sounds" >/dev/null
