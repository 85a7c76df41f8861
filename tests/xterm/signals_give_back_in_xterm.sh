#!/usr/bin/env bash
# huem in a real xterm, ended by signals a user may send it: after SIGUSR1
# and SIGALRM the shell's screen is back, with its settings, and huem ended
# by the signal; SIGPIPE is ignored, and Alt-Q still quits.
#
# signals_give_back_in_xterm.sh HUEM_BINARY; exit 77 when X or its tools
# are missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../terminals/x_session.sh
. "$here/../terminals/x_session.sh"
huem=$1

x_skip_unless xterm
trap x_stop EXIT
x_start

brown=AA5500 frame_blue=0000AA black=000000
shell_brown=10,0 title_blank=40,10

# Each round waits for its go-ahead, runs huem (its number in pid.N, its
# status in status.N) and notes the settings around it.
cat >"$x_dir/shell" <<EOF
#!/bin/sh
printf '\033[H\033[2J        \033[43m        \033[0m\n'
for round in 1 2 3; do
  while [ ! -e "$x_dir/go.\$round" ]; do sleep 0.05; done
  stty -g >"$x_dir/before.\$round"
  sh -c 'echo \$\$ >"\$1.tmp" && mv "\$1.tmp" "\$1" && exec "\$2"' sh "$x_dir/pid.\$round" "$huem"
  echo \$? >"$x_dir/status.\$round"
  stty -g >"$x_dir/after.\$round"
done
exec sleep 120
EOF
chmod +x "$x_dir/shell"
xterm_start "$x_dir/shell" "${vga_palette_options[@]}" -bg black -fg white
wait_for_cells 20 "$shell_brown=$brown"

# round SIGNAL STATUS: huem started, sent SIGNAL, and ended with STATUS
# (none: it goes on, and Alt-Q ends it).
n=0
round() {
  n=$((n + 1))
  touch "$x_dir/go.$n"
  wait_for_cells 20 "$title_blank=$frame_blue"
  kill -s "$1" "$(cat "$x_dir/pid.$n")"
  local want=$2
  if [ "$want" = none ]; then
    sleep 0.5
    cells_are "$title_blank=$frame_blue" || {
      echo "SIG$1 ended huem" >&2
      exit 1
    }
    # The keys go to the window under the pointer.
    x_point_at 40 10
    xdotool key alt+q
    want=0
  fi
  if ! wait_until 20 test -s "$x_dir/status.$n"; then
    echo "huem still running after SIG$1" >&2
    exit 1
  fi
  [ "$(cat "$x_dir/status.$n")" = "$want" ] || {
    echo "after SIG$1 huem ended with $(cat "$x_dir/status.$n"), not $want" >&2
    exit 1
  }
  wait_until 20 test -s "$x_dir/after.$n"
  cmp -s "$x_dir/before.$n" "$x_dir/after.$n" || {
    echo "after SIG$1 the settings are $(cat "$x_dir/after.$n"), not $(cat "$x_dir/before.$n")" >&2
    exit 1
  }
  # The shell's screen: its block back, nothing of the editor's frame.
  wait_for_cells 20 "$shell_brown=$brown" "$title_blank=$black"
  echo "SIG$1: screen and settings given back, status $want"
}
round USR1 $((128 + 10))
round ALRM $((128 + 14))
round PIPE none
