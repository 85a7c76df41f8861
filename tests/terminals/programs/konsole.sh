# shellcheck shell=bash
package=konsole
# Its own default is 110x28.
geometry=()
start_terminal() { konsole --nofork "${geometry[@]}" -e "$1"; }
