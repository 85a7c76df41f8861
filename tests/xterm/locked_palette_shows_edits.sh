#!/usr/bin/env bash
# huem in an xterm that may not have its colours changed or read
# (allowColorOps false): the editor draws in 24-bit colour instead, so
# sixteen clicks on attribute 6's R button still show on its swatch, and
# the colour beside it stays.
#
# locked_palette_shows_edits.sh HUEM_BINARY; exit 77 when X or its tools
# are missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../terminals/x_session.sh
. "$here/../terminals/x_session.sh"
huem=$1

x_skip_unless
trap x_stop EXIT
x_start

# As in edited_colour_stays.sh: aa5500 raised by sixteen steps is eb5500
# (of the 256 colours the nearest would be d75f00).
brown=AA5500 cyan=00AAAA frame_blue=0000AA
swatch6=33,8 swatch3=33,5 red6_col=7 attr6_row=8 title_blank=40,10

cat >"$x_dir/run" <<EOF
#!/bin/sh
"$huem"
echo \$? >"$x_dir/status"
exec sleep 120
EOF
chmod +x "$x_dir/run"
xterm_start "$x_dir/run" "${vga_palette_options[@]}" -xrm '*allowColorOps: false'

wait_for_cells 20 "$title_blank=$frame_blue" "$swatch6=$brown" "$swatch3=$cyan"
x_click "$red6_col" "$attr6_row" 1 16
# xterm reports the 24-bit pen it was given (DECRQSS), so it gets 24-bit
# colour although its terminfo entry and the environment do not say so.
wait_for_cells 20 "$swatch6=EB5500" "$swatch3=$cyan"

xdotool key alt+q
if ! wait_until 20 test -s "$x_dir/status"; then
  echo "huem did not end on Alt-Q" >&2
  exit 1
fi
[ "$(cat "$x_dir/status")" = 0 ] || {
  echo "huem exited with $(cat "$x_dir/status")" >&2
  exit 1
}
echo "edits shown in a locked palette"
