# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
# tmux with allow-passthrough on, and nothing else set, in an xterm as it
# comes.
package=tmux
binary=tmux
shown_as=tmux
variant='in xterm, allow-passthrough on'
geometry=()
start_terminal() {
  printf 'set -g allow-passthrough on\nset -s exit-unattached on\n' >"$XDG_RUNTIME_DIR/tmux.conf"
  TMPDIR=$XDG_RUNTIME_DIR xterm -e tmux -S "$XDG_RUNTIME_DIR/tmux.sock" \
    -f "$XDG_RUNTIME_DIR/tmux.conf" new-session "$1"
}
