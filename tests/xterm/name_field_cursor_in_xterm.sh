#!/usr/bin/env bash
# The cursor in the empty name field of a real xterm: the field's first
# cell, where the cursor stands, shows the field's colour as the cells
# beside it do. xterm's block cursor would fill it with the field's text
# colour, the box's blue, so that the field looked a cell shorter; an
# underline leaves the cell's middle as it is.
#
# name_field_cursor_in_xterm.sh HUEM_BINARY; exit 77 when X or its tools
# are missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../terminals/x_session.sh
. "$here/../terminals/x_session.sh"
huem=$1

x_skip_unless xterm
trap x_stop EXIT
x_start

frame_blue=0000AA field=00AAAA title_blank=40,10
# The name box's field: row 11, from column 8.
first_cell=8,11 next_cell=9,11 far_cell=30,11

xterm_start "$huem" "${vga_palette_options[@]}"
wait_for_cells 20 "$title_blank=$frame_blue"
# With no window manager the keyboard follows the pointer.
x_point_at 30 12
xdotool key alt+s
wait_for_cells 20 "$next_cell=$field" "$far_cell=$field"
wait_for_cells 5 "$first_cell=$field"
echo "the empty field's first cell shows the field"
