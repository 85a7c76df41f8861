# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
package=konsole
# It reports one palette and draws with another (colour 3: B26818
# reported, F67400 drawn), and takes colour changes without showing them:
# huem finds that out at start and shows the VGA's colours.
# Its own default is 110x28.
geometry=()
start_terminal() { konsole --nofork "${geometry[@]}" -e "$1"; }
