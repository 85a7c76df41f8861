#!/usr/bin/env bash
# huem in a real xterm, whose terminfo entry has REP: the frame's lines
# and the wheels' bars, which the editor sends as one character and a
# REP, come out whole in the text xterm itself holds (its print of the
# screen), and the editor did send REP.
#
# repeated_characters_in_xterm.sh HUEM_BINARY; exit 77 when X or its
# tools are missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../terminals/x_session.sh
. "$here/../terminals/x_session.sh"
huem=$1

x_skip_unless
trap x_stop EXIT
x_start

cat >"$x_dir/shell" <<EOF
#!/bin/sh
"$huem"
exec sleep 120
EOF
chmod +x "$x_dir/shell"
# F12 has xterm print its screen, as text, into a file; all the editor
# sends is logged.
xterm_start "$x_dir/shell" "${vga_palette_options[@]}" -l -lf "$x_dir/sent" \
  -xrm "*printerCommand: cat > $x_dir/printed" -xrm '*printAttributes: 0' \
  -xrm '*VT100.translations: #override <Key>F12: print()'

wait_for_cells 20 "40,10=0000AA" "33,17=FFFFFF"
x_point_at 40 10
xdotool key F12
if ! wait_until 20 test -s "$x_dir/printed"; then
  echo "xterm printed nothing" >&2
  exit 1
fi
sleep 0.5

line() { sed -n "$1p" "$x_dir/printed"; }
repeat() { printf "%$2s" '' | sed "s/ /$1/g"; }
top="┌$(repeat ─ 34)┬$(repeat ─ 43)┐"
bottom="└$(repeat ─ 78)┘"
fails=0
check() {
  if [ "$2" != "$3" ]; then
    echo "$1: wanted [$3]" >&2
    echo "$1:    saw [$2]" >&2
    fails=1
  fi
}
check "top row" "$(line 1)" "$top"
check "bottom row" "$(line 25)" "$bottom"
# The hue bar: sixty cells of shade, one of them the thumb.
check "hue bar" "$(line 22 | grep -o '[▒▓]' | tr -d '\n')" "$(repeat ▒ 10)▓$(repeat ▒ 49)"
grep -aqE $'\e\\[[0-9]+b' "$x_dir/sent" || {
  echo "the editor sent no REP" >&2
  fails=1
}
xdotool key alt+q
exit "$fails"
