# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
package=rxvt-unicode
binary=urxvt
# Its own default is 80x24.
geometry=()
start_terminal() { urxvt "${geometry[@]}" -e "$1"; }
