# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
package=zutty
# It takes colour changes without showing them, and huem does not notice
# yet: while that is the only failure, the trial says skipped.
known_fault='a click does not change the colour shown'
opengl=yes
# Its own default is 80x24.
geometry=(-geometry 80x25)
start_terminal() { zutty "${geometry[@]}" -e "$1"; }
