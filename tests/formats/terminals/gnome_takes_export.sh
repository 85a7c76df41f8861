#!/usr/bin/env bash
# gnome_takes_export.sh HUEM: runs HUEM's GNOME Terminal export against
# GNOME Terminal's own settings schema (gsettings refuses a key the schema
# does not have, or a value of the wrong kind), kept in a file of a
# scratch home, then reads the profile's settings back from that file and
# compares them, the sixteen and the default colours, with the scheme's
# (a profile left showing the desktop theme's colours, use-theme-colors
# true, reads back without its foreground and background).
# Exits 77, saying why, when gsettings or the schema is not installed.
set -uo pipefail
huem=$1

skip() {
  echo "skipped: $*"
  exit 77
}

command -v gsettings >/dev/null || skip "gsettings is not installed (libglib2.0-bin)"
gsettings list-keys org.gnome.Terminal.Legacy.Profile >/dev/null 2>&1 ||
  skip "GNOME Terminal's settings schema is not installed (gnome-terminal)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config GSETTINGS_BACKEND=keyfile

for n in $(seq 0 15); do
  printf 'color%d #%02x%02x%02x\n' "$n" $((n * 16 + 1)) $((254 - n * 13)) $((n * 7 + 2))
done >"$work/scheme.conf"
printf 'foreground #e6e1d8\nbackground #15141a\ncursor #f2a93b\n' >>"$work/scheme.conf"

"$huem" export gnome-terminal "$work/scheme.conf" >"$work/gnome.sh" || exit 1
if ! sh -e "$work/gnome.sh" 2>"$work/gsettings.err"; then
  echo "gsettings refused the export: $(cat "$work/gsettings.err")" >&2
  exit 1
fi
keyfile=$XDG_CONFIG_HOME/glib-2.0/settings/keyfile
"$huem" export xresources "$work/scheme.conf" >"$work/want" || exit 1
if ! "$huem" export xresources "$keyfile" >"$work/got" 2>"$work/import.err"; then
  echo "the profile's settings do not read back: $(cat "$work/import.err")" >&2
  cat "$keyfile" >&2
  exit 1
fi
if ! cmp -s "$work/want" "$work/got"; then
  echo "the profile's colours differ from the scheme's:" >&2
  diff "$work/want" "$work/got" >&2
  exit 1
fi
echo "gnome-terminal: the schema takes every key; the profile holds the sixteen, foreground, background and cursor"
