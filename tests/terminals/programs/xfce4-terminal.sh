# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
# A VTE terminal, with its menu bar and its F10 shortcut as they come.
package=xfce4-terminal
# Its own default is 80x24.
geometry=()
start_terminal() { xfce4-terminal --disable-server "${geometry[@]}" -x "$1"; }
