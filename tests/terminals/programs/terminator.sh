# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
# A VTE terminal, in Python.
package=terminator
# Its own default is 80x24.
geometry=()
start_terminal() { terminator --no-dbus -u "${geometry[@]}" -x "$1"; }
