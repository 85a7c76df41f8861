# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
package=konsole
# Its own default is 110x28.
geometry=()
start_terminal() { konsole --nofork "${geometry[@]}" -e "$1"; }
