# shellcheck shell=bash
package=zutty
opengl=yes
# Its own default is 80x24.
geometry=(-geometry 80x25)
start_terminal() { zutty "${geometry[@]}" -e "$1"; }
