#!/usr/bin/env bash
# terminal_reads_export.sh HUEM TERMINAL: starts TERMINAL on a virtual X
# display with a palette HUEM exported as its configuration, asks it for
# its sixteen colours with OSC 4 (`huem export hex-list` without a file,
# run inside it) or, where its answers do not tell what it shows, reads
# them off its screen, and compares them with what was exported; then,
# where the terminal answers OSC 10, 11 and 12, its default foreground,
# background and cursor colours with the scheme's; and fails where the
# terminal warned of anything in the exported configuration.
# Exits 77, saying why, when the terminal or X cannot run here.
set -uo pipefail
huem=$1
terminal=$2
# TERMINAL-osc: the terminal as it starts, given the palette by HUEM's
# OSC script run inside it instead of by its configuration.
osc=
case $terminal in *-osc) osc=1 terminal=${terminal%-osc} ;; esac
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../terminals/x_session.sh
source "$here/../../terminals/x_session.sh"

skip() {
  echo "skipped: $*"
  exit 77
}

command -v Xvfb >/dev/null || skip "Xvfb is not installed"
binary=$terminal
[ "$terminal" = urxvt ] && binary=urxvt
[ "$terminal" = xterm-xrdb ] && binary=xterm
command -v "$binary" >/dev/null || skip "$terminal is not installed"

work=$(mktemp -d)
term_pid=
compositor_pid=
holder_pid=
cleanup() {
  [ -z "$holder_pid" ] || kill "$holder_pid" 2>/dev/null
  [ -z "$term_pid" ] || kill "$term_pid" 2>/dev/null
  [ -z "$compositor_pid" ] || kill "$compositor_pid" 2>/dev/null
  x_stop
  rm -rf "$work"
}
trap cleanup EXIT

# Levels a 6-bit DAC does not hold, so an export through one would show.
for n in $(seq 0 15); do
  printf 'color%d #%02x%02x%02x\n' "$n" $((n * 16 + 1)) $((254 - n * 13)) $((n * 7 + 2))
done >"$work/source.conf"
# Default colours that are none of the sixteen.
printf 'foreground #e6e1d8\nbackground #15141a\ncursor #f2a93b\n' >>"$work/source.conf"
"$huem" export hex-list "$work/source.conf" >"$work/expected" || exit 1
expected_defaults='10 e6e1d8
11 15141a
12 f2a93b'

# The program the terminal runs: the answers to a file, written whole.
# Then the default colours: the answers' wait bounded by stty (2 s
# without a byte).
cat >"$work/ask.sh" <<ASK
#!/bin/sh
"$huem" export hex-list >"$work/answers.tmp" 2>"$work/ask.err"
stty raw -echo min 0 time 20
printf '\\033]10;?\\033\\\\\\033]11;?\\033\\\\\\033]12;?\\033\\\\'
dd bs=1 count=200 of="$work/defaults.tmp" 2>/dev/null
stty sane
mv "$work/defaults.tmp" "$work/defaults"
mv "$work/answers.tmp" "$work/answers"
sleep 30
ASK
chmod +x "$work/ask.sh"

# Konsole answers OSC 4 from its built-in table whatever scheme it shows,
# so there the colours are read off the screen instead: the terminal
# clears itself to each colour in turn, and the middle of its window is
# sampled.
cat >"$work/show.sh" <<SHOW
#!/bin/sh
printf '\\033[?25l'
for n in \$(seq 0 15); do
  if [ \$n -lt 8 ]; then printf '\\033[4%dm\\033[2J' \$n; else printf '\\033[10%dm\\033[2J' \$((n - 8)); fi
  touch "$work/shown.\$n"
  i=0
  while [ ! -e "$work/seen.\$n" ] && [ \$i -lt 200 ]; do sleep 0.05; i=\$((i + 1)); done
done
sleep 30
SHOW
chmod +x "$work/show.sh"

# read_by_pixels CLASS: what show.sh shows, one #rrggbb a line.
window_of() {
  win=$(xdotool search --onlyvisible --class "$1" 2>/dev/null | head -n 1)
  [ -n "$win" ]
}

