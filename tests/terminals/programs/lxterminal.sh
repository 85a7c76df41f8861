# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
# A VTE terminal, with its menu shortcuts as they come.
package=lxterminal
# Its own default is 80x24.
geometry=()
start_terminal() { lxterminal "${geometry[@]}" -e "$1"; }
