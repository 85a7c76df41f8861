# shellcheck shell=bash
# A VTE terminal, with its menu bar and its F10 shortcut as they come.
package=xfce4-terminal
# Its own default is 80x24.
geometry=(--geometry 80x25)
start_terminal() { xfce4-terminal --disable-server "${geometry[@]}" -x "$1"; }
