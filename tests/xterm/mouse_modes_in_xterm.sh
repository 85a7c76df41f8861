#!/usr/bin/env bash
# huem in a real xterm whose shell had set a mouse mode of its own (1000,
# then 1003): after Alt-Q xterm reports that mode set again, as it was
# before, whichever mode the editor used meanwhile.
#
# mouse_modes_in_xterm.sh HUEM_BINARY; exit 77 when X or its tools are
# missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../terminals/x_session.sh
. "$here/../terminals/x_session.sh"
huem=$1

x_skip_unless xterm
trap x_stop EXIT
x_start

# For each mode: set it, start huem once the harness says so, and after
# huem ends ask xterm for the mode (DECRQM; device attributes end the
# answers) into a file.
cat >"$x_dir/shell" <<EOF
#!/usr/bin/env bash
ask() {
  local reply='' c end=\$((SECONDS + 5))
  printf '\033[?%d\$p\033[c' "\$1"
  while [ "\$SECONDS" -lt "\$end" ]; do
    IFS= read -r -s -n 1 -t 1 c || continue
    reply+=\$c
    [[ \$reply =~ \$'\033'\[\?[0-9\;]*c\$ ]] && break
  done
  printf '%s' "\$reply" | tr -d '\033' >"$x_dir/after.\$1"
}
for mode in 1000 1003; do
  printf '\033[?%dh' "\$mode"
  while [ ! -e "$x_dir/go.\$mode" ]; do sleep 0.05; done
  "$huem"
  ask "\$mode"
done
exec sleep 120
EOF
chmod +x "$x_dir/shell"
xterm_start "$x_dir/shell" "${vga_palette_options[@]}"

failed=0
for mode in 1000 1003; do
  touch "$x_dir/go.$mode"
  wait_for_cells 20 40,10=0000AA
  x_point_at 40 10
  xdotool key alt+q
  if ! wait_until 20 test -e "$x_dir/after.$mode"; then
    echo "huem did not end on Alt-Q" >&2
    exit 1
  fi
  reply=$(cat "$x_dir/after.$mode")
  case $reply in
    *"[?$mode;1\$y"*) echo "mode $mode given back set" ;;
    *)
      echo "mode $mode after huem: $reply" >&2
      failed=1
      ;;
  esac
done
exit $failed
