#!/usr/bin/env bash
# huem in a real xterm: sixteen clicks on attribute 6's R button raise the
# red of the colour it shows (DAC entry 20, the terminal's colour 3) by
# sixteen steps; the editor's swatch and a shell's text in that colour
# change with it, the colour beside it does not, and after Alt-Q the
# shell's text keeps the edited colour.
#
# edited_colour_stays.sh HUEM_BINARY; exit 77 when X or its tools are
# missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../terminals/x_session.sh
. "$here/../terminals/x_session.sh"
huem=$1

x_skip_unless xterm
trap x_stop EXIT
x_start

# Colour 3 holds aa5500: 6-bit red 42; sixteen steps make 58, which the
# terminal gets as (58 << 2) | (58 >> 4) = eb.
brown=AA5500 edited=EB5500 cyan=00AAAA frame_blue=0000AA
shell_brown=14,0 shell_cyan=23,0
swatch6=33,8 swatch3=33,5 red6_col=7 attr6_row=8 title_blank=40,10

# The shell waits for the go-ahead, so its text is seen before the editor
# covers it.
cat >"$x_dir/shell" <<EOF
#!/bin/sh
printf '\033[H\033[2J\033[33mbrown text \033[43m        \033[0m \033[46m        \033[0m\n'
while [ ! -e "$x_dir/go" ]; do sleep 0.05; done
"$huem"
echo \$? >"$x_dir/status"
exec sleep 120
EOF
chmod +x "$x_dir/shell"
xterm_start "$x_dir/shell" "${vga_palette_options[@]}"

echo "cell $((grid_w / 80))x$((grid_h / 25)) pixels"
wait_for_cells 20 "$shell_brown=$brown" "$shell_cyan=$cyan"
touch "$x_dir/go"
wait_for_cells 20 "$title_blank=$frame_blue" "$swatch6=$brown" "$swatch3=$cyan"

x_click "$red6_col" "$attr6_row" 1 16
wait_for_cells 20 "$swatch6=$edited" "$swatch3=$cyan"

xdotool key alt+q
if ! wait_until 20 test -s "$x_dir/status"; then
  echo "huem did not end on Alt-Q" >&2
  exit 1
fi
status=$(cat "$x_dir/status")
[ "$status" = 0 ] || {
  echo "huem exited with $status" >&2
  exit 1
}
wait_for_cells 20 "$shell_brown=$edited" "$shell_cyan=$cyan"
echo "edited colour shown and kept"
