#!/usr/bin/env bash
# The report programs in a real terminal on the demo data directory: the
# prompts, the grid, the annual-totals window (F9), the monthly summary (F10),
# the printout (F1), End, and the export file each one leaves; the waiter
# reports' number and group prompts and the waiter pick list.
source "$(dirname "$0")/common.bash"
export LC_ALL=C.UTF-8

demo_data

heading="Dia    Ene   Feb   Mar   Abr   May   Jun   Jul   Ago   Sep   Oct   Nov   Dic"
sum41="Mes  VtaNeta      Iva  Vta+Iva Cortesía VtaBruta Dia  VtaProm  Vmes %Cort"

# program | subtitle | export name | help line after the excel text | export title |
# F9 caption | its column | F10 heading | its column | export lines
table=$(cat <<'EOF'
VT1KLV|Vtas brutas importe|VT0001|VT0001=Venta Total por importe.|VENTAS BRUTAS POR IMPORTE|VENTA ANUAL  Tot|29|=41|4|55
VL1KLV|Vtas brutas importe|VL1001|VL1001=Venta Localización por importe.|VENTAS BRUTAS POR IMPORTE|VENTA ANUAL  Tot|29|=41|4|56
VT2KLV|Venta en unidades|VT0002|VT0002=Venta Total en unidades.|    VENTA EN UNIDADES|UNIDADES ANUAL  Tot|26|Mes Unidades Dia   Promed  Vmes|25|44
VL2KLV|Venta en unidades|VL1002|VL1002=Venta Localización en unidades.|    VENTA EN UNIDADES|UNIDADES ANUAL  Tot|26|Mes Unidades Dia   Promed  Vmes|25|45
VT3KLV|Cuentas|VT0003|VT0003=Venta Total cuentas atendidas.|    CUENTAS ATENDIDAS|CUENTAS ANUAL  Tot|27|Mes  Cuentas Dia   Promed  Vmes|25|44
VL3KLV|Cuentas|VL1003|VL1003=Venta Localización cuentas atendidas.|    CUENTAS ATENDIDAS|CUENTAS ANUAL  Tot|27|Mes  Cuentas Dia   Promed  Vmes|25|45
VT4KLV|Notas|VT0004|VT0004=Venta Total notas atendidas.|      NOTAS ATENDIDAS|  NOTAS ANUAL  Tot|27|Mes    Notas Dia   Promed  Vmes|25|44
VL4KLV|Notas|VL1004|VL1004=Venta Localización notas atendidas.|      NOTAS ATENDIDAS|  NOTAS ANUAL  Tot|27|Mes    Notas Dia   Promed  Vmes|25|45
VT5KLV|Clientes atendidos|VT0005|VT0005=Venta Total clientes atendidos.|   CLIENTES ATENDIDOS|CLIENTES ANUAL  Tot|26|Mes Clientes Dia   Promed  Vmes|25|44
VL5KLV|Clientes atendidos|VL1005|VL1005=Venta Localización clientes atendidos.|   CLIENTES ATENDIDOS|CLIENTES ANUAL  Tot|26|Mes Clientes Dia   Promed  Vmes|25|45
VT6KLV|Consumo x cliente|VT0006|VT0006=Venta Total consumo promedio x cliente.|  CONSUMO POR CLIENTE|CONS/CLI ANUAL  Prm|26|Mes Cons/Cli Dia  Vmes|29|42
VL6KLV|Consumo x cliente|VL1006|VL1006=Venta Localización consumo x cliente.|  CONSUMO POR CLIENTE|CONS/CLI ANUAL  Prm|26|Mes Cons/Cli Dia  Vmes|29|43
VT7KLV|Consumo x cuenta|VT0007|VT0007=Venta Total consumo promedio x cuenta.|   CONSUMO POR CUENTA|CONS/CTA ANUAL  Prm|26|Mes Cons/Cta Dia  Vmes|29|42
VL7KLV|Consumo x cuenta|VL1007|VL1007=Venta Localización consumo x cuenta.|   CONSUMO POR CUENTA|CONS/CTA ANUAL  Prm|26|Mes Cons/Cta Dia  Vmes|29|43
EOF
)

