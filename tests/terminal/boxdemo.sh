#!/usr/bin/env bash
# boxdemo in a real terminal: the box in line characters and colour, F1, Esc ends.
source "$(dirname "$0")/common.bash"
: "${KLV_TEST_BIN:?}"

"$TTERM" start "$name" -d "$work" env KLV_DRIVE_C="$work/c" "$KLV_TEST_BIN/boxdemo"
"$TTERM" wait "$name" "F1=ayuda  Esc=salir" 5
screen=$("$TTERM" capture "$name")
[[ $(row 5) == "                   ┌───────────────────────────────────────┐" ]] || fail "top of the box"
[[ $(row 7) == "                   │  Caja de prueba                       │" ]] || fail "side of the box"
[[ $(row 10) == "                   └───────────────────────────────────────┘" ]] || fail "bottom of the box"
[[ $(row 25) == "F1=ayuda  Esc=salir" ]] || fail "key line"

# Bright white (97) on blue (44) right before the corner; the key line has no blue.
coloured=$("$TTERM" capture "$name" -e)
esc=$'\e'
sed -n 5p <<<"$coloured" | grep -qE "${esc}\[(97;44|44;97)m┌|${esc}\[97m${esc}\[44m┌|${esc}\[44m${esc}\[97m┌" ||
  fail "box colour: $(sed -n 5p <<<"$coloured" | cat -v | cut -c1-80)"
sed -n 25p <<<"$coloured" | grep -q "${esc}\[44m" && fail "key line is blue"

"$TTERM" keys "$name" F1
"$TTERM" wait "$name" "F1 pulsada" 3
[[ $("$TTERM" capture "$name" | sed -n 8p) == *"│  F1 pulsada"* ]] || fail "F1 answer inside the box"
"$TTERM" running "$name" || fail "ended on F1"

# A window smaller than the screen shows one line saying what it needs, and
# nothing of a cut screen; back to 80x25, the whole screen again.
before=$("$TTERM" capture "$name")
"$TTERM" resize "$name" 30 8
"$TTERM" wait "$name" "Se necesitan 80x25 (hay 30x8)" 3
small=$("$TTERM" capture "$name")
[[ $(grep -c . <<<"$small") -eq 1 ]] || fail "more than the one line in a small window"
"$TTERM" running "$name" || fail "ended in a small window"
"$TTERM" resize "$name" 70 25
"$TTERM" wait "$name" "Se necesitan 80x25 (hay 70x25)" 3
"$TTERM" resize "$name" 80 25
"$TTERM" wait "$name" "F1=ayuda  Esc=salir" 3
[[ $("$TTERM" capture "$name") == "$before" ]] || fail "the screen is not whole again after the resize"

"$TTERM" keys "$name" Escape
status=$("$TTERM" exited "$name" 3)
[[ $status == 0 ]] || fail "exit status $status"
echo "boxdemo: ok"