# The terminal may not have drawn a colour yet when the shot is taken, so
# each is shot again until it shows what was exported, for at most 5 s;
# then what it shows counts.
read_by_pixels() {
  local n want seen end
  wait_until 40 window_of "$1" || return 1
  for n in $(seq 0 15); do
    wait_until 20 test -e "$work/shown.$n" || return 1
    want=$(sed -n "$((n + 1))p" "$work/expected")
    end=$((SECONDS + 5))
    while :; do
      import -window "$win" "$work/shot.png" 2>/dev/null || return 1
      seen=$(convert "$work/shot.png" -gravity center -crop 1x1+0+0 -format '#%[hex:u.p{0,0}]' \
        info: | tr 'A-F' 'a-f')
      [ "$seen" != "$want" ] && [ "$SECONDS" -lt "$end" ] || break
      sleep 0.1
    done
    echo "$seen" >>"$work/answers.tmp"
    touch "$work/seen.$n"
  done
  mv "$work/answers.tmp" "$work/answers"
}

export_to() {
  if [ -n "$osc" ]; then
    : >"$2"
    return
  fi
  "$huem" export "$1" "$work/source.conf" >"$2" || exit 1
}

program=$work/ask.sh
if [ -n "$osc" ]; then
  "$huem" export osc-script "$work/source.conf" >"$work/palette.sh" || exit 1
  printf '#!/bin/sh\nsh "%s"\nexec "%s"\n' "$work/palette.sh" "$work/ask.sh" >"$work/osc_ask.sh"
  chmod +x "$work/osc_ask.sh"
  program=$work/osc_ask.sh
fi

x_start || skip "Xvfb did not start"
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
log=$work/terminal.log

case $terminal in
  xterm)
    export_to xresources "$work/palette.Xresources"
    XENVIRONMENT=$work/palette.Xresources xterm -e "$program" >"$log" 2>&1 &
    ;;
  xterm-xrdb)
    # The colour names, #included into resources that name them and
    # loaded onto the display by xrdb, which runs the C preprocessor.
    command -v xrdb >/dev/null || skip "xrdb is not installed"
    export_to xrdb "$work/palette.xrdb"
    {
      echo '#include "palette.xrdb"'
      for n in $(seq 0 15); do echo "*color$n: Ansi_${n}_Color"; done
      printf '*foreground: Foreground_Color\n*background: Background_Color\n'
      echo '*cursorColor: Cursor_Color'
    } >"$work/resources"
    # The server forgets the resources when its last client leaves, so
    # one stays connected until xterm has read them.
    xprop -root -spy >/dev/null 2>&1 &
    holder_pid=$!
    (cd "$work" && xrdb -load resources) || exit 1
    xterm -e "$program" >"$log" 2>&1 &
    ;;
  urxvt)
    # urxvt reads the user's own file where no resources are on the display.
    export_to xresources "$HOME/.Xdefaults"
    # Its OSC 4 answers come one level low for some colours that it shows
    # exactly, so the screen is what counts.
    urxvt -e "$work/show.sh" >"$log" 2>&1 &
    term_pid=$!
    read_by_pixels URxvt &
    ;;
  kitty)
    export_to kitty "$work/kitty.conf"
    LIBGL_ALWAYS_SOFTWARE=1 kitty --config "$work/kitty.conf" "$program" >"$log" 2>&1 &
    ;;
  alacritty)
    # Before 0.13 alacritty reads YAML only.
    version=$(alacritty --version | sed -E 's/^alacritty ([0-9]+)\.([0-9]+).*/\1 \2/')
    read -r major minor <<<"$version"
    if [ "$major" -eq 0 ] && [ "$minor" -lt 13 ]; then
      config=$work/alacritty.yml
      export_to alacritty-yaml "$config"
    else
      config=$work/alacritty.toml
      export_to alacritty "$config"
    fi
    LIBGL_ALWAYS_SOFTWARE=1 alacritty --config-file "$config" -e "$program" >"$log" 2>&1 &
    ;;
  konsole)
    mkdir -p "$XDG_DATA_HOME/konsole"
    export_to konsole "$XDG_DATA_HOME/konsole/HUEM.colorscheme"
    printf '[General]\nName=HUEM\n\n[Appearance]\nColorScheme=HUEM\n' \
      >"$XDG_DATA_HOME/konsole/HUEM.profile"
    QT_QPA_PLATFORM=xcb konsole --nofork --hide-menubar --hide-tabbar \
      --profile "$XDG_DATA_HOME/konsole/HUEM.profile" -e "$work/show.sh" >"$log" 2>&1 &
    term_pid=$!
    read_by_pixels konsole &
    ;;
  xfce4-terminal)
    mkdir -p "$XDG_CONFIG_HOME/xfce4/terminal"
    export_to xfce4-terminal "$work/theme"
    { echo "[Configuration]"; grep '^Color' "$work/theme"; } \
      >"$XDG_CONFIG_HOME/xfce4/terminal/terminalrc"
    dbus-run-session --config-file="$x_dbus_config" -- xfce4-terminal --disable-server -x "$program" >"$log" 2>&1 &
    ;;
  foot)
    # A Wayland terminal: weston, itself a window on the X display, is its
    # compositor (a headless one offers no seat, which foot needs).
    command -v weston >/dev/null || skip "foot needs a Wayland compositor; weston is not installed"
    mkdir -m 700 "$work/run"
    XDG_RUNTIME_DIR=$work/run weston --backend=x11-backend.so --socket=huem-wayland \
      --idle-time=0 >"$work/weston.log" 2>&1 &
    compositor_pid=$!
    wait_until 20 test -e "$work/run/huem-wayland" ||
      skip "weston did not start: $(tail -n 2 "$work/weston.log" | tr '\n' ' ')"
    # foot before 1.23 knows no [colors-dark]; it takes the older form.
    version=$(foot --version | sed -E 's/^foot version: ([0-9]+)\.([0-9]+).*/\1 \2/')
    read -r major minor <<<"$version"
    if [ "$major" -eq 1 ] && [ "$minor" -lt 23 ]; then
      export_to foot-1.22 "$work/foot.ini"
    else
      export_to foot "$work/foot.ini"
    fi
    XDG_RUNTIME_DIR=$work/run WAYLAND_DISPLAY=huem-wayland foot --config="$work/foot.ini" \
      "$program" >"$log" 2>&1 &
    ;;
  st)
    skip "st reads no configuration file: its colours are compiled in"
    ;;
  *)
    echo "no such terminal here: $terminal" >&2
    exit 1
    ;;
