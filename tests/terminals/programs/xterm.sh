# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
package=xterm
# Its own default is 80x24.
geometry=(-geometry 80x25)
start_terminal() { xterm "${geometry[@]}" -e "$1"; }
