# shellcheck shell=bash
# xterm as some sites ship it: colour queries and changes turned off.
package=xterm
binary=xterm
# Its own default is 80x24.
geometry=(-geometry 80x25)
start_terminal() { xterm "${geometry[@]}" -xrm '*allowColorOps: false' -e "$1"; }
