# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
# xterm as some sites set it up: colour queries and changes turned off.
package=xterm
binary=xterm
shown_as=xterm
variant='allowColorOps: false'
# Its own default is 80x24.
geometry=()
start_terminal() { xterm "${geometry[@]}" -xrm '*allowColorOps: false' -e "$1"; }
