#!/usr/bin/env bash
# VH1KLV on the demo data directory: the hour prompts, the grid of hours 12
# to 14, the annual-totals (F9) and monthly-summary (F10) windows, the printed
# page (F1) and the export file.
source "$(dirname "$0")/common.bash"
export LC_ALL=C.UTF-8

demo_data
prn=$work/prn

"$TTERM" start "$name" -d "$data" env KLV_DRIVE_C="$work/c" KLV_PRINTER="$prn" "$KLV_BIN/VH1KLV"
"$TTERM" wait "$name" "Hora inicial.  01 a 24.  24=00." 5
"$TTERM" keys "$name" 1 2
"$TTERM" wait "$name" "Hora final.  01 a 24.  24=00." 3
"$TTERM" keys "$name" 1 4
"$TTERM" wait "$name" "Nombre del archivo en excel.  VH1201=Venta Hora por importe." 3
snap
at 8 35 "Hora  │12││14│" || fail "hour fields"
"$TTERM" keys "$name" Enter
"$TTERM" wait "$name" "END C=cancelar" 10
snap
at 2 16 "H12-14" || fail "hour range in the heading"
at 8 3 "  1   1342" || fail "grid row 1"

"$TTERM" keys "$name" F9
"$TTERM" wait "$name" "VENTA ANUAL  Tot    129,659" 3
snap
at 11 25 "Ene│    13,108│  Jul│     9,707│" || fail "annual totals window"

"$TTERM" keys "$name" F10
"$TTERM" wait "$name" "Mes  VtaBrut Dia   Promed  Vmes" 3
snap
at 9 25 "Ene│   13108   8     1639" || fail "monthly summary January"
at 10 25 "Feb│    8912   6     1485  -9.4" || fail "monthly summary February"
at 22 25 "Tot   129659  88     1473" || fail "monthly summary year line"

"$TTERM" keys "$name" F1
until_lines 66
page=$(tr -d '\r\000' <"$prn")
[[ $(sed -n 5p <<<"$page") == "     SISTEMA KALVO               HORA: 12 a 14      VENTAS BRUTAS POR IMPORTE"* ]] ||
  fail "printout line 5"
LC_ALL=C grep -aqx "VENTA BRUTA          129,659.00" <<<"$page" || fail "year line of the sales"

"$TTERM" keys "$name" End
status=$("$TTERM" exited "$name" 5)
[[ $status == 0 ]] || fail "exit status $status"
csv=$(tr -d '\r' <"$data/VH1201.CSV")
[[ $(sed -n 5p <<<"$csv") == '"HORA: 12 a 14"' ]] || fail "export line 5"
[[ $(sed -n 7p <<<"$csv") == '"  1",1342,0,0,0,1725,0,0,0,2143,0,0,0' ]] || fail "export line 7"
[[ $(sed -n 43p <<<"$csv") == '"IMPORTE","",129659,"","","","","","","","","",""' ]] || fail "export line 43"
echo "vh1klv: ok"
