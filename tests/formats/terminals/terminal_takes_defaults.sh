#!/usr/bin/env bash
# terminal_takes_defaults.sh HUEM: in xterm on a virtual X display, runs
# huem LOAD of a scheme whose default foreground, background and cursor
# differ from its sixteen, then asks xterm for those three with OSC 10, 11
# and 12 and compares its answers with the scheme's.
# Exits 77, saying why, when xterm or X cannot run here.
set -uo pipefail
huem=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../terminals/x_session.sh
source "$here/../../terminals/x_session.sh"

skip() {
  echo "skipped: $*"
  exit 77
}

command -v Xvfb >/dev/null || skip "Xvfb is not installed"
command -v xterm >/dev/null || skip "xterm is not installed"

work=$(mktemp -d)
term_pid=
cleanup() {
  [ -z "$term_pid" ] || kill "$term_pid" 2>/dev/null
  x_stop
  rm -rf "$work"
}
trap cleanup EXIT

for n in $(seq 0 15); do
  printf 'color%d #%02x%02x%02x\n' "$n" $((n * 16 + 1)) $((254 - n * 13)) $((n * 7 + 2))
done >"$work/scheme.conf"
printf 'foreground #123456\nbackground #654321\ncursor #abcdef\n' >>"$work/scheme.conf"

# Each answer is ESC ] N ; rgb:rrrr/gggg/bbbb ESC \, 25 bytes; the wait for
# them is bounded by stty (2 s without a byte).
cat >"$work/ask.sh" <<ASK
#!/bin/sh
"$huem" LOAD "$work/scheme.conf" 2>"$work/load.err"
stty raw -echo min 0 time 20
printf '\\033]10;?\\033\\\\\\033]11;?\\033\\\\\\033]12;?\\033\\\\'
dd bs=1 count=75 of="$work/answers.tmp" 2>/dev/null
stty sane
mv "$work/answers.tmp" "$work/answers"
sleep 30
ASK
chmod +x "$work/ask.sh"

x_start || skip "Xvfb did not start"
export HOME=$work
xterm -e "$work/ask.sh" >"$work/xterm.log" 2>&1 &
term_pid=$!
if ! wait_until 40 test -e "$work/answers"; then
  kill -0 "$term_pid" 2>/dev/null || skip "xterm did not start: $(tail -n 3 "$work/xterm.log")"
  echo "xterm gave no answers within 40 s; $(cat "$work/load.err" 2>/dev/null)" >&2
  exit 1
fi
want=$(printf '\033]10;rgb:1212/3434/5656\033\\\033]11;rgb:6565/4343/2121\033\\\033]12;rgb:abab/cdcd/efef\033\\')
got=$(cat "$work/answers")
if [ "$got" != "$want" ]; then
  echo "xterm's default colours after huem LOAD differ from the scheme's:" >&2
  printf 'want %q\ngot  %q\n' "$want" "$got" >&2
  exit 1
fi
echo "xterm: foreground, background and cursor as the scheme gives them"
