#!/usr/bin/env bash
# huem install in one real terminal program: run in the terminal's window
# with no --terminal, so that it must tell which terminal it is in, it
# installs a palette with --include into a home of its own; a new window
# of the terminal must then start with that palette, judged by the pixels.
#
# install_trial.sh TERMINAL HUEM_BINARY: TERMINAL names programs/*.sh.
# Exit 0 when the new window shows the palette, 1 when anything fails, 77
# when the terminal cannot run here.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=x_session.sh
. "$here/x_session.sh"
name=$1 huem=$2
package='' binary='' opengl='' geometry=()
# shellcheck source=programs/xterm.sh
. "$here/programs/$name.sh"
binary=${binary:-$name}
# The window as the terminal opens it by itself: what the user gets.
geometry=()

skip() {
  echo "SKIPPED: $*"
  exit 77
}
finish() {
  local status=$?
  [ -z "${term_pid:-}" ] || kill -- "-$term_pid" 2>/dev/null
  [ -z "${holder_pid:-}" ] || kill "$holder_pid" 2>/dev/null
  x_stop
  exit "$status"
}
trap finish EXIT
trap 'exit 1' TERM INT HUP

missing=$(x_missing)
[ -z "$missing" ] || skip "needs $missing"
command -v "$binary" >/dev/null || skip "$binary is not installed (scripts/setup installs $package)"
x_start || skip "Xvfb did not start"
x_trial_home
[ -z "$opengl" ] || export LIBGL_ALWAYS_SOFTWARE=1

# A scheme no terminal has by itself: sixteen colours, each far from the
# others, and a default background of its own.
colours=(1C2B3A D0502F 4FB04A C9B13A 3A5FD1 B14FC2 3FB8B0 B8B4A8
  5A5F6E F07A5C 8BE07A F2E27A 7A9CF2 E28AF2 7AF0E4 F6F3EA)
background=5E1F26
scheme=$x_dir/trial.conf
{
  echo "foreground #DCD8CC"
  echo "background #$background"
  for n in "${!colours[@]}"; do echo "color$n #${colours[n]}"; done
} >"$scheme"

# The shell in the first window installs; in the second it shows the
# sixteen colours as full rows, then waits to be looked at.
printf '#!/bin/sh\n%q install --include %q >%q 2>&1\necho $? >%q.new\nmv %q.new %q\n' \
  "$huem" "$scheme" "$x_dir/said" "$x_dir/status" "$x_dir/status" "$x_dir/status" \
  >"$x_dir/install"
cat >"$x_dir/show" <<'SHOW'
#!/bin/bash
printf '\033[?25l\033[H\033[2J'
cols=$(stty size | cut -d' ' -f2)
for n in {0..15}; do printf '\033[%dm%*s\033[0m\n' $((n < 8 ? 40 + n : 92 + n)) "$cols" ''; done
exec sleep 600
SHOW
chmod +x "$x_dir/install" "$x_dir/show"

launch() {
  setsid bash -c "$(declare -f start_terminal); $(declare -p geometry); start_terminal \"\$1\"" _ "$1" \
    >"$x_dir/terminal.log" 2>&1 &
  term_pid=$!
}
if command -v dbus-run-session >/dev/null; then
  # A session bus for both windows, as a desktop has one.
  launch() {
    setsid dbus-run-session --config-file="$x_dbus_config" -- bash -c "$(declare -f start_terminal); $(declare -p geometry); start_terminal \"\$1\"" _ "$1" \
      >"$x_dir/terminal.log" 2>&1 &
    term_pid=$!
  }
fi

launch "$x_dir/install"
wait_until 60 test -e "$x_dir/status" || skip "$binary did not run huem install in 60s: $(tail -n 3 "$x_dir/terminal.log" | tr '\n' ' ')"
# The second window opens only once every process of the first has ended:
# a compositor or server still shutting down holds its socket, and the
# new window's terminal would connect to it and die with it.
group_ended() { ! ps -eo pgid=,stat= | awk -v g="$1" '$1 == g && $2 !~ /^Z/ { f = 1 } END { exit !f }'; }
kill -- "-$term_pid" 2>/dev/null
if ! wait_until 15 group_ended "$term_pid"; then
  kill -KILL -- "-$term_pid" 2>/dev/null
  wait_until 5 group_ended "$term_pid" ||
    { echo "FAILED: the first $binary window's processes did not end: $(ps -eo pgid=,comm= | awk -v g="$term_pid" '$1 == g { printf "%s ", $2 }')"; exit 1; }
fi
wait "$term_pid" 2>/dev/null
term_pid=''
echo "huem install said:"
cat "$x_dir/said"
[ "$(cat "$x_dir/status")" = 0 ] || { echo "FAILED: huem install ended with $(cat "$x_dir/status")"; exit 1; }
# It found the terminal it ran in by itself.
case $name in konsole) title=Konsole ;; gnome-terminal) title="GNOME Terminal" ;; *) title=$name ;; esac
grep -q "^huem install: for $title " "$x_dir/said" || { echo "FAILED: it did not install for $title"; exit 1; }
# X resources are the server's: loaded as the session loads them. A
# server with no client left resets and forgets them, so one stays
# connected, as a desktop's window manager does.
case $name in
  xterm | urxvt)
    xprop -root -spy >/dev/null 2>&1 &
    holder_pid=$!
    wait_until 10 xprop -root _XKB_RULES_NAMES >/dev/null
    xrdb -merge "$HOME/.Xresources" || { echo "FAILED: xrdb -merge"; exit 1; }
    ;;
esac
launch "$x_dir/show"
wait_until 30 x_find_window || skip "$binary mapped no window in 30s: $(tail -n 3 "$x_dir/terminal.log" | tr '\n' ' ')"

# How many pixels of the shot are near each colour wanted.
area_of() {
  local want=$1 count colour total=0
  while read -r count colour; do
    colour_near "$colour" "$want" && total=$((total + count))
  done <"$x_dir/histogram"
  echo "$total"
}
shown() {
  local c
  x_shot "$x_dir/shot.png" 2>/dev/null || return 1
  convert "$x_dir/shot.png" -depth 8 -format %c histogram:info:- |
    sed -n 's/^ *\([0-9]*\):.*#\([0-9A-Fa-f]\{6\}\).*/\1 \2/p' >"$x_dir/histogram"
  for c in "${colours[@]}" "$background"; do
    [ "$(area_of "$c")" -ge 400 ] || return 1
  done
}
if ! wait_until 30 shown; then
  [ -z "${TRIAL_KEEP:-}" ] || cp -r "$x_dir" "$TRIAL_KEEP/install-$name"
  echo "FAILED: the new $binary window does not show the installed palette; areas:"
  for c in "${colours[@]}" "$background"; do echo "  $c $(area_of "$c")"; done
  exit 1
fi
echo "the new $binary window shows the sixteen colours and the background installed"
