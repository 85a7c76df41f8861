# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
# tmux as it comes (no configuration), in an xterm as it comes: its server
# of our own, its socket in the trial's folder, gone with the xterm.
package=tmux
shown_as=tmux
variant='in xterm, default options'
geometry=()
start_terminal() {
  TMPDIR=$XDG_RUNTIME_DIR xterm -e tmux -S "$XDG_RUNTIME_DIR/tmux.sock" -f /dev/null \
    new-session "$1" \; set-option -s exit-unattached on
}
