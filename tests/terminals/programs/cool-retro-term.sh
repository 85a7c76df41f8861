# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
# A Qt terminal that draws an old screen's glow with OpenGL: its colours
# are not the ones it is given, so the pixels tell little of the palette.
package=cool-retro-term
opengl=yes
geometry=()
start_terminal() { cool-retro-term -e "$1"; }
