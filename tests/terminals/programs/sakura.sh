# shellcheck shell=bash
# A VTE terminal.
package=sakura
# Its own default is 80x24.
geometry=(--columns 80 --rows 25)
start_terminal() { sakura "${geometry[@]}" -x "$1"; }
