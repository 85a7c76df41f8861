# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
package=konsole
# It reports one palette and draws with another, takes colour changes
# without showing them, and the swatch huem then draws in 24-bit colour
# still shows neither the colour sent nor the one reported: while that is
# the only failure, the trial says skipped.
known_fault='a click does not change the colour shown'
# Its own default is 110x28.
geometry=()
start_terminal() { konsole --nofork "${geometry[@]}" -e "$1"; }
