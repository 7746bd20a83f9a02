#!/usr/bin/env bash
# A category-file amount report (VB1KLV, sub-category picked with F8 from the
# real ESBKLV), a PLU units report (VP2KLV, code typed) and the older VS1KLV
# build in a real terminal on the demo data directory: prompts, grid, F9, F10,
# F1, End and the export file.
source "$(dirname "$0")/common.bash"
export LC_ALL=C.UTF-8

demo_data

# program | executable | how the code is given | code help | export name | name help | entity line |
# F9 caption | its column | F10 heading | printout year line
table=$(cat <<'EOF2'
VB1KLV|VB1KLV|F8| Número de subcategoría.  F8=insertar.|SB7111|SB7111=Venta subcategoría por importe.|"711","CAFES   "|VENTA ANUAL  Tot|29|Mes  VtaBrut Dia   Promed  Vmes|VENTA BRUTA
VP2KLV|VP2KLV|51101| Número de PLU.  F8=insertar.|511012|511012=Venta Plu en unidades.|"51101","REFRESCO"|UNIDADES ANUAL  Tot|26|Mes Unidades Dia   Promed  Vmes|UNIDADES
VS1KLV|older/VS1KLV|2| Número de Supercategoría.  F8=insertar.|VSUP21|VSUP21=Venta Supercategoría por importe.|"2","PLATOS F"|VENTA ANUAL  Tot|29|Mes  VtaBrut Dia  VtaProm  Vmes|VENTA BRUTA
EOF2
)

while IFS='|' read -r prog exe code codehelp export help entity caption capcol summary yearline; do
  prn=$work/prn.$prog
  "$TTERM" start "$name" -d "$data" env KLV_DRIVE_C="$work/c" KLV_PRINTER="$prn" KLV_PROGRAMS="$KLV_BIN" \
    "$KLV_BIN/$exe"
  "$TTERM" wait "$name" "$codehelp" 5
  if [[ $code == F8 ]]; then
    # The list's first page highlights its last entry, 711.
    "$TTERM" keys "$name" F8
    "$TTERM" wait "$name" "711" 10
    "$TTERM" keys "$name" Enter
  else
    "$TTERM" type "$name" "$code"
  fi
  "$TTERM" wait "$name" " Nombre del archivo en excel.  $help" 10
  snap
  at 12 35 "$export.CSV" || fail "default export name"
  "$TTERM" keys "$name" Enter

  "$TTERM" wait "$name" "F10=anual  END C=cancelar" 10
  snap
  at 8 3 "  1 " || fail "first grid row"

  "$TTERM" keys "$name" F9
  "$TTERM" wait "$name" "$caption" 3
  snap
  at 18 "$capcol" "$caption" || fail "annual totals caption"

  "$TTERM" keys "$name" F10
  "$TTERM" wait "$name" "$summary" 3
  snap
  at 7 25 "$summary" || fail "monthly summary heading"

  "$TTERM" keys "$name" F1
  until_ok 5 page_printed || fail "printout of $(lines_of "$prn") lines"
  grep -qa "^$yearline " "$prn" || fail "printout year line"

  "$TTERM" keys "$name" End
  status=$("$TTERM" exited "$name" 5)
  [[ $status == 0 ]] || fail "exit status $status"
  csv=$data/$export.CSV
  [[ -f $csv ]] || fail "no $export.CSV"
  [[ $(lines_of "$csv") == 45 ]] || fail "$export.CSV has $(lines_of "$csv") lines"
  [[ $(sed -n 5p "$csv") == "$entity"$'\r' ]] || fail "export entity line: $(sed -n 5p "$csv")"
  "$TTERM" stop "$name"
done <<<"$table"
echo "plureports: ok"
