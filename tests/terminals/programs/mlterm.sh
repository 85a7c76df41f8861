# shellcheck shell=bash
package=mlterm
# Its own default is 80x24.
geometry=(-g 80x25)
start_terminal() { mlterm "${geometry[@]}" -e "$1"; }
