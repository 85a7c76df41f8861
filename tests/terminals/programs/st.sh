# shellcheck shell=bash
package=stterm
binary=stterm
# Its own default is 80x24.
geometry=(-g 80x25)
start_terminal() { stterm "${geometry[@]}" -e "$1"; }