esac
[ -n "$term_pid" ] || term_pid=$!

if ! wait_until 40 test -e "$work/answers"; then
  if ! kill -0 "$term_pid" 2>/dev/null; then
    skip "$terminal did not start: $(tail -n 3 "$log" | tr '\n' ' ')"
  fi
  echo "$terminal gave no answers within 40 s; $(cat "$work/ask.err" 2>/dev/null)" >&2
  tail -n 5 "$log" >&2
  exit 1
fi
if ! cmp -s "$work/expected" "$work/answers"; then
  echo "$terminal answers differ from the export ($(cat "$work/ask.err" 2>/dev/null)):" >&2
  diff "$work/expected" "$work/answers" >&2
  exit 1
fi

# The default colours as the terminal answers them: "10 rrggbb" a line,
# each channel's top byte (terminals answer 16 bits a channel, some 8).
defaults_answered() {
  tr '\033\007' '\n\n' <"$work/defaults" |
    sed -nE 's|^\](1[012]);rgb:([0-9a-fA-F]{2})[0-9a-fA-F]*/([0-9a-fA-F]{2})[0-9a-fA-F]*/([0-9a-fA-F]{2})[0-9a-fA-F]*$|\1 \2\3\4|p' |
    tr 'A-F' 'a-f'
}

told="all sixteen colours as exported"
if [ -e "$work/defaults" ]; then
  answered=$(defaults_answered)
  if [ "$terminal" = alacritty ]; then
    # alacritty answers OSC 12 with a cursor colour set by OSC 12 only,
    # black before, whatever its configuration draws the cursor in.
    answered=$(grep -v '^12 ' <<<"$answered")
    told+="; OSC 12 not compared: alacritty answers black for a cursor OSC 12 did not set"
  fi
  # Only what the terminal answers at all can be compared; what it does
  # not answer is said.
  wanted=$(grep -E "^($(echo "$answered" | cut -d' ' -f1 | paste -sd'|'))( |$)" <<<"$expected_defaults")
  if [ -z "$answered" ]; then
    told+="; it answers none of OSC 10, 11, 12, so its default colours go unchecked"
  elif [ "$answered" != "$wanted" ]; then
    echo "$terminal's default colours differ from the export's (OSC number, colour):" >&2
    diff <(echo "$wanted") <(echo "$answered") >&2
    exit 1
  else
    told="$told; OSC $(echo "$answered" | cut -d' ' -f1 | paste -sd' ') as the scheme's"
  fi
else
  told+="; its default colours are not asked: it is read off the screen"
fi

# Warnings of the terminal about the exported file: a key it does not
# know, a value it cannot take.
case $terminal in
  foot) warned='(warn|err):.*config' ;;
  kitty) warned='Ignoring|[Ii]nvalid' ;;
  alacritty) warned='Config error|Unused config key|\[WARN' ;;
  *) warned= ;;
esac
if [ -n "$warned" ] && grep -E "$warned" "$log" >&2; then
  echo "$terminal warned of the exported configuration (above)" >&2
  exit 1
fi
echo "$terminal: $told"
