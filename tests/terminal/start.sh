#!/usr/bin/env bash
# The way into the suite in a real terminal, as scripts/demo starts it: BRVKLV2
# on the demo data shows the logo and the notice, asks the system password
# (a wrong one first: "Clave inválida", then the right one), takes the
# computer's date at Enter, writes the workday record and loads the menu;
# Ventas > Totales > Por importe starts VT1KLV, Esc comes back to the menu's
# pop-up and Esc through the levels ends it. A second start with two wrong
# passwords ends at the password, the workday record left as it was. A third,
# with no menu in the programs directory, says so on the terminal once the
# suite's screen is gone.
source "$(dirname "$0")/common.bash"

demo_data CLAVE

start() {
  "$TTERM" start "$name" -d "$data" env KLV_DRIVE_C="$work/c" KLV_PRINTER="$work/PRN.TXT" "$@" "$KLV_BIN/BRVKLV2"
  # Each screen goes on by itself after a few seconds: Enter as soon as it shows.
  "$TTERM" wait "$name" "S I S T E M A   D E   A N A L I S I S" 5
  "$TTERM" keys "$name" Enter
  "$TTERM" wait "$name" "AVISO" 5
  "$TTERM" keys "$name" Enter
  "$TTERM" wait "$name" "Indique clave confidencial de acceso al sistema" 5
  screen=$("$TTERM" capture "$name")
  [[ $(sed -n 3p <<<"$screen") == *"Clave del sistema"*"RESTAURANTE DEMOSTRACION"* ]] || fail "password row"
}
# Positions 43-55 of the workday record: day, month abbreviation, year, yymmdd.
workdayDate() { dd if="$data/ARCKLV.KLV" bs=1 skip=42 count=13 status=none; }
expectedDate() {
  local m
  m=$(date +%m)
  local names=(Ene Feb Mar Abr May Jun Jul Ago Sep Oct Nov Dic)
  echo "$(date +%d)${names[10#$m - 1]}$(date +%y)$(date +%y%m%d)"
}

# First start: a wrong password, then the right one.
before=$(expectedDate)
start
"$TTERM" type "$name" QQQQQ
"$TTERM" wait "$name" "Clave inválida" 3
"$TTERM" running "$name" || fail "one wrong password ended the program"
[[ $("$TTERM" capture "$name") != *QQQQQ* ]] || fail "the typed password is on the screen"
"$TTERM" type "$name" CLAVE
"$TTERM" wait "$name" "Enter=fecha de la computadora." 3
screen=$("$TTERM" capture "$name")
[[ $screen != *"Clave inválida"* ]] || fail "the message box stayed after the right password"
[[ $screen != *CLAVE* ]] || fail "the typed password is on the screen"
[[ $(sed -n 6p <<<"$screen") == *"Fecha de hoy"*"aammdd"* ]] || fail "date row"

"$TTERM" keys "$name" Enter
"$TTERM" wait "$name" "1) Ventas" 5
after=$(expectedDate)
written=$(workdayDate)
[[ $written == "$before" || $written == "$after" ]] || fail "workday date '$written', the clock's '$after'"

menu_to_totals
vt1klv_and_back
"$TTERM" keys "$name" Escape
"$TTERM" gone "$name" "7) Consumo prom x cuenta" 3
"$TTERM" keys "$name" Escape
"$TTERM" gone "$name" "8) Por hora" 3
"$TTERM" keys "$name" Escape
status=$("$TTERM" exited "$name" 5)
[[ $status == 0 ]] || fail "exit status $status after the menu"
"$TTERM" stop "$name"

# Second start: two wrong passwords end the program at the password screen.
cp "$data/ARCKLV.KLV" "$work/ARCKLV.before"
start
"$TTERM" type "$name" clave
"$TTERM" wait "$name" "Clave inválida" 3
"$TTERM" running "$name" || fail "one wrong password ended the program"
"$TTERM" type "$name" CLAV
"$TTERM" keys "$name" Enter
status=$("$TTERM" exited "$name" 5)
[[ $status != 0 ]] || fail "two wrong passwords ended with status 0"
screen=$("$TTERM" capture "$name")
[[ $screen == *"Clave inválida"* ]] || fail "the message did not stay on the last screen"
[[ $screen != *"Fecha de hoy"* && $screen != *"1) Ventas"* ]] || fail "went past the password"
cmp -s "$data/ARCKLV.KLV" "$work/ARCKLV.before" || fail "the workday record changed"
"$TTERM" stop "$name"

# Third start: the menu cannot be loaded.
mkdir -p "$work/noprograms"
start KLV_PROGRAMS="$work/noprograms"
"$TTERM" type "$name" CLAVE
"$TTERM" wait "$name" "Enter=fecha de la computadora." 3
"$TTERM" keys "$name" Enter
status=$("$TTERM" exited "$name" 5)
[[ $status == 1 ]] || fail "exit status $status without a menu"
screen=$("$TTERM" capture "$name")
[[ $screen == *"BRVKLV2: no se pudo cargar MENKLV"* ]] || fail "the failed load is not said on the terminal"
echo "start: ok"
