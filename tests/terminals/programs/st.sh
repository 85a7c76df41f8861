# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
package=stterm
binary=stterm
# Its own default is 80x24.
geometry=()
start_terminal() { stterm "${geometry[@]}" -e "$1"; }
