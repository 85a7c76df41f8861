# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
# A VTE terminal whose windows a server opens, started over D-Bus (the
# trial gives it a session bus of its own); --wait keeps the client until
# the window closes.
package=gnome-terminal
shown_as='GNOME Terminal'
# Its own default is 80x24.
geometry=()
start_terminal() { gnome-terminal --wait "${geometry[@]}" -- "$1"; }
