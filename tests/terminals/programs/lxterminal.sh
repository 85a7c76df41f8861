# shellcheck shell=bash disable=SC2034  # settings read by trial.sh
# A VTE terminal, with its menu shortcuts as they come.
package=lxterminal
# VTE has Alt-sends-ESC (mode 1036) on and huem turns it off at exit:
# while that is the only failure, the trial says skipped.
known_fault='modes not as found (mode;state before and after: 1036;1 1036;2 )'
# Its own default is 80x24.
geometry=(--geometry=80x25)
start_terminal() { lxterminal "${geometry[@]}" -e "$1"; }
