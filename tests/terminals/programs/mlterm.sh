# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
package=mlterm
# Its own default is 80x24.
geometry=()
start_terminal() { mlterm "${geometry[@]}" -e "$1"; }
