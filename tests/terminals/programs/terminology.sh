# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
package=terminology
# Its own default is 80x24.
geometry=()
start_terminal() { terminology "${geometry[@]}" -e "$1"; }
