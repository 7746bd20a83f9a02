#!/usr/bin/env bash
# The screen stays while children run: ADAKLV over the whole year (three
# archived days, a damaged archive, days without one) keeps its progress box
# on the terminal's screen in every sample, as each IN2KLV child and unzip
# runs; the unpacker's messages go to the command log on drive C:, and nothing
# of them is left on the terminal after the program ends.
source "$(dirname "$0")/common.bash"
export LC_ALL=C.UTF-8

demo_data
printf 'not an archive at all' >"$data/ORDERS/ORDE0105.ZIP"

# The terminal's alternate screen, as in xterm and tmux; the shell holds the
# pane after the program so that what is left on the terminal can be read.
"$TTERM" start "$name" -d "$data" env KLV_DRIVE_C="$work/c" \
  bash -c 'st=0; "$1" || st=$?; echo "$st" >"$0.tmp" && mv "$0.tmp" "$0"; read -r _' "$work/status" "$KLV_BIN/ADAKLV"
"$TTERM" wait "$name" "Esc=terminar." 5
"$TTERM" keys "$name" Enter
"$TTERM" wait "$name" "Enter=1231." 3
"$TTERM" keys "$name" Enter
"$TTERM" wait "$name" "aa=año." 3
"$TTERM" keys "$name" Enter
"$TTERM" wait "$name" "Default=ORDERS." 3
"$TTERM" keys "$name" Enter
"$TTERM" wait "$name" " Seleccione la opción." 3
"$TTERM" type "$name" 1
"$TTERM" wait "$name" "INTERFASE DE VENTAS" 5

samples=0
while [[ ! -s $work/status ]]; do
  screen=$("$TTERM" capture "$name")
  [[ -s $work/status ]] && break
  grep -qF "│ INTERFASE DE VENTAS │" <<<"$screen" || fail "sample $samples: the progress box is off the screen"
  samples=$((samples + 1))
done
((samples >= 2)) || fail "only $samples samples taken"
[[ $(cat "$work/status") == 0 ]] || fail "exit status $(cat "$work/status")"

# After the end: the last screen, and nothing the unpacker said.
after=$("$TTERM" capture "$name")
grep -qF "│ INTERFASE DE VENTAS │" <<<"$after" || fail "the last screen is not left on the terminal"
grep -qiE "unzip|ORDE0105|central directory|$work" <<<"$after" && fail "the unpacker's messages reached the terminal"
grep -qF "ORDE0105" "$work/c/KLVCMD.LOG" || fail "the unpacker's messages are not in the command log"
[[ $(dd if="$data/VTATOT.KLV" bs=2048 skip=3 count=1 status=none | head -c 1 | od -An -tu1) != " 0" ]] ||
  fail "the archived days were not accumulated"
"$TTERM" keys "$name" Enter
echo "childscreen: ok ($samples samples)"
