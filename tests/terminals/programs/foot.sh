# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
# A Wayland terminal: it runs in weston's kiosk shell (which gives it the
# whole output), weston in a window of the X display, whose input it
# passes on.
package=foot
geometry=()
start_terminal() {
  # A socket of this start's own: a compositor from an earlier window of
  # the trial may still be shutting down on the last one's.
  local socket=huem-trial-$BASHPID k name weston_pid
  # weston draws the pointer into its window, where the trial measures
  # the cells: a cursor theme of one clear pixel keeps it out of sight.
  mkdir -p "$HOME/.icons/clear/cursors"
  for name in default left_ptr text xterm; do
    printf 'Xcur\x10\0\0\0\0\0\1\0\1\0\0\0\2\0\xfd\xff\1\0\0\0\x1c\0\0\0%b\0\0\0\0' \
      '\x24\0\0\0\2\0\xfd\xff\1\0\0\0\1\0\0\0\1\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0' \
      >"$HOME/.icons/clear/cursors/$name"
  done
  weston --backend=x11-backend.so --shell=kiosk-shell.so --width=1000 --height=720 \
    --socket="$socket" --idle-time=0 &
  weston_pid=$!
  # Until it listens (or has ended), bounded for a loaded machine.
  for k in {1..300}; do
    [ -e "$XDG_RUNTIME_DIR/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
  done
  WAYLAND_DISPLAY=$socket XCURSOR_PATH=$HOME/.icons XCURSOR_THEME=clear foot "${geometry[@]}" "$1"
  kill %1
}
