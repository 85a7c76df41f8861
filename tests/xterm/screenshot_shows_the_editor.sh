#!/usr/bin/env bash
# scripts/screenshot pictures the whole editor: 80x25 cells, the frame's
# blue in its corners, the swatches in the VGA's colours.
#
# screenshot_shows_the_editor.sh HUEM_BINARY; exit 77 when X or its tools
# are missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=x_session.sh
. "$here/x_session.sh"

missing=$(x_missing)
if [ -n "$missing" ]; then
  echo "needs $missing"
  exit 77
fi
x_dir=$(mktemp -d)
trap x_stop EXIT
HUEM=$1 "$here/../../scripts/screenshot" "$x_dir/editor.png"

read -r width height < <(convert "$x_dir/editor.png" -format '%w %h\n' info:)
cell_w=$((width / 80))
cell_h=$((height / 25))
if [ $((cell_w * 80)) != "$width" ] || [ $((cell_h * 25)) != "$height" ]; then
  echo "a ${width}x${height} picture is no 80x25 screen" >&2
  exit 1
fi
seen=$(cell_colours "$x_dir/editor.png" 1,1 78,23 33,6 33,17 | tr '\n' ' ')
want="0000AA 0000AA AA0000 FFFFFF "
if [ "$seen" != "$want" ]; then
  echo "wanted $want; saw $seen" >&2
  exit 1
fi
echo "screenshot ${width}x${height}"
