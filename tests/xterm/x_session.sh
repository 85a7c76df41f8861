# shellcheck shell=bash
# A real xterm on a virtual X display of its own, driven as a user drives
# it: sourced by the xterm tests and by scripts/screenshot.
#
# After x_start and xterm_start: DISPLAY, x_dir (a scratch folder that
# x_stop removes), x_win (the xterm's window), cell_w and cell_h (a text
# cell in pixels).

# The VGA's own sixteen colours, in ANSI order: levels a 6-bit DAC holds
# exactly, so what the editor sets can be predicted to the bit.
# shellcheck disable=SC2034  # for the scripts that source this one
vga_palette_options=(
  -xrm '*color0: #000000' -xrm '*color1: #aa0000' -xrm '*color2: #00aa00'
  -xrm '*color3: #aa5500' -xrm '*color4: #0000aa' -xrm '*color5: #aa00aa'
  -xrm '*color6: #00aaaa' -xrm '*color7: #aaaaaa' -xrm '*color8: #555555'
  -xrm '*color9: #ff5555' -xrm '*color10: #55ff55' -xrm '*color11: #ffff55'
  -xrm '*color12: #5555ff' -xrm '*color13: #ff55ff' -xrm '*color14: #55ffff'
  -xrm '*color15: #ffffff'
)
x_font_size=${x_font_size:-10}

# What is missing to run any of this, as package names; nothing when all
# is there. `import` stands for ImageMagick: only it has one.
x_missing() {
  local absent=()
  command -v Xvfb >/dev/null || absent+=(xvfb)
  command -v xterm >/dev/null || absent+=(xterm)
  command -v xdotool >/dev/null || absent+=(xdotool)
  { command -v import && command -v convert; } >/dev/null || absent+=(imagemagick)
  fc-list 'DejaVu Sans Mono' 2>/dev/null | grep -q . || absent+=(fonts-dejavu-core)
  echo "${absent[*]}"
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
# side never share one.
x_start() {
  x_dir=$(mktemp -d)
  Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$x_dir/display" 2>"$x_dir/xvfb.log" &
  x_pid=$!
  if ! wait_until 20 grep -q . "$x_dir/display"; then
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

x_answers() {
  xdotool getdisplaygeometry >/dev/null 2>&1
}

xterm_window() {
  x_win=$(xdotool search --onlyvisible --class xterm 2>/dev/null | head -n 1)
  [ -n "$x_win" ]
}

# xterm_start COMMAND [xterm options...]: an 80x25 xterm running COMMAND,
# with no border inside or around the text, so cell (c, r) starts at
# pixel (c * cell_w, r * cell_h) of the window.
xterm_start() {
  local command=$1
  shift
  xterm -tn xterm-256color -geometry 80x25+0+0 -b 0 -bw 0 -fa 'DejaVu Sans Mono' \
    -fs "$x_font_size" "$@" -e "$command" 2>"$x_dir/xterm.log" &
  xterm_pid=$!
  if ! wait_until 20 xterm_window; then
    echo "xterm did not map a window:" >&2
    cat "$x_dir/xterm.log" >&2
    return 1
  fi
  # shellcheck disable=SC2034  # set by the eval, as a whole
  local WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$x_win")"
  cell_w=$((WIDTH / 80))
  cell_h=$((HEIGHT / 25))
  x_origin_x=$X
  x_origin_y=$Y
}

# x_shot FILE: the xterm's window as an image.
x_shot() {
  import -window "$x_win" "$1"
}

# cell_colours FILE COL,ROW...: the colour at the centre of each cell, as
# RRGGBB, one a line.
cell_colours() {
  local file=$1 format='' cell col row
  shift
  for cell in "$@"; do
    col=${cell%,*}
    row=${cell#*,}
    format+="%[hex:u.p{$((col * cell_w + cell_w / 2)),$((row * cell_h + cell_h / 2))}]\n"
  done
  convert "$file" -format "$format" info:
}

# cells_are COL,ROW=RRGGBB...: every cell shows its colour now. What was
# seen last is in $x_dir/seen.
cells_are() {
  local cells=() colours=() pair
  for pair in "$@"; do
    cells+=("${pair%=*}")
    colours+=("${pair#*=}")
  done
  x_shot "$x_dir/shot.png" 2>/dev/null || return 1
  cell_colours "$x_dir/shot.png" "${cells[@]}" >"$x_dir/seen" || return 1
  [ "$(tr -d '\n' <"$x_dir/seen")" = "$(printf '%s' "${colours[@]^^}")" ]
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
  xdotool mousemove "$((x_origin_x + $1 * cell_w + cell_w / 2))" \
    "$((x_origin_y + $2 * cell_h + cell_h / 2))"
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
