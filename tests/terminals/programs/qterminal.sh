# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
package=qterminal
# Its own default is 80x24; it takes a size in pixels only, the X way.
geometry=(-geometry 860x700)
start_terminal() { qterminal "${geometry[@]}" -e "$1"; }
