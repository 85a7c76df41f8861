#!/usr/bin/env bash
# huem in tmux with allow-passthrough on, in a real xterm whose colour 1
# the user had set (#123456) before tmux started: the editor starts from
# xterm's colours, the user's included, with nothing unknown; an edit of
# attribute 15 reaches xterm; after Quit, with tmux gone, xterm keeps the
# edit, the user's colour 1 and its own colour 11.
#
# tmux_passthrough_in_xterm.sh HUEM_BINARY; exit 77 when X, its tools or
# tmux are missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../terminals/x_session.sh
. "$here/../terminals/x_session.sh"
# shellcheck source=tmux_pane.sh
. "$here/tmux_pane.sh"
huem=$1

x_skip_unless xterm tmux
tmux_x_start

users1=123456 xterm11=FFFF00 xterm15=FFFFFF edited15=BEFFFF
swatch4=33,6 swatch14=33,16 swatch15=33,17
block1=3,0 block15=12,0 block11=21,0
blocks='\033[H\033[2J\033[41m        \033[0m \033[107m        \033[0m \033[103m        \033[0m\n'

printf 'set -g allow-passthrough on\n' >"$x_dir/tmux.conf"
cat >"$x_dir/pane" <<EOF
#!/bin/sh
"$huem" 2>"$x_dir/err"
echo \$? >"$x_dir/status"
EOF
cat >"$x_dir/start" <<EOF
#!/bin/sh
printf '\033]4;1;rgb:12/34/56\033\\\\$blocks'
while [ ! -e "$x_dir/go" ]; do sleep 0.05; done
tmux -S "$x_dir/tmux.sock" -f "$x_dir/tmux.conf" new-session -s huem "$x_dir/pane"
printf '$blocks'
exec sleep 120
EOF
chmod +x "$x_dir/pane" "$x_dir/start"
xterm_start "$x_dir/start"

wait_for_cells 20 "$block1=$users1" "$block15=$xterm15" "$block11=$xterm11"
touch "$x_dir/go"
pane_shows 20 "$swatch4=$users1" "$swatch14=$xterm11" "$swatch15=$xterm15"
sleep 0.5
if pane_row 8 | grep -q unknown; then
  echo "colours said unknown: $(pane_row 8)" >&2
  exit 1
fi

# Sixteen right clicks on attribute 15's R button.
x_click 7 17 3 16
pane_shows 20 "$swatch15=$edited15" "$swatch4=$users1"

pane_quit
wait_for_cells 20 "$block1=$users1" "$block15=$edited15" "$block11=$xterm11"
echo "passthrough: xterm's colours read, the edit passed on, the rest kept"
