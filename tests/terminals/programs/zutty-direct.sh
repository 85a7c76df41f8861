# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
# zutty shows 24-bit colour but says so nowhere: with --colour direct the
# edited colour must be drawn as it is.
package=zutty
binary=zutty
shown_as=zutty
variant='huem --colour direct'
opengl=yes
huem_args=(--colour direct)
exact_colour=yes
geometry=()
start_terminal() { zutty "${geometry[@]}" -e "$1"; }
