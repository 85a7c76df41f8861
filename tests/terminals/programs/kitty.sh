# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
package=kitty
opengl=yes
# Its own default is a 640x400 window: 71x20 cells, too small for the
# editor, so it opens at the least the editor runs in.
geometry=(-o initial_window_width=80c -o initial_window_height=24c)
start_terminal() { kitty "${geometry[@]}" "$1"; }
