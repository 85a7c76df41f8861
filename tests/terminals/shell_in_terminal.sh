#!/usr/bin/env bash
# The shell side of a terminal trial, run inside the terminal under test:
# it asks the terminal for its modes, lays out what the harness measures,
# runs huem, then asks again and reports what the terminal sends.
#
# shell_in_terminal.sh DIR HUEM [ARG...]: huem is run with the ARGs. Each step is a file in DIR: the shell
# says it has reached a step by making one, the harness lets it go on by
# making another. Every wait is bounded, so a lost harness ends this.
dir=$1 huem=$2
shift 2

reached() { : >"$dir/$1"; }
await() {
  local end=$((SECONDS + 60))
  until [ -e "$dir/$1" ]; do
    [ "$SECONDS" -lt "$end" ] || exit 1
    sleep 0.05
  done
}

# The modes huem changes, asked with DECRQM, then device attributes,
# which every terminal answers: the reply to that ends the answers.
# shellcheck disable=SC2016  # no expansion: printf's escapes
modes_queried='\033[?1049$p\033[?1000$p\033[?1002$p\033[?1006$p\033[?1036$p\033[?25$p\033[c'
ask_modes() {
  local reply='' c end=$((SECONDS + 3))
  # shellcheck disable=SC2059  # the queries are the format
  printf "$modes_queried"
  while [ "$SECONDS" -lt "$end" ]; do
    IFS= read -r -s -n 1 -t 1 c || continue
    reply+=$c
    [[ $reply =~ $'\033'\[\?[0-9\;]*c$ ]] && break
  done
  printf '%s' "$reply" >"$dir/$1"
}

ask_modes modes_before
reached started
await measure
size=''
for _ in {1..20}; do
  [ "$size" = "$(stty size)" ] && break
  size=$(stty size)
  sleep 0.2
done
echo "$size" >"$dir/size"
read -r rows cols <"$dir/size"

# Where the cells are: the screen blank, then every cell filled.
printf '\033[?25l\033[0m\033[H\033[2J'
reached blank
await fill
for ((r = 1; r <= rows; r++)); do printf '\033[%d;1H\033[41m%*s' "$r" "$cols" ''; done
printf '\033[0m'
reached filled
await blocks

# The sixteen colours as the terminal draws them, blocks five cells wide
# on rows 1 and 2, for the editor's swatches and what stays afterwards.
printf '\033[0m\033[H\033[2J'
for row in 2 3; do
  printf '\033[%d;1H' "$row"
  for n in {0..15}; do printf '\033[%dm     ' $((n < 8 ? 40 + n : 92 + n)); done
  printf '\033[0m'
done
printf '\033[5;1H'
reached ready
await go
printf '\033[?25h'
"$huem" "$@" 2>"$dir/huem.stderr"
status=$?
# Away from the line huem ran on, which must hold nothing huem left, and
# where a terminal that does not parse the questions below prints them.
printf '\033[20;1H'
echo "$status" >"$dir/status.new"
mv "$dir/status.new" "$dir/status"

ask_modes modes_after
# What the terminal sends now: a click must send nothing, the key z just z.
reached after
input='' end=$((SECONDS + 10))
while [ "$SECONDS" -lt "$end" ]; do
  IFS= read -r -s -n 1 -t 1 c || continue
  input+=$c
  [ "$c" = z ] && break
done
printf '%s' "$input" >"$dir/input.new"
mv "$dir/input.new" "$dir/input"
exec sleep 600
