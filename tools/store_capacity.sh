#!/bin/sh
# Counts how many results of each kind the store holds: for each measuring mode of the main
# menu, velkaro-headless measures and saves results (a measurement started and stopped,
# F1 RESULT, a name) until starting the next one says "RESULT MEMORY FULL", and the stored
# results are listed with their size in words.
# Usage: tools/store_capacity.sh BUILD_DIR [DEVICE_TYPE]   (default 00E1A; MODES=N for the
# first N modes of the list)
set -u

build=${1:?usage: store_capacity.sh BUILD_DIR [DEVICE_TYPE]}
headless=$build/host/headless/velkaro-headless
device=${2:-00E1A}
[ -x "$headless" ] || { echo "$headless is missing" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The first modes of the main menu's list of modes (nine of them on the double-pair models),
# each reached with that many DOWN presses from L1 CONTINUOUS; a result is named by the mode
# it was stored in.
modes=${MODES:-9}
attempts=85

position=0
while [ "$position" -lt "$modes" ]; do
  script=$work/script.txt
  {
    printf 'press power\nwait 3000\n'
    i=0
    while [ "$i" -lt "$position" ]; do printf 'press down\nwait 100\n'; i=$((i + 1)); done
    printf 'press enter\nwait 1000\n'
    i=1
    while [ "$i" -le "$attempts" ]; do
      printf 'press start\nwait 3000\ntext %s/start%02d.txt\n' "$work" "$i"
      printf 'press start\nwait 300\npress f1\nwait 500\npress f1\nwait 500\npress 5\nwait 900\npress enter\nwait 1000\n'
      i=$((i + 1))
    done
    printf 'dump results %s/results.txt\n' "$work"
  } >"$script"
  rm -f "$work"/start*.txt "$work/results.txt"
  "$headless" --device-type "$device" "$script" || { echo "mode $position: the run failed" >&2; exit 1; }
  full=$(grep -l '"RESULT MEMORY FULL"' "$work"/start*.txt 2>/dev/null | head -n 1)
  awk -F '\t' -v position="$position" -v full="${full:+yes}" '
    { n++; words[$4 - $3]++; stored = $6 }
    END {
      if (n == 0) { printf "mode %d: nothing stored\n", position; exit }
      sizes = ""
      for (w in words) sizes = sizes (sizes == "" ? "" : ", ") w " words x " words[w]
      printf "%-14s %2d results (%s)%s\n", stored, n, sizes,
             full == "yes" ? ", then RESULT MEMORY FULL" : ", never full"
    }' "$work/results.txt"
  position=$((position + 1))
done
