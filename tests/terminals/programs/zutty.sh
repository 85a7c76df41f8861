# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
package=zutty
opengl=yes
# Its own default is 80x24.
geometry=()
start_terminal() { zutty "${geometry[@]}" -e "$1"; }
