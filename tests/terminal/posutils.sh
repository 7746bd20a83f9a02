#!/usr/bin/env bash
# The POS file utilities on the demo data directory, in a real terminal:
# FECKLV (dates and times of ORDER1.QUE), FO1KLV (its sale date), CATKLV (the
# super-categories of ASC-B), and the message boxes MPBKLV and MGPKLV started
# on their own (Enter ends them and gives the screen back).
source "$(dirname "$0")/common.bash"
export LC_ALL=C.UTF-8

demo_data
noalt_terminal

# The program runs in a shell that writes its status to a file and then
# waits for a line, so that the program's last screen can be read.
start() {
  prog=$1
  rm -f "$work/status"
  "$TTERM" start "$name" -d "$data" env KLV_DRIVE_C="$work/c" "${term[@]}" \
    bash -c 'st=0; "$1" || st=$?; echo "$st" >"$0.tmp" && mv "$0.tmp" "$0"; read -r _' "$work/status" "$KLV_BIN/$prog"
}
ended() {
  local i
  for ((i = 0; i < 50; i++)); do
    [[ -s $work/status ]] && break
    sleep 0.1
  done
  [[ -s $work/status ]] || fail "still running"
  [[ $(cat "$work/status") == 0 ]] || fail "exit status $(cat "$work/status")"
}
finish() {
  "$TTERM" keys "$name" Enter
  "$TTERM" exited "$name" 5 >/dev/null || fail "the holding shell did not end"
  "$TTERM" stop "$name"
}
blank() { [[ -z $(tr -d ' \n' <<<"$screen") ]]; }

# FECKLV: 28 December, created 07:00:00, closed 23:59:00; one key ends it.
start FECKLV
"$TTERM" wait "$name" "Punto de venta" 5
snap
expected=$(cat <<'EOF'
┌────────────────────────────────┐
│         SISTEMA KALVO          │
│         Punto de venta         │
│                                │
│         CREADO       CIERRE    │
│      ┌───────────┐┌───────────┐│
│ Fecha│28-Dic-2026││28-Dic-2026││
│ Hora │07:00:00   ││23:59:00   ││
│      └───────────┘└───────────┘│
└────────────────────────────────┘
EOF
)
got=$(region 7 16 24 34)
[[ $got == "$expected" ]] || fail "box:"$'\n'"$got"
[[ ! -s $work/status ]] || fail "ended without a key"
"$TTERM" keys "$name" x
ended
finish

# FO1KLV: the date of the first check header from record 50 on (the demo's
# record 50), as year, month and day, at the top left of a cleared screen.
# The demo's check headers carry the sale date, 28 December 2026.
start FO1KLV
ended
if ((noalt)); then
  snap
  [[ $(sed -n 1p <<<"$screen") == "261228" ]] || fail "first row: $(sed -n 1p <<<"$screen")"
fi
finish
[[ $(dd if="$data/ORDER1.QUE" bs=1 skip=$((49 * 128 + 8)) count=1 status=none) == 0 ]] || fail "record 50 is no check header"
printf 123195 | dd of="$data/ORDER1.QUE" bs=1 seek=$((49 * 128 + 9)) conv=notrunc status=none
start FO1KLV
ended
if ((noalt)); then
  snap
  [[ $(sed -n 1p <<<"$screen") == "951231" ]] || fail "first row: $(sed -n 1p <<<"$screen")"
  screen=$(sed 1d <<<"$screen")
  blank || fail "more than the date on the screen"
fi
finish

# CATKLV: the one-digit codes of ASC-B (not 9, not the longer codes), each as
# a number with its blanks and the short name.
start CATKLV
ended
if ((noalt)); then
  snap
  expected=$(printf '%s\n' " 1  ENTRADAS" " 2  PLATOS F" " 3  POSTRES" " 5  REFRESCO" " 6  CERVEZAS" " 7  CAFES" " 8  LICORES")
  got=$(sed -n 1,7p <<<"$screen" | sed 's/ *$//')
  [[ $got == "$expected" ]] || fail "list:"$'\n'"$got"
  screen=$(sed 1,7d <<<"$screen")
  blank || fail "more than the list on the screen"
fi
finish

# MPBKLV and MGPKLV: their box and row 24 until a key; then the screen as it
# was before them (empty).
message_box() {
  local expected=$2
  start "$1"
  "$TTERM" wait "$name" "Enter para continuar" 5
  snap
  got=$(region 7 10 28 24)
  [[ $got == "$expected" ]] || fail "box:"$'\n'"$got"
  [[ $(sed -n 24p <<<"$screen") == " Enter para continuar" ]] || fail "row 24"
  [[ ! -s $work/status ]] || fail "ended without a key"
  "$TTERM" keys "$name" Enter
  ended
  if ((noalt)); then
    snap
    blank || fail "screen not given back"
  fi
  finish
}

message_box MPBKLV "$(cat <<'EOF'
┌──────────────────────┐
│ No existe el archivo │
│        POS-B.        │
└──────────────────────┘
EOF
)"
message_box MGPKLV "$(cat <<'EOF'
┌──────────────────────┐
│ No existe el archivo │
│ de PLUs   POS-B.     │
└──────────────────────┘
EOF
)"
echo "posutils: ok"
