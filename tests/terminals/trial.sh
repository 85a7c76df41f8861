#!/usr/bin/env bash
# huem in one real terminal program, as a new user meets it: started in
# the terminal's window, judged by the pixels on screen, worked with the X
# pointer and keyboard. Writes the terminal's row of the matrix.
#
# trial.sh TERMINAL HUEM_BINARY ROWS_DIR: TERMINAL names programs/*.sh.
# Exit 0 when huem works there (or shows the palette inside the editor
# only), 1 when something fails, 77 when the terminal cannot run here or
# the one failure seen is the known fault its program file names.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=x_session.sh
. "$here/x_session.sh"
name=$1 huem=$2 rows_dir=$3
package='' binary='' shown_as='' variant='' opengl='' known_fault='' geometry=() huem_args=()
exact_colour=''
# shellcheck source=programs/xterm.sh
. "$here/programs/$name.sh"
binary=${binary:-$name}
# TERMINAL_DEFAULT_SIZE=1 opens every terminal at its own default size.
[ -z "${TERMINAL_DEFAULT_SIZE:-}" ] || geometry=()

seen=() fails=() result=''
note() { seen+=("$*"); }
fail() { fails+=("$*"); }

version() {
  local v
  v=$(dpkg-query -W -f='${Version}' "$package" 2>/dev/null) || return
  v=${v#*:}
  v=${v%-*}
  echo "${v%%+*}"
}

# The row, whatever happens: "terminal version | result | what was seen".
write_row() {
  local joined
  mkdir -p "$rows_dir"
  [ -n "$result" ] || if [ ${#fails[@]} -gt 0 ]; then
    joined=$(printf '%s; ' "${fails[@]}")
    result="fails: ${joined%; }"
  fi
  joined=$(printf '%s; ' "${seen[@]}")
  printf '%s %s%s|%s|%s\n' "${shown_as:-$name}" "$(version)" "${variant:+, $variant}" "$result" \
    "${joined%; }" >"$rows_dir/$name.row"
  echo "row: $(cat "$rows_dir/$name.row")"
}

skip() {
  result="skipped: $*"
  echo "SKIPPED: $*"
  exit 77
}

finish() {
  local status=$?
  write_row
  [ -z "${term_pid:-}" ] || kill -- "-$term_pid" 2>/dev/null
  # TRIAL_KEEP=DIR keeps the shots and the shell's files for a look.
  [ -z "${TRIAL_KEEP:-}" ] || [ -z "${x_dir:-}" ] || cp -r "$x_dir" "$TRIAL_KEEP/$name"
  x_stop
  exit "$status"
}
trap finish EXIT
# Ended from outside (the test's time limit): clean up all the same.
trap 'exit 1' TERM INT HUP

# x_settled FILE: the screen is in FILE and has not changed since the
# last call; a terminal paints in parts, and is measured once it is done.
x_settled() {
  local new=${1%.png}.new.png
  x_shot "$new" 2>/dev/null || return 1
  if [ -e "$1" ] && compare -metric AE "$1" "$new" null: 2>/dev/null; then
    rm -f "$new"
    return 0
  fi
  mv "$new" "$1"
  sleep 0.1
  return 1
}

missing=$(x_missing)
[ -z "$missing" ] || skip "needs $missing"
command -v "$binary" >/dev/null || skip "$binary is not installed (scripts/setup installs $package)"

x_start || skip "Xvfb did not start"
x_trial_home
[ -z "$opengl" ] || export LIBGL_ALWAYS_SOFTWARE=1

steps=$x_dir/steps
mkdir -p "$steps"
printf '#!/bin/sh\nexec bash %q %q %q' "$here/shell_in_terminal.sh" "$steps" "$huem" >"$x_dir/shell"
[ ${#huem_args[@]} -eq 0 ] || printf ' %q' "${huem_args[@]}" >>"$x_dir/shell"
echo >>"$x_dir/shell"
chmod +x "$x_dir/shell"

start_in_session() {
  if command -v dbus-run-session >/dev/null; then
    dbus-run-session --config-file="$x_dbus_config" -- bash -c "$(declare -f start_terminal); $(declare -p geometry); start_terminal \"\$1\"" _ "$1"
  else
    start_terminal "$1"
  fi
}
launch_terminal() {
  setsid bash -c "$(declare -f start_terminal start_in_session); $(declare -p geometry x_dbus_config); start_in_session \"\$1\"" _ "$x_dir/shell" >"$x_dir/terminal.log" 2>&1 &
  term_pid=$!
}
terminal_up() { x_find_window || ! kill -0 "$term_pid" 2>/dev/null; }
launch_terminal

log_tail() { tail -n 5 "$x_dir/terminal.log" | tr '\n' ' ' | cut -c 1-300; }
wait_until 30 terminal_up
# Seen on a loaded 2-core machine: a terminal that cannot open the display
# its server still answers on. Once more, and said in the row.
if ! x_find_window && grep -qi "can't open display" "$x_dir/terminal.log" && x_answers; then
  note "started a second time: the first could not open the display"
  launch_terminal
fi
if ! wait_until 30 x_find_window; then
  kill -0 "$x_pid" 2>/dev/null || skip "Xvfb on $DISPLAY ended: $(tail -n 3 "$x_dir/xvfb.log" | tr '\n' ' ')"
  skip "$binary mapped no window in 30s: $(log_tail)"
fi
# The pointer and the keyboard go to the terminal now: some take their
# first click for the focus, not for the program inside.
xdotool mousemove "$((x_win_x + x_win_w / 2))" "$((x_win_y + x_win_h / 2))" windowfocus "$x_win" 2>/dev/null
# Some lay their window out in steps: the shell reads its size once the
# screen has stopped changing.
wait_until 30 test -e "$steps/started" || skip "$binary did not run the shell in 30s: $(log_tail)"
wait_until 10 x_settled "$x_dir/start.png"
: >"$steps/measure"
wait_until 30 test -e "$steps/blank" || skip "the shell in $binary did not clear its screen in 30s"
read -r rows cols <"$steps/size"
note "${cols}x${rows} cells$([ ${#geometry[@]} -gt 0 ] && echo " (${geometry[*]})")"

# The text area: what changes when the shell fills every cell.
text_area() {
  local area
  wait_until 10 x_settled "$x_dir/blank.png" || return 1
  : >"$steps/fill"
  wait_until 10 test -e "$steps/filled" || return 1
  wait_until 10 area_filled
}
area_filled() {
  local area corners
  x_settled "$x_dir/filled.png" || return 1
  area=$(convert "$x_dir/blank.png" "$x_dir/filled.png" -compose difference -composite \
    -separate -evaluate-sequence max -threshold 0 -bordercolor black -border 1 -format '%@' info:)
  [[ $area =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  grid_w=${BASH_REMATCH[1]} grid_h=${BASH_REMATCH[2]}
  grid_x=$((BASH_REMATCH[3] - 1)) grid_y=$((BASH_REMATCH[4] - 1))
  grid_cols=$cols grid_rows=$rows
  # Cells of at least 4x6 pixels and between 1.2 and 3 times as high as
  # wide, or what changed was not (all) the cells: a shot can catch the
  # fill half drawn. The corners and the middle must be filled alike.
  [ "$grid_w" -ge $((4 * cols)) ] && [ "$grid_h" -ge $((6 * rows)) ] || return 1
  [ $((10 * grid_h * cols)) -ge $((12 * grid_w * rows)) ] || return 1
  [ $((grid_h * cols)) -le $((3 * grid_w * rows)) ] || return 1
  corners=$(cell_colours "$x_dir/filled.png" 0,0 "$((cols - 1)),0" "0,$((rows - 1))" \
    "$((cols - 1)),$((rows - 1))" "$((cols / 2)),$((rows / 2))" | sort -u | wc -l)
  [ "$corners" = 1 ]
}
text_area || skip "$binary did not show the cells the shell filled"

# The terminal's own sixteen colours, as it draws them: the shell's blocks.
block() { echo "$((5 * $1 + 2)),1"; }
blocks=()
for n in {0..15}; do blocks+=("$(block "$n")"); done
: >"$steps/blocks"
wait_until 10 test -e "$steps/ready" || skip "the shell did not draw its blocks"
blank_cell=40,10
# Drawn once settled, with red, green and blue off the background.
blocks_drawn() {
  x_settled "$x_dir/before.png" || return 1
  mapfile -t terminal_colours < <(cell_colours "$x_dir/before.png" "${blocks[@]}")
  shell_background=$(cell_colours "$x_dir/before.png" "$blank_cell")
  ! colour_near "${terminal_colours[1]}" "$shell_background" &&
    ! colour_near "${terminal_colours[2]}" "$shell_background" &&
    ! colour_near "${terminal_colours[4]}" "$shell_background"
}
wait_until 10 blocks_drawn || skip "$binary did not show the shell's colour blocks"

# Attribute a shows the terminal's colour ansi_of(a): VGA and ANSI order
# differ by bits 0 and 2.
ansi_of() { echo $((($1 & 10) | (($1 & 1) << 2) | (($1 & 4) >> 2))); }
hex() { printf '%02X' "$1"; }

# The editor on screen: where it lies (today at the top left; centred or
# with its top frame row cut off, in terminals of other sizes) and which
# colours it started from: the terminal's own, read from it, or the VGA's
# (when the terminal could not tell its own). Its swatches are column 33,
# rows 2-17; (40,10) lies in a blank of the frame, which is blue.
ed_dx=0 ed_dy=0
swatch() { echo "$((33 + ed_dx)),$((2 + $1 + ed_dy))"; }
at() { echo "$(($1 + ed_dx))" "$(($2 + ed_dy))"; }
editor_cells() {
  local a
  for a in {0..15}; do swatch "$a"; done
  echo "$((40 + ed_dx)),$((10 + ed_dy))"
}
# editor_matches BASE COLOUR...: the swatches and the frame, as sampled,
# are BASE's colours.
editor_matches() {
  local -n base=$1
  local a
  shift
  for a in {0..15}; do
    colour_near "$1" "${base[$(ansi_of "$a")]}" || return 1
    shift
  done
  colour_near "$1" "${base[4]}"
}
editor_drawn() {
  local base cells
  x_shot "$x_dir/editor.png" 2>/dev/null || return 1
  for ed_dy in 0 -1 $(((rows - 25) / 2)) $(((rows - 24) / 2)); do
    for ed_dx in 0 $(((cols - 80) / 2)) $(((cols - 79) / 2)); do
      [ $((2 + ed_dy)) -ge 0 ] || continue
      [ $((17 + ed_dy)) -lt "$rows" ] || continue
      [ $((79 + ed_dx)) -lt "$cols" ] || continue
      # shellcheck disable=SC2046  # one word a cell
      mapfile -t cells < <(cell_colours "$x_dir/editor.png" $(editor_cells))
      for base in terminal_colours vga_colours; do
        if editor_matches "$base" "${cells[@]}"; then
          start_colours=$base
          return 0
        fi
      done
    done
  done
  return 1
}
# What the cells that differ show at the top left, for the row.
editor_differences() {
  local a want cells out=''
  ed_dx=0 ed_dy=0
  # shellcheck disable=SC2046  # one word a cell
  mapfile -t cells < <(cell_colours "$x_dir/editor.png" $(editor_cells))
  for a in {0..15}; do
    want=${terminal_colours[$(ansi_of "$a")]}
    colour_near "${cells[a]}" "$want" || out+=", attribute $a ${cells[a]} (terminal's $want)"
  done
  echo "frame ${cells[16]}${out:0:160}"
}

: >"$steps/go"
if ! wait_until 20 editor_drawn; then
  if [ -e "$steps/status" ]; then
    fail "huem ended at start with status $(cat "$steps/status"): $(tr '\n' ' ' <"$steps/huem.stderr" | cut -c 1-200)"
  else
    small=''
    [ "$cols" -ge 80 ] && [ "$rows" -ge 25 ] || small=" (in ${cols}x${rows} cells)"
    fail "editor not seen in 20s$small: $(editor_differences)"
  fi
  exit 1
fi
declare -n start=$start_colours
if [ "$start_colours" = terminal_colours ]; then
  note "started from the terminal's palette"
else
  note "started from the VGA colours (the terminal's own were not read, or not trusted)"
fi
[ "$ed_dx,$ed_dy" = 0,0 ] || note "editor at cell offset $ed_dx,$ed_dy"

# Sixteen left clicks on attribute 6's button for its smallest component
# (column R, G or B) raise that component by sixteen levels; a colour with
# no room for that is lowered with right clicks. Attribute 6 is the
# terminal's colour 3.
brown=${start[3]}
component=0
for k in 1 2; do
  [ $((16#${brown:2*k:2})) -lt $((16#${brown:2*component:2})) ] && component=$k
done
level=$((16#${brown:2*component:2} >> 2))
if [ "$level" -le 47 ]; then
  button=1 level=$((level + 16)) clicks=left
else
  button=3 level=$((level - 16)) clicks=right
fi
edited=''
for k in 0 1 2; do
  if [ "$k" = "$component" ]; then
    edited+=$(hex $(((level << 2) | (level >> 4))))
  else
    edited+=${brown:2*k:2}
  fi
done
component_name=(red green blue)
# shellcheck disable=SC2046  # a cell is two words
# Where the terminal keeps its palette and has no 24-bit colour, huem draws
# the nearest of the 256 colours instead, and says so.
cube_level() {
  local v=$((16#$1)) best=0 k
  for k in 0 95 135 175 215 255; do
    [ $(((v - k) * (v - k))) -lt $(((v - best) * (v - best))) ] && best=$k
  done
  hex "$best"
}
nearest_256=$(cube_level "${edited:0:2}")$(cube_level "${edited:2:2}")$(cube_level "${edited:4:2}")
x_click $(at $((7 + 4 * component)) 8) "$button" 16
if wait_for_cells 10 "$(swatch 6)=$edited" "$(swatch 3)=${start[6]}" 2>/dev/null; then
  clicked=1
  note "16 $clicks clicks took the ${component_name[component]} of colour 3 from $brown to $edited"
elif [ -z "$exact_colour" ] && cells_are "$(swatch 6)=$nearest_256" 2>/dev/null; then
  clicked=1
  note "16 $clicks clicks took the ${component_name[component]} of colour 3 from $brown to $edited, shown as $nearest_256, the nearest of the 256 colours"
else
  clicked=''
  fail "a click does not change the colour shown (the swatch stays $(head -n 1 "$x_dir/seen"), wanted $edited)"
fi

# Whether huem has told the user something on its Message line (columns
# 46-77 of row 8): written there is more than one colour.
message_written() {
  local x0 y0 x1 y1
  x_shot "$x_dir/message.png" 2>/dev/null || return 1
  # shellcheck disable=SC2046  # a cell is two words
  read -r x0 y0 < <(cell_centre $(at 46 8))
  # shellcheck disable=SC2046
  read -r x1 y1 < <(cell_centre $(at 77 8))
  [ "$(convert "$x_dir/message.png" -crop "$((x1 - x0))x$((grid_h / grid_rows / 2))+$x0+$((y0 - grid_h / grid_rows / 4))" \
    +repage -format '%k' info:)" -gt 1 ]
}
if wait_until 2 message_written; then
  note "a notice on the Message line"
else
  note "Message line empty"
fi

# Alt-Q; where Alt comes as an accented letter, Ctrl-Q; where the
# terminal keeps both for itself, the Quit button.
# shellcheck disable=SC2046
x_point_at $(at 40 10)
xdotool windowfocus "$x_win" 2>/dev/null
quit_by=''
xdotool key alt+q
if wait_until 8 test -e "$steps/status"; then
  quit_by="Alt-Q quit"
else
  xdotool key ctrl+q
  if wait_until 8 test -e "$steps/status"; then
    quit_by="Alt-Q did nothing, Ctrl-Q quit"
  else
    # shellcheck disable=SC2046
    x_click $(at 67 6)
    wait_until 8 test -e "$steps/status" && quit_by="Alt-Q and Ctrl-Q did nothing, the Quit button quit"
  fi
fi
if [ -z "$quit_by" ]; then
  fail "huem did not end on Alt-Q, Ctrl-Q nor its Quit button"
  exit 1
fi
note "$quit_by"
status=$(cat "$steps/status")
[ "$status" = 0 ] || fail "huem ended with status $status: $(tr '\n' ' ' <"$steps/huem.stderr" | cut -c 1-200)"

# The screen given back: the shell's blocks and blank where they were,
# colour 3 as edited where the terminal keeps its palette.
screen_back() {
  local n
  x_shot "$x_dir/after.png" 2>/dev/null || return 1
  mapfile -t after < <(cell_colours "$x_dir/after.png" "${blocks[@]}" "$blank_cell")
  for n in {0..15}; do
    [ "$n" = 3 ] && continue
    colour_near "${after[n]}" "${terminal_colours[n]}" || return 1
  done
  colour_near "${after[16]}" "$shell_background" || return 1
  colour_near "${after[3]}" "$edited" || colour_near "${after[3]}" "${terminal_colours[3]}"
}
kept=''
if wait_until 10 screen_back; then
  note "screen given back"
  if [ -n "$clicked" ] && colour_near "${after[3]}" "$edited"; then
    kept=1
    note "colour 3 stays $edited after quitting"
  else
    note "colour 3 back to ${terminal_colours[3]} after quitting"
  fi
else
  fail "screen not given back (the shell's blocks show ${after[*]:0:8}...)"
fi

# The line huem ran on (row 5) as the shell left it, blank: nothing huem
# sent (a question the terminal does not parse) was printed there.
shell_line_blank() {
  local x0 y0 x1 half
  x_shot "$x_dir/line.png" 2>/dev/null || return 1
  read -r x0 y0 < <(cell_centre 0 4)
  read -r x1 _ < <(cell_centre 15 4)
  half=$((grid_w / grid_cols / 2))
  [ "$(convert "$x_dir/line.png" -crop "$((x1 - x0 + 2 * half))x$((grid_h / grid_rows / 2))+$((x0 - half))+$((y0 - grid_h / grid_rows / 4))" \
    +repage -format '%k' info:)" = 1 ]
}
if wait_until 3 shell_line_blank; then
  note "nothing left on the shell's line"
else
  fail "huem left characters on the shell's line"
fi

# Modes given back as found, where the terminal reports them.
# shellcheck disable=SC2016  # a pattern, not an expansion
modes_of() { grep -ao $'\e''\[?[0-9]*;[0-9]\$y' "$1" 2>/dev/null | tr -dc '0-9;\n' | sort; }
wait_until 5 test -e "$steps/after"
before=$(modes_of "$steps/modes_before")
after_modes=$(modes_of "$steps/modes_after")
changed=$(comm -3 <(echo "$before") <(echo "$after_modes") | tr -d '\t' | tr '\n' ' ')
if [ -z "$before" ]; then
  note "modes not reported (no DECRQM)"
elif [ -n "$changed" ]; then
  fail "modes not as found (mode;state before and after: $changed)"
else
  note "modes as found ($(echo "$before" | grep -c ';[1-4]$') of $(echo "$before" | grep -c .) reported)"
fi

# What the terminal sends now: a click nothing, the key z only z.
x_click 40 10
xdotool key z
if ! wait_until 12 test -e "$steps/input"; then
  fail "the shell got no input after quitting"
elif [ "$(cat "$steps/input")" != z ]; then
  fail "after quitting a click and z send $(od -An -c "$steps/input" | tr -s ' \n' ' ' | cut -c 1-80)"
else
  note "mouse reporting off after quitting"
fi

# The known fault its program file names (by the start of its text),
# seen alone, is written in the row as failing but does not fail the
# suite: it is known and being mended.
only_known=${known_fault:+1}
for f in "${fails[@]}"; do [[ $f == "$known_fault"* ]] || only_known=''; done
if [ ${#fails[@]} -gt 0 ]; then
  if [ -n "$only_known" ]; then
    echo "SKIPPED: only the known fault: $known_fault"
    exit 77
  fi
  exit 1
fi
if [ -n "$kept" ]; then
  result=works
else
  result="palette shown only inside the editor"
fi
[ -z "$known_fault" ] || echo "the known fault is no longer seen: take it out of programs/$name.sh"