while IFS='|' read -r prog subtitle export help title caption capcol summary sumcol csvlines; do
  [[ $summary == "=41" ]] && summary=$sum41
  location=0
  [[ $prog == VL* ]] && location=1
  prn=$work/prn.$prog
  "$TTERM" start "$name" -d "$data" env KLV_DRIVE_C="$work/c" KLV_PRINTER="$prn" "$KLV_BIN/$prog"
  if ((location)); then
    "$TTERM" wait "$name" " Número de localización.  1 a 9." 5
    snap
    at 8 35 "Local" || fail "location caption"
    # The digit fills the one-character field and is taken.
    "$TTERM" type "$name" 1
  fi
  "$TTERM" wait "$name" " Nombre del archivo en excel.  $help" 5
  snap
  at 3 3 "$subtitle" || fail "subtitle"
  at $((8 + 4 * location)) 35 "$export.CSV" || fail "default export name"
  "$TTERM" keys "$name" Enter

  "$TTERM" wait "$name" "F10=anual  END C=cancelar" 10
  snap
  at 6 3 "$heading" || fail "grid heading"
  at 8 3 "  1 " || fail "first grid row"
  ((location == 0)) || at 2 18 "L1" || fail "location mark"

  "$TTERM" keys "$name" F9
  "$TTERM" wait "$name" "$caption" 3
  snap
  at 18 "$capcol" "$caption" || fail "annual totals caption"
  at 11 25 "Ene" || fail "annual totals months"
  at 16 42 "Dic" || fail "annual totals months"

  "$TTERM" keys "$name" F10
  "$TTERM" wait "$name" "$summary" 3
  snap
  at 7 "$sumcol" "$summary" || fail "monthly summary heading"
  at 20 "$sumcol" "Dic" || fail "monthly summary months"

  "$TTERM" keys "$name" F1
  until_ok 5 page_printed || fail "printout of $(lines_of "$prn") lines"
  grep -q "SISTEMA KALVO" "$prn" || fail "printout heading"
  grep -qF "$title" "$prn" || fail "printout title"
  grep -q "HOJA:   1" "$prn" || fail "page number"
  "$TTERM" running "$name" || fail "ended after the printout"

  "$TTERM" keys "$name" End
  status=$("$TTERM" exited "$name" 5)
  [[ $status == 0 ]] || fail "exit status $status"
  csv=$data/$export.CSV
  [[ -f $csv ]] || fail "no $export.CSV"
  [[ $(lines_of "$csv") == "$csvlines" ]] || fail "$export.CSV has $(lines_of "$csv") lines, not $csvlines"
  ! LC_ALL=C grep -aqv $'\r$' "$csv" || fail "a line of $export.CSV without CR LF"
  [[ $(tail -c 2 "$csv" | od -An -tx1) == " 0d 0a" ]] || fail "$export.CSV does not end in CR LF"
  [[ $(sed -n 1p "$csv") == $'"FECHA: 31-Dic-2026"\r' ]] || fail "export date line"
  [[ $(sed -n 4p "$csv") == "\"$title\""$'\r' ]] || fail "export title line"
  ((location == 0)) || [[ $(sed -n 5p "$csv") == $'"LOC","1"\r' ]] || fail "export location line"
  "$TTERM" stop "$name"
done <<<"$table"
# The waiter reports: VM1KLV over a waiter group (F1 at the number prompt),
# its printout and export file; CM1KLV over the waiter chosen in the pick
# list MROKLV (F8).
start() { "$TTERM" start "$name" -d "$data" env KLV_DRIVE_C="$work/c" KLV_PRINTER="$prn" "$KLV_BIN/$prog"; }
browse() {
  "$TTERM" wait "$name" "F10=anual  END C=cancelar" 10
  snap
  at 8 3 "  1 " || fail "first grid row"
}
finish() {
  "$TTERM" keys "$name" End
  status=$("$TTERM" exited "$name" 5)
  [[ $status == 0 ]] || fail "exit status $status"
  "$TTERM" stop "$name"
}

prog=VM1KLV
prn=$work/prn.$prog
start
"$TTERM" wait "$name" " Número de mesero.  F1=por grupo.  F8=insertar." 5
snap
at 8 35 "Mro" || fail "number caption"
at 12 41 ".CSV" || fail "export extension"
"$TTERM" keys "$name" F1
"$TTERM" wait "$name" " Grupo de meseros.  00 a 99.  Enter=00." 5
snap
at 8 61 "Grupo" || fail "group caption"
at 8 68 "00" || fail "group 00 offered"
"$TTERM" type "$name" 1
"$TTERM" keys "$name" Enter
"$TTERM" wait "$name" " Nombre del archivo en excel.  GPO011=Venta Grupo por importe." 5
snap
at 12 35 "GPO011" || fail "group export name"
"$TTERM" keys "$name" Enter
browse
at 2 18 "GPO01" || fail "group mark"
"$TTERM" keys "$name" F1
until_ok 5 page_printed || fail "printout of $(lines_of "$prn") lines"
grep -q "GPO: 01" "$prn" || fail "printout group"
finish
csv=$data/GPO011.CSV
[[ $(lines_of "$csv") == 45 ]] || fail "GPO011.CSV has $(lines_of "$csv") lines"
[[ $(sed -n 5p "$csv") == $'"GRUPO ","01"\r' ]] || fail "export group line"

prog=CM1KLV
prn=$work/prn.$prog
start
"$TTERM" wait "$name" " Número de mesero.  F8=insertar." 5
"$TTERM" keys "$name" F8
"$TTERM" wait "$name" "Enter=insertar" 10
"$TTERM" keys "$name" Enter
"$TTERM" wait "$name" "=Cancelaciones Mesero por importe." 10
snap
number=$(sed -n 8p <<<"$screen")
number=${number:39:4}
[[ $number =~ ^[0-9]{4}$ ]] || fail "picked number '$number'"
at 12 35 "C${number}1" || fail "export name of the picked waiter"
"$TTERM" keys "$name" Enter
browse
at 2 18 "M$number" || fail "waiter mark"
finish
csv=$data/C${number}1.CSV
[[ $(lines_of "$csv") == 45 ]] || fail "C${number}1.CSV has $(lines_of "$csv") lines"
echo "reports: ok"
