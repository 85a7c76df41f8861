# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
package=konsole
# It reports one palette and draws with another (colour 3: B26818
# reported, F67400 drawn) and takes colour changes without showing them.
# huem starts from the report, finds the change ignored and draws the
# edited colour in 24-bit: B26859, not the F67441 the trial expects from
# what it saw drawn. While that is the only failure, the trial says
# skipped.
known_fault='a click does not change the colour shown'
# Its own default is 110x28.
geometry=()
start_terminal() { konsole --nofork "${geometry[@]}" -e "$1"; }
