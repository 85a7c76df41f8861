# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
# A VTE terminal.
package=sakura
# Its own default is 80x24.
geometry=()
start_terminal() { sakura "${geometry[@]}" -x "$1"; }
