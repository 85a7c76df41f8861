# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
# A VTE terminal that runs as a single instance over D-Bus (the trial gives
# it a session bus of its own).
package=tilix
# Its own default is 80x24.
geometry=()
start_terminal() { tilix --new-process "${geometry[@]}" -e "$1"; }
