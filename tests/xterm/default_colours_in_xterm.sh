#!/usr/bin/env bash
# huem and xterm's default foreground, background and cursor (OSC 10, 11,
# 12): huem show lists xterm's own as xterm tells them; the editor's Load
# of a scheme that has its own sets xterm to them, and they stay after
# Alt-Q; loaded again and followed by the panic key F10, xterm has its own
# back when the editor ends. xterm is asked after each run.
#
# default_colours_in_xterm.sh HUEM_BINARY; exit 77 when X or its tools
# are missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../terminals/x_session.sh
. "$here/../terminals/x_session.sh"
huem=$1

x_skip_unless xterm
trap x_stop EXIT
x_start

frame_blue=0000AA title_blank=40,10
# The scheme's colour 4, which the editor's frame shows once it is loaded.
scheme_blue=41CA1E
for n in $(seq 0 15); do
  printf 'color%d #%02x%02x%02x\n' "$n" $((n * 16 + 1)) $((254 - n * 13)) $((n * 7 + 2))
done >"$x_dir/scheme.conf"
printf 'foreground #123456\nbackground #654321\ncursor #abcdef\n' >>"$x_dir/scheme.conf"

# huem show first; then each round waits for its go-ahead and runs huem;
# then xterm is asked for its three colours (each answer 25 bytes, ESC ]
# N ; rgb:rrrr/gggg/bbbb ESC \; the wait bounded by stty, 2 s without a
# byte) and given back its own with OSC 110, 111 and 112, and its sixteen
# with OSC 104.
cat >"$x_dir/shell" <<EOF
#!/bin/sh
ask() {
  stty raw -echo min 0 time 20
  printf '\033]10;?\033\\\\\033]11;?\033\\\\\033]12;?\033\\\\'
  dd bs=1 count=75 of="$x_dir/answers.\$1.tmp" 2>/dev/null
  stty sane
  mv "$x_dir/answers.\$1.tmp" "$x_dir/answers.\$1"
}
"$huem" show >"$x_dir/show" 2>"$x_dir/show.err"
echo \$? >"$x_dir/show.status"
for round in 1 2; do
  while [ ! -e "$x_dir/go.\$round" ]; do sleep 0.05; done
  "$huem"
  echo \$? >"$x_dir/status.\$round"
  ask \$round
  printf '\033]110\033\\\\\033]111\033\\\\\033]112\033\\\\\033]104\033\\\\'
done
exec sleep 120
EOF
chmod +x "$x_dir/shell"
xterm_start "$x_dir/shell" "${vga_palette_options[@]}" -fg '#d3c9b1' -bg '#1b262e' -cr '#f27c18'

fail() {
  echo "$*" >&2
  exit 1
}

wait_until 20 test -s "$x_dir/show.status" || fail "huem show did not end"
[ "$(cat "$x_dir/show.status")" = 0 ] || fail "huem show failed: $(cat "$x_dir/show.err")"
for line in '    foreground                #d3c9b1  bg  9.3:1' \
  '    background                #1b262e' \
  '    cursor                    #f27c18  bg  5.6:1'; do
  grep -qF -- "$line" "$x_dir/show" || fail "huem show has no line '$line':
$(cat "$x_dir/show")"
done
grep -qF -- '#ffffff  vs 0 21.0:1  vs 7  2.3:1  bg 15.4:1' "$x_dir/show" ||
  fail "huem show measures no colour against xterm's background:
$(cat "$x_dir/show")"

answers() {
  printf '\033]10;rgb:%s\033\\\033]11;rgb:%s\033\\\033]12;rgb:%s\033\\' "$@"
}
scheme=$(answers 1212/3434/5656 6565/4343/2121 abab/cdcd/efef)
xterms=$(answers d3d3/c9c9/b1b1 1b1b/2626/2e2e f2f2/7c7c/1818)

# round N [KEY]: huem started, the scheme loaded, KEY pressed, Alt-Q.
round() {
  touch "$x_dir/go.$1"
  wait_for_cells 20 "$title_blank=$frame_blue"
  x_point_at 40 10
  xdotool key alt+l
  sleep 0.3
  xdotool type --delay 20 "$x_dir/scheme.conf"
  xdotool key Return
  wait_for_cells 20 "$title_blank=$scheme_blue"
  if [ -n "${2:-}" ]; then
    xdotool key "$2"
    wait_for_cells 20 "$title_blank=$frame_blue"
  fi
  xdotool key alt+q
  wait_until 20 test -s "$x_dir/answers.$1" || fail "xterm told nothing after round $1"
  [ "$(cat "$x_dir/status.$1")" = 0 ] || fail "huem exited with $(cat "$x_dir/status.$1")"
}

round 1
[ "$(cat "$x_dir/answers.1")" = "$scheme" ] ||
  fail "after the scheme's Load xterm tells $(od -c "$x_dir/answers.1"), not the scheme's"
round 2 F10
[ "$(cat "$x_dir/answers.2")" = "$xterms" ] ||
  fail "after F10 xterm tells $(od -c "$x_dir/answers.2"), not its own"
echo "xterm's own default colours listed, the scheme's set by a Load, its own back after F10"
