# shellcheck shell=bash
# Real terminal programs on a virtual X display of their own, driven as a
# user drives them and judged by the pixels they draw: sourced by the
# terminal matrix, the xterm tests and scripts/screenshot.
#
# After x_start: DISPLAY and x_dir (a scratch folder that x_stop removes).
# Once a grid is known (xterm_start sets one; the matrix measures its own):
# grid_x, grid_y (the screen pixel where cell 0,0 begins), grid_w, grid_h
# (the pixels of grid_cols x grid_rows cells). Cells are addressed on the
# screen, so a shot of the whole screen and a click use the same numbers.

# The VGA's own sixteen colours, in ANSI order: levels a 6-bit DAC holds
# exactly, so what the editor sets can be predicted to the bit.
# shellcheck disable=SC2034  # for the scripts that source this one
vga_colours=(000000 AA0000 00AA00 AA5500 0000AA AA00AA 00AAAA AAAAAA
  555555 FF5555 55FF55 FFFF55 5555FF FF55FF 55FFFF FFFFFF)
vga_palette_options=()
for n in "${!vga_colours[@]}"; do vga_palette_options+=(-xrm "*color$n: #${vga_colours[n]}"); done
x_font_size=${x_font_size:-10}
# How far (0-255, on each of red, green and blue) a sampled cell may be
# from the colour wanted: font smoothing and a terminal's colour rounding
# stay well inside it; a step of sixteen DAC levels (64) is far outside.
colour_tolerance=${colour_tolerance:-12}

# What is missing to run any of this, as package names; nothing when all
# is there. `import` stands for ImageMagick: only it has one.
x_missing() {
  local absent=()
  command -v Xvfb >/dev/null || absent+=(xvfb)
  command -v xdotool >/dev/null || absent+=(xdotool)
  command -v xwininfo >/dev/null || absent+=(x11-utils)
  { command -v import && command -v convert; } >/dev/null || absent+=(imagemagick)
  fc-list 'DejaVu Sans Mono' 2>/dev/null | grep -q . || absent+=(fonts-dejavu-core)
  echo "${absent[*]}"
}

# x_skip_unless [PROGRAM...]: a test script that needs X's tools and these
# programs ends here, with the skip status 77 and what is missing, when
# any is not there.
x_skip_unless() {
  local missing p
  missing=$(x_missing)
  for p in "$@"; do command -v "$p" >/dev/null || missing+=" $p"; done
  if [ -n "$missing" ]; then
    echo "needs $missing"
    exit 77
  fi
}

# wait_until SECONDS COMMAND...: true once COMMAND succeeds, false when it
# has not by then.
wait_until() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.05
  done
}

# Xvfb picks a free display itself and says which, so tests run side by
# side never share one. What the programs started here leave behind (a
# terminal's socket and log, a session bus's socket) goes into x_dir's
# own temporary and runtime folders, which x_stop removes with it: the
# system's temporary folder is left as it was.
x_start() {
  # In the folder the script was given, even when it starts X again.
  : "${x_outer_tmp:=${TMPDIR:-/tmp}}"
  x_dir=$(mktemp -d -p "$x_outer_tmp")
  mkdir -m 0700 "$x_dir/own-tmp" "$x_dir/own-run"
  export TMPDIR=$x_dir/own-tmp TMUX_TMPDIR=$x_dir/own-tmp XDG_RUNTIME_DIR=$x_dir/own-run
  # The session bus listens in /tmp whatever TMPDIR says: dbus-run-session
  # --config-file "$x_dbus_config" takes the system's session bus with the
  # runtime folder to listen in.
  x_dbus_config=$x_dir/dbus-session.conf
  sed -e "s|<listen>.*</listen>|<listen>unix:dir=$XDG_RUNTIME_DIR</listen>|" \
    -e 's|<includedir>session.d</includedir>|<includedir>/usr/share/dbus-1/session.d</includedir>|' \
    /usr/share/dbus-1/session.conf >"$x_dbus_config" 2>/dev/null || true
  # -noreset: by itself the server resets whenever its last client leaves
  # (the check that it answers, a window closed before the next opens),
  # and a program connecting meanwhile cannot open the display.
  Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp -noreset 9>"$x_dir/display" 2>"$x_dir/xvfb.log" &
  x_pid=$!
  # The number is whole once its line has ended: read sooner, "12" could
  # be taken for display 1, someone else's.
  if ! wait_until 20 x_display_said; then
    echo "Xvfb did not start:" >&2
    cat "$x_dir/xvfb.log" >&2
    return 1
  fi
  DISPLAY=:$(cat "$x_dir/display")
  export DISPLAY
  if ! wait_until 20 x_answers; then
    echo "Xvfb does not answer on $DISPLAY:" >&2
    cat "$x_dir/xvfb.log" >&2
    return 1
  fi
}

