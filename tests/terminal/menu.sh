#!/usr/bin/env bash
# The main menu in a real terminal on the demo data: Ventas > Totales > Por
# importe starts VT1KLV over the menu; Esc there brings the same pop-up back at
# the same item; a program missing from the programs directory is reported
# and the menu goes on; Esc up through the levels ends the menu.
source "$(dirname "$0")/common.bash"

demo_data
# A programs directory with the menu and the two reports only.
mkdir -p "$work/bin"
for p in MENKLV VT1KLV VT2KLV; do ln -s "$KLV_BIN/$p" "$work/bin/$p"; done

"$TTERM" start "$name" -d "$data" env KLV_DRIVE_C="$work/c" KLV_PROGRAMS="$work/bin" "$work/bin/MENKLV"
"$TTERM" wait "$name" "3) Mantenimiento" 5
screen=$("$TTERM" capture "$name")
[[ $(row 2) == *"31-Dic-2026"*"ANALISIS DE VENTAS"*"Derechos Reservados"* ]] || fail "header row 2"
[[ $(row 3) == *"Menú Principal"*"RESTAURANTE DEMOSTRACION"*"Sistemas BRAVIO"* ]] || fail "header row 3"
[[ $(row 9) == *"│ 1) Ventas        │"* ]] || fail "top pop-up"
[[ $(row 22) == "┌──F1────┬───F2────┬───F3────┬───F4────┬───F5────┬───F6────┬───F7────┬───F8────┐" ]] ||
  fail "function-key bar"
[[ $(row 23) == *"│ Paráme- │Salir del│" ]] || fail "bar labels"

menu_to_totals
menu=$("$TTERM" capture "$name")

# VT1KLV runs over the menu's screen and asks its export name; back, the
# screen with the three pop-ups, "1) Por importe" highlighted again.
vt1klv_and_back
screen=$("$TTERM" capture "$name")
[[ $screen == "$menu" ]] || fail "the pop-up screen did not come back as it was"
"$TTERM" type "$name" 2
"$TTERM" wait "$name" "VT0002" 5
"$TTERM" keys "$name" Escape
"$TTERM" gone "$name" "VT0002" 5
"$TTERM" wait "$name" "7) Consumo prom x cuenta" 5

# A program missing from the programs directory: the message, then the pop-up.
"$TTERM" type "$name" 3
"$TTERM" wait "$name" "No existe..." 5
"$TTERM" running "$name" || fail "a missing program ended the menu"
"$TTERM" keys "$name" Enter
"$TTERM" gone "$name" "No existe..." 5
screen=$("$TTERM" capture "$name")
[[ $screen == "$menu" ]] || fail "the pop-up screen did not come back after the missing program"

# Esc up through the levels; Esc at the top ends the menu.
"$TTERM" keys "$name" Escape
"$TTERM" gone "$name" "7) Consumo prom x cuenta" 3
"$TTERM" running "$name" || fail "Esc at the third level ended the menu"
"$TTERM" keys "$name" Escape
"$TTERM" gone "$name" "8) Por hora" 3
"$TTERM" running "$name" || fail "Esc at the second level ended the menu"
"$TTERM" keys "$name" Escape
status=$("$TTERM" exited "$name" 5)
[[ $status == 0 ]] || fail "exit status $status"
echo "menu: ok"
