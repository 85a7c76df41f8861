#!/usr/bin/env bash
# huem in tmux as it comes in a real xterm as it comes: xterm sends Alt as
# the eighth bit and tmux does not pass on huem's request for ESC, so Alt-H
# reaches huem as an accented letter and does nothing. Every Alt command is
# reached by its second key all the same: F1 help, Ctrl-T the contrast
# screen, Ctrl-L load, Ctrl-S save, Ctrl-Q quit.
#
# alt_commands_in_tmux.sh HUEM_BINARY; exit 77 when X, its tools or tmux
# are missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../terminals/x_session.sh
. "$here/../terminals/x_session.sh"
# shellcheck source=tmux_pane.sh
. "$here/tmux_pane.sh"
huem=$1

x_skip_unless xterm tmux
tmux_x_start

pane_has() { tmux_cmd capture-pane -p -t huem | grep -qF "$1"; }
pane_lacks() { ! pane_has "$1"; }
# shows TEXT WHEN / hides TEXT WHEN: within a bound, or the pane is
# printed and the test fails.
shows() {
  wait_until 10 pane_has "$1" && return 0
  echo "the pane does not show \"$1\" after $2:" >&2
  tmux_cmd capture-pane -p -t huem >&2
  exit 1
}
hides() {
  wait_until 10 pane_lacks "$1" && return 0
  echo "the pane still shows \"$1\" after $2:" >&2
  tmux_cmd capture-pane -p -t huem >&2
  exit 1
}

printf '#!/bin/sh\n%q 2>%q\necho $? >%q\nexec sleep 120\n' "$huem" "$x_dir/err" \
  "$x_dir/status" >"$x_dir/pane"
chmod +x "$x_dir/pane"
printf '#!/bin/sh\nexec tmux -S %q -f /dev/null new-session -s huem %q\n' "$x_dir/tmux.sock" \
  "$x_dir/pane" >"$x_dir/start"
chmod +x "$x_dir/start"
xterm_start "$x_dir/start"
shows "Attr" "the start"
# The keyboard follows the pointer: it goes over a blank of the frame.
x_point_at 40 12

# What the second keys are for: Alt-H does not reach huem as Alt here.
xdotool key alt+h
sleep 1
if pane_has "PANIC:"; then
  echo "note: Alt-H reached huem as Alt in this xterm"
  xdotool key space
  hides "PANIC:" "a key on the help screen"
fi

xdotool key F1
shows "No Alt? Ctrl-Q/S/L/T" "F1"
xdotool key space
hides "PANIC:" "a key on the help screen"

xdotool key ctrl+t
shows "Contrast of each FG" "Ctrl-T"
xdotool key ctrl+t
hides "Contrast of each FG" "Ctrl-T on the contrast screen"

for k in l:LOAD s:SAVE; do
  xdotool key "ctrl+${k%%:*}"
  shows "Enter name of file to ${k#*:}" "Ctrl-${k%%:*}"
  xdotool key Escape
  hides "Enter name of file" "Esc in the dialog"
done

xdotool key ctrl+q
if ! wait_until 10 test -s "$x_dir/status"; then
  echo "huem did not end on Ctrl-Q" >&2
  tmux_cmd capture-pane -p -t huem >&2
  exit 1
fi
[ "$(cat "$x_dir/status")" = 0 ] || {
  echo "huem exited with $(cat "$x_dir/status"): $(cat "$x_dir/err")" >&2
  exit 1
}
echo "tmux in xterm: help, contrast, load, save and quit reached without Alt"
