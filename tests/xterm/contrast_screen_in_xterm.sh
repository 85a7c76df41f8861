#!/usr/bin/env bash
# Alt-C in a real xterm: scripts/screenshot-contrast opens the contrast
# screen, and its cells show their pairs' backgrounds in the VGA's colours.
#
# contrast_screen_in_xterm.sh HUEM_BINARY; exit 77 when X or its tools are
# missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../terminals/x_session.sh
. "$here/../terminals/x_session.sh"

x_skip_unless
x_dir=$(mktemp -d)
trap x_stop EXIT
HUEM=$1 "$here/../../scripts/screenshot-contrast" "$x_dir/contrast.png"

read -r width height < <(convert "$x_dir/contrast.png" -format '%w %h\n' info:)
# The picture is the window, and the window is the grid.
grid_x=0 grid_y=0 grid_w=$width grid_h=$height grid_cols=80 grid_rows=25
# The blanks before " 9.0" of FG 0 on BG 7, " 6.7" of FG 0 on BG 2 and
# " 7.7" of FG 4 on BG 15, and the frame.
seen=$(cell_colours "$x_dir/contrast.png" 36,2 16,2 68,6 75,20 | tr '\n' ' ')
want="AAAAAA 00AA00 FFFFFF 0000AA "
if [ "$seen" != "$want" ]; then
  echo "wanted $want; saw $seen" >&2
  exit 1
fi
echo "contrast screen ${width}x${height}"
