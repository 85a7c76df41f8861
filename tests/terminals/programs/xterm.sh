# shellcheck shell=bash
package=xterm
# Its own default is 80x24.
geometry=(-geometry 80x25)
start_terminal() { xterm "${geometry[@]}" -e "$1"; }
