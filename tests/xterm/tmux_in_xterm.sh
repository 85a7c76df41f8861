#!/usr/bin/env bash
# huem in tmux as it comes (no configuration) in a real xterm with its
# own default colours: the pane shows xterm's colours until the editor
# starts, the editor gives the pane the VGA's and says it could not know
# them; a right-click edit of attribute 15 and a Load that changes
# attribute 14 alone (the terminal's colours 15 and 11, which tmux keeps
# but does not tell back) show at once and lock nothing; after Quit the
# pane keeps the edited and loaded colours and has its own back for the
# rest.
#
# tmux_in_xterm.sh HUEM_BINARY; exit 77 when X, its tools or tmux are
# missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../terminals/x_session.sh
. "$here/../terminals/x_session.sh"
# shellcheck source=tmux_pane.sh
. "$here/tmux_pane.sh"
huem=$1

x_skip_unless xterm tmux
tmux_x_start

pane_says() { pane_row 8 | grep -q "$1"; }

# xterm's own colours 11, 14 and 15; the VGA's for attributes 14 and 15;
# 16 steps down from 63 make red 47, (47 << 2) | (47 >> 4) = be.
xterm11=FFFF00 xterm14=00FFFF vga14=FFFF55 vga15=FFFFFF edited15=BEFFFF loaded14=FFAA00
swatch14=33,16 swatch15=33,17
block11=3,0 block15=12,0 block14=21,0

blocks='\033[H\033[2J\033[103m        \033[0m \033[107m        \033[0m \033[106m        \033[0m\n'
cat >"$x_dir/pane" <<EOF
#!/bin/sh
printf '$blocks'
while [ ! -e "$x_dir/go" ]; do sleep 0.05; done
"$huem" 2>"$x_dir/err"
echo \$? >"$x_dir/status"
printf '$blocks'
exec sleep 120
EOF
chmod +x "$x_dir/pane"

# The palette as it is after the edit, attribute 14 (terminal colour 11)
# apart: the VGA's sixteen in terminal order.
for c in "${vga_colours[@]}"; do echo "#$c"; done >"$x_dir/one.hex"
sed -i "12s/.*/#$loaded14/; 16s/.*/#$edited15/" "$x_dir/one.hex"

cat >"$x_dir/start" <<EOF
#!/bin/sh
exec tmux -S "$x_dir/tmux.sock" -f /dev/null new-session -s huem "$x_dir/pane"
EOF
chmod +x "$x_dir/start"
xterm_start "$x_dir/start"

pane_shows 20 "$block11=$xterm11" "$block14=$xterm14"
touch "$x_dir/go"
pane_shows 20 "$swatch14=$vga14" "$swatch15=$vga15"
wait_until 20 pane_says "Pane colours unknown" || {
  echo "no word of the unknown colours: $(pane_row 8)" >&2
  exit 1
}

# Sixteen right clicks on attribute 15's R button.
x_click 7 17 3 16
pane_shows 20 "$swatch15=$edited15" "$swatch14=$vga14"
wait_until 20 pane_says "Edits kept in this pane only" || {
  echo "after the edit: $(pane_row 8)" >&2
  exit 1
}

# The Load button; Alt-L does not reach the editor here. tmux takes a
# press that comes within its double-click time of the last click for
# itself and passes on only the release: the click waits that out.
sleep 0.5
x_click 46 6
sleep 0.5
xdotool type --delay 20 "$x_dir/one.hex"
xdotool key Return
pane_shows 20 "$swatch14=$loaded14" "$swatch15=$edited15"
# The read-back's answers come within milliseconds of the sets.
sleep 1
if pane_says locked; then
  echo "locked after the load: $(pane_row 8)" >&2
  exit 1
fi
pane_shows 5 "$swatch14=$loaded14" "$swatch15=$edited15"

pane_quit
pane_shows 20 "$block11=$loaded14" "$block15=$edited15" "$block14=$xterm14"
echo "tmux pane: started, edited, loaded and quit as seen"
