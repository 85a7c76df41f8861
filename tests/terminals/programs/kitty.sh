# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
package=kitty
opengl=yes
# Its own default is a 640x400 window: 71x20 cells.
geometry=()
start_terminal() { kitty "${geometry[@]}" "$1"; }
