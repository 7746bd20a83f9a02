#!/usr/bin/env bash
# A report-like caller presses F8: the category list runs as a child over its
# screen, Down and Enter choose, the caller's screen comes back whole and the
# chosen code is read back from the hand-over file. Over an ASC-B of a few
# thousand lines, the wait lines reach the terminal before the window.
source "$(dirname "$0")/common.bash"
: "${KLV_TEST_BIN:?}"

line() { printf '1,"P%s","N%-24s","S%-8s"' "$1" "$2" "$3"; for _ in $(seq 5 28); do printf ',0'; done; printf '\r\n'; }
{ line 21 CARNES CARNES; line 3 POSTRES POSTRES; line 12 ENSALADAS ENSALADA; line 123 VERDES VERDES; } >"$work/ASC-B"

"$TTERM" start "$name" -d "$work" env KLV_DRIVE_C="$work/c" KLV_PROGRAMS="$KLV_BIN" "$KLV_TEST_BIN/pickcaller"
"$TTERM" wait "$name" "F8=lista" 5
"$TTERM" keys "$name" F8
"$TTERM" wait "$name" "Enter=insertar" 5
screen=$("$TTERM" capture "$name")
[[ $(row 7) == *"Cat  Nombre "* ]] || fail "list heading"
[[ $(row 9) == *" 12 ENSALADA"* ]] || fail "first entry"
[[ $(row 10) == *" 21 CARNES  "* ]] || fail "second entry"
[[ $(row 8) == *"Categoria"* ]] || fail "the caller's screen is not under the window"

"$TTERM" keys "$name" Escape Up Enter
"$TTERM" wait "$name" "Elegido: [12]" 5
screen=$("$TTERM" capture "$name")
[[ $(row 12) == *"Texto del padre"* ]] || fail "caller's screen not restored under the window"
grep -qE "Cat  Nombre|ENSALADA|Enter=insertar" <<<"$screen" && fail "the list's window is left over"
[[ $(od -An -c "$work/058KLV.KLV" | tr -d ' ') == "12" ]] || fail "hand-over record: $(od -An -c "$work/058KLV.KLV")"

"$TTERM" keys "$name" Escape
status=$("$TTERM" exited "$name" 3)
[[ $status == 0 ]] || fail "exit status $status"
"$TTERM" stop "$name"

# 3000 PLU lines after the categories: "Creando Indice" and "Ordenando Indice"
# are sent before the list's window.
for ((i = 1000; i < 4000; i++)); do line "$i" "PLATO $i" "P$i"; done >>"$work/ASC-B"
"$TTERM" start "$name" -d "$work" -r env KLV_DRIVE_C="$work/c" KLV_PROGRAMS="$KLV_BIN" "$KLV_TEST_BIN/pickcaller"
"$TTERM" wait "$name" "F8=lista" 5
"$TTERM" keys "$name" F8
"$TTERM" wait "$name" "Enter=insertar" 10
"$TTERM" keys "$name" Enter
"$TTERM" gone "$name" "Enter=insertar" 5
"$TTERM" keys "$name" Escape
status=$("$TTERM" exited "$name" 3)
[[ $status == 0 ]] || fail "exit status $status"
"$TTERM" stream "$name" >"$work/stream"
offset() { LC_ALL=C grep -abo -m 1 -- "$1" "$work/stream" | cut -d: -f1; }
creating=$(offset Creando) window=$(offset insertar)
[[ -n $creating && -n $window ]] || fail "wait line or window missing from the stream ($creating, $window)"
((creating < window)) || fail "\"Creando Indice\" sent at $creating, after the window at $window"
# Only the cells that differ are sent: the sorting line's "Indice" stands
# where the first line had other letters.
waits=$(head -c "$window" "$work/stream" | LC_ALL=C grep -ao Indice | wc -l)
((waits == 2)) || fail "$waits wait lines sent before the window"
echo "picklist: ok"
