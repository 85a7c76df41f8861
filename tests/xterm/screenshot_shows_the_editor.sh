#!/usr/bin/env bash
# scripts/screenshot pictures the whole editor: 80x25 cells, the frame's
# blue in its corners, the swatches in the VGA's colours.
#
# screenshot_shows_the_editor.sh HUEM_BINARY; exit 77 when X or its tools
# are missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../terminals/x_session.sh
. "$here/../terminals/x_session.sh"

x_skip_unless xterm
x_dir=$(mktemp -d)
trap x_stop EXIT
HUEM=$1 "$here/../../scripts/screenshot" "$x_dir/editor.png"

read -r width height < <(convert "$x_dir/editor.png" -format '%w %h\n' info:)
grid_x=0 grid_y=0 grid_w=$width grid_h=$height grid_cols=80 grid_rows=25
if [ $((width % 80)) != 0 ] || [ $((height % 25)) != 0 ]; then
  echo "a ${width}x${height} picture is no 80x25 screen" >&2
  exit 1
fi
mapfile -t seen < <(cell_colours "$x_dir/editor.png" 1,1 78,23 33,6 33,17)
want=(0000AA 0000AA AA0000 FFFFFF)
for k in "${!want[@]}"; do
  [ -n "${seen[k]:-}" ] && colour_near "${seen[k]}" "${want[k]}" || {
    echo "wanted ${want[*]}; saw ${seen[*]}" >&2
    exit 1
  }
done
echo "screenshot ${width}x${height}"