# x_trial_home: after x_start, a terminal trial's own home, removed with
# the display's scratch folder, so a terminal's saved settings and
# single-instance servers never leak between trials or into the user's;
# and X only, with none of the user's desktop or terminal: no Wayland, no
# session bus of theirs, no session manager, no variable that names the
# terminal huem runs in.
x_trial_home() {
  export HOME=$x_dir/home XDG_CONFIG_HOME=$x_dir/home/.config XDG_CACHE_HOME=$x_dir/home/.cache
  export XDG_DATA_HOME=$x_dir/home/.local/share XDG_RUNTIME_DIR=$x_dir/run
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
  unset TERM COLORTERM TMUX KITTY_WINDOW_ID KONSOLE_VERSION VTE_VERSION XTERM_VERSION
  unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER
  export GDK_BACKEND=x11 QT_QPA_PLATFORM=xcb
}

# The file is made by the shell that starts Xvfb, which may not have run yet.
x_display_said() {
  [ -s "$x_dir/display" ] && [ "$(wc -l <"$x_dir/display")" -ge 1 ]
}

x_answers() {
  xdotool getdisplaygeometry >/dev/null 2>&1
}

# x_find_window: the largest top-level window on screen, in x_win, with
# its place and size in x_win_x, x_win_y, x_win_w, x_win_h. Programs map
# helper windows too (a pixel in size, or unmapped); the terminal is the
# big one.
x_find_window() {
  local id best='' area best_area=0 WIDTH HEIGHT X Y SCREEN WINDOW
  for id in $(xwininfo -root -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
    # A window gone between the two questions gives no geometry at all.
    WIDTH='' HEIGHT=''
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
    [ -n "$WIDTH" ] && [ -n "$HEIGHT" ] || continue
    area=$((WIDTH * HEIGHT))
    [ "$area" -gt 400 ] && [ "$area" -gt "$best_area" ] || continue
    best=$id best_area=$area
    x_win_x=$X x_win_y=$Y x_win_w=$WIDTH x_win_h=$HEIGHT
  done
  x_win=$best
  [ -n "$x_win" ]
}

# The xterm's window is up, or the xterm has ended.
xterm_up() {
  x_find_window || ! kill -0 "$xterm_pid" 2>/dev/null
}

# xterm_start COMMAND [xterm options...]: an 80x25 xterm running COMMAND,
# with no border inside or around the text, so its window is the grid.
xterm_start() {
  local command=$1 try
  shift
  for try in 1 2; do
    xterm -tn xterm-256color -geometry 80x25+0+0 -b 0 -bw 0 -fa 'DejaVu Sans Mono' \
      -fs "$x_font_size" "$@" -e "$command" 2>"$x_dir/xterm.log" &
    xterm_pid=$!
    wait_until 20 xterm_up
    x_find_window && break
    # Seen on a loaded machine: an xterm that cannot open the display the
    # server still answers on. Once more, and said.
    grep -q "Can't open display" "$x_dir/xterm.log" && x_answers || break
    echo "xterm could not open $DISPLAY; starting it again" >&2
  done
  if ! x_find_window; then
    echo "xterm did not map a window:" >&2
    cat "$x_dir/xterm.log" >&2
    return 1
  fi
  grid_x=$x_win_x grid_y=$x_win_y grid_w=$x_win_w grid_h=$x_win_h grid_cols=80 grid_rows=25
}

# x_shot FILE: the whole screen as an image.
x_shot() {
  import -window root "$1"
}

# cell_centre COL ROW: the screen pixel at the centre of a cell.
cell_centre() {
  echo "$((grid_x + ((2 * $1 + 1) * grid_w) / (2 * grid_cols)))" \
    "$((grid_y + ((2 * $2 + 1) * grid_h) / (2 * grid_rows)))"
}

# cell_colours FILE COL,ROW...: the mean colour of the middle of each cell
# (half its width and height, clear of the glyph edges a font smooths), as
# RRGGBB, one a line.
cell_colours() {
  local file=$1 cell x y
  local bw=$((grid_w / grid_cols / 2)) bh=$((grid_h / grid_rows / 2)) crops=()
  shift
  [ "$bw" -gt 0 ] || bw=1
  [ "$bh" -gt 0 ] || bh=1
  for cell in "$@"; do
    read -r x y < <(cell_centre "${cell%,*}" "${cell#*,}")
    crops+=('(' -clone 0 -crop "${bw}x${bh}+$((x - bw / 2))+$((y - bh / 2))" +repage
      -scale '1x1!' ')')
  done
  convert "$file" "${crops[@]}" -delete 0 +append -depth 8 txt:- |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr a-f A-F
}

# colour_near RRGGBB RRGGBB: every channel within the tolerance.
colour_near() {
  local a=${1^^} b=${2^^} i d
  for i in 0 2 4; do
    d=$((16#${a:i:2} - 16#${b:i:2}))
    [ "${d#-}" -le "$colour_tolerance" ] || return 1
  done
}

# cells_are COL,ROW=RRGGBB...: every cell shows its colour now, near
# enough. What was seen last is in $x_dir/seen.
cells_are() {
  local cells=() colours=() pair k seen
  for pair in "$@"; do
    cells+=("${pair%=*}")
    colours+=("${pair#*=}")
  done
  x_shot "$x_dir/shot.png" 2>/dev/null || return 1
  cell_colours "$x_dir/shot.png" "${cells[@]}" >"$x_dir/seen" || return 1
  mapfile -t seen <"$x_dir/seen"
  [ "${#seen[@]}" = "${#colours[@]}" ] || return 1
  for k in "${!colours[@]}"; do
    colour_near "${seen[k]}" "${colours[k]}" || return 1
  done
}

# wait_for_cells SECONDS COL,ROW=RRGGBB...: polls the screen until every
# cell shows its colour; on a timeout says what it saw instead.
wait_for_cells() {
  local seconds=$1
  shift
  wait_until "$seconds" cells_are "$@" && return 0
  echo "after ${seconds}s, wanted $*; saw $(tr '\n' ' ' <"$x_dir/seen" 2>/dev/null)" >&2
  return 1
}

# The pointer goes into the window first: with no window manager the
# keyboard follows the pointer, and a click lands where the pointer is.
x_point_at() {
  local x y
  read -r x y < <(cell_centre "$1" "$2")
  xdotool mousemove "$x" "$y"
}

# x_click COL ROW [BUTTON [TIMES]]
x_click() {
  x_point_at "$1" "$2"
  xdotool click --repeat "${4:-1}" --delay 40 "${3:-1}"
}

x_stop() {
  [ -z "${xterm_pid:-}" ] || kill "$xterm_pid" 2>/dev/null || true
  [ -z "${x_pid:-}" ] || kill "$x_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  [ -z "${x_dir:-}" ] || rm -rf "$x_dir"
}
