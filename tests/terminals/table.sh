#!/usr/bin/env bash
# The matrix's table from the rows its trials wrote: table.sh ROWS_DIR
# OUT.md. A trial that wrote no row (it was not run, or was killed) is
# left out and named below the table.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
rows=$1 out=$2
{
  cat <<'HEAD'
# HUEM in real terminal programs

Each row is one terminal program as it comes, started under Xvfb with its
own settings and window size (kitty's, 71×20, is raised to 80×24, the least
the editor runs in): HUEM is started from a shell that printed the terminal's
sixteen colours first; the swatches must show the colours HUEM started
from, sixteen clicks on a table button must change the colour shown, Alt-Q
(or, where it does nothing, Ctrl-Q, and then the Quit button) must end HUEM with
the shell's screen and the terminal's modes (as DECRQM reports them) given
back, nothing HUEM sent left on the line it was started from (a terminal
that does not parse a question prints its last letter) and mouse reporting
off, and the colour edited must stay where the terminal keeps its palette.
foot, a Wayland terminal, runs in weston's kiosk shell in an X window. The row also says whether HUEM had written
anything on its Message line by then (a notice, such as that edits show
in the editor only).

- **works**: all of that, and the edited colour stays after quitting.
- **palette shown only inside the editor**: the editor draws the colours
  it edits itself; the terminal's own palette is left as it was.
- **fails**: what went wrong. **skipped**: the terminal cannot run here.

The table is written by `ctest -L terminals` (to `build/terminals.md`);
`scripts/terminals` runs that and copies it here.

| Terminal | Result | What was seen |
|---|---|---|
HEAD
  absent=()
  for program in "$here"/programs/*.sh; do
    name=$(basename "$program" .sh)
    if [ -s "$rows/$name.row" ]; then
      IFS='|' read -r terminal result seen <"$rows/$name.row"
      printf '| %s | %s | %s |\n' "$terminal" "$result" "$seen"
    else
      absent+=("$name")
    fi
  done
  [ ${#absent[@]} -eq 0 ] || printf '\nNot run: %s.\n' "${absent[*]}"
  printf '\nRun on %s, %s.\n' "$(date -u +%Y-%m-%d)" "$(uname -srm)"
} >"$out"
echo "$out"
