#!/usr/bin/env bash
# Regenerates the content into a temporary folder and wants it to equal content/ and
# packaging/icons byte for byte, no file more or less: the committed files are the generators'
# output, and a hand edit is lost at the next run. Exits 1 listing what differs.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$root/tools/make_content.sh" "$work/content" "$work/icons"
status=0
diff -rq "$root/content" "$work/content" || status=1
diff -rq "$root/packaging/icons" "$work/icons" || status=1
if [[ $status -ne 0 ]]; then
    echo "content drift: the files above differ from what tools/make_content.sh writes;" \
         "edit the generator and run it instead of editing its output" >&2
fi
exit $status
