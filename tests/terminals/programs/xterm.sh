# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
package=xterm
# Its own default is 80x24.
geometry=()
start_terminal() { xterm "${geometry[@]}" -e "$1"; }
