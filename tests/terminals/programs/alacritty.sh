# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
package=alacritty
opengl=yes
# Its own default, an 800x600 window, holds 88x28 cells.
geometry=()
start_terminal() { alacritty "${geometry[@]}" -e "$1"; }
