# What the xterm scripts that run huem inside tmux share: the X session
# (tests/terminals/x_session.sh), and a tmux server of the script's own,
# its socket and its panes' scratch files in the session's folder, with
# no one's configuration, stopped with the X session.

# tmux_x_start: x_start, with the server's end before the X session's.
tmux_x_start() {
  trap 'tmux_cmd kill-server 2>/dev/null || true; x_stop' EXIT
  x_start
  export TMPDIR=$x_dir
}

tmux_cmd() { tmux -S "$x_dir/tmux.sock" "$@"; }
# pane_row N: row N (from 0) of the pane named huem, as tmux holds it.
pane_row() { tmux_cmd capture-pane -p -t huem | sed -n "$(($1 + 1))p"; }
# pane_shows SECONDS CELL=COLOUR...: wait_for_cells, or the pane's text
# and the script fails.
pane_shows() {
  wait_for_cells "$@" && return 0
  tmux_cmd capture-pane -p -t huem >&2
  exit 1
}

# pane_quit: clicks Quit on huem's screen in the pane and waits for huem,
# started to write its exit status to $x_dir/status and its errors to
# $x_dir/err, to end with 0; else the script fails. tmux takes a press
# that comes within its double-click time of the last click for itself:
# the click on Quit waits that out.
pane_quit() {
  sleep 0.5
  x_click 70 6
  if ! wait_until 20 test -s "$x_dir/status"; then
    echo "huem did not end on Quit: $(pane_row 8)" >&2
    exit 1
  fi
  [ "$(cat "$x_dir/status")" = 0 ] || {
    echo "huem exited with $(cat "$x_dir/status"): $(cat "$x_dir/err")" >&2
    exit 1
  }
}
