#!/usr/bin/env bash
# VP3KLV and VM7KLV in a real terminal on the demo data directory: the date,
# class and export-name prompts, the ranking browse with PgDn, F9, F10 and F1,
# the export file, End and C leave.
source "$(dirname "$0")/common.bash"
[[ -x $KLV_BIN/klvdemo ]] || { echo "rankings: klvdemo not built, skipped"; exit 0; }

demo_data
run() { "$TTERM" start "$name" -d "$data" env KLV_DRIVE_C="$work/c" KLV_PRINTER="$work/prn" "$KLV_BIN/$1"; }

# High movers, drinks, 28 December.
run VP3KLV
"$TTERM" wait "$name" "F8=parámetros." 5
"$TTERM" type "$name" 261228
"$TTERM" wait "$name" "T=A y B." 5
"$TTERM" type "$name" B
"$TTERM" wait "$name" "B261228 Alto movimiento de PLUs." 5
"$TTERM" keys "$name" Enter
"$TTERM" wait "$name" "END C=cancelar" 10
screen=$("$TTERM" capture "$name")
[[ $(row 2) == *"B 28Dic2026"* ]] || fail "class and sale date in the header"
[[ $(row 6) == *"Posi    Plu  Unid  \$dia     Plu   Unid   \$mes Dv     Plu    Unid  \$anual Dia"* ]] || fail "heading"
[[ $(row 8) == *"││   1   "* ]] || fail "position 1 on row 8"
"$TTERM" keys "$name" F9
"$TTERM" wait "$name" "Plu          Nombre            Unids      Venta     Dv" 3
"$TTERM" keys "$name" F10
"$TTERM" wait "$name" "Plus  Unids     Venta      Dv" 3
"$TTERM" keys "$name" F1
"$TTERM" keys "$name" PageDown
"$TTERM" gone "$name" "Plus  Unids     Venta      Dv" 3
"$TTERM" keys "$name" End
status=$("$TTERM" exited "$name" 5)
[[ $status == 0 ]] || fail "VP3KLV exit status $status"
[[ -f $data/B261228.CSV ]] || fail "no export file B261228.CSV"
grep -q $'^"B","BEBIDAS  "\r$' "$data/B261228.CSV" || fail "class line"
[[ $(lines_of "$work/prn") == 66 ]] || fail "printout of $(lines_of "$work/prn") lines"
LC_ALL=C grep -aq "BEBIDAS" "$work/prn" || fail "printout class title"
[[ $(stat -c %s "$work/c/DMAIND.KLV") -gt 0 ]] || fail "ranking table"
"$TTERM" stop "$name"

# Waiter productivity, the same day; C leaves.
rm "$work/prn"
run VM7KLV
"$TTERM" wait "$name" "F8=parámetros." 5
"$TTERM" type "$name" 261228
"$TTERM" wait "$name" "M261228 por productividad." 5
"$TTERM" keys "$name" Enter
"$TTERM" wait "$name" "F9=numero" 10
screen=$("$TTERM" capture "$name")
[[ $(row 6) == *"Pos Nume C Nombre  \$/dia Nume C Nombre   \$/mes DT Nume C Nombre  \$/anual  DT"* ]] || fail "heading"
"$TTERM" keys "$name" F10
"$TTERM" wait "$name" "Nums   Unids      Venta     Dv" 3
"$TTERM" keys "$name" F1 C
status=$("$TTERM" exited "$name" 5)
[[ $status == 0 ]] || fail "VM7KLV exit status $status"
[[ -f $data/M261228.CSV ]] || fail "no export file M261228.CSV"
LC_ALL=C grep -aq "VENTAS POR MESERO" "$work/prn" || fail "productivity printout"
echo "rankings: ok"
