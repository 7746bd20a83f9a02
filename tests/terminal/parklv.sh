#!/usr/bin/env bash
# PARKLV from the main menu's F7 on the demo data: the four panels, a changed
# flag, VAT percentage and class vector saved with F1; back in the menu; the
# parameters record holds the new values and keeps its company name.
source "$(dirname "$0")/common.bash"

demo_data

"$TTERM" start "$name" -d "$data" env KLV_DRIVE_C="$work/c" "$KLV_BIN/MENKLV"
"$TTERM" wait "$name" "3) Mantenimiento" 5
"$TTERM" keys "$name" F7
"$TTERM" wait "$name" "Imprime reporte de ventas anuales por importe" 5
screen=$("$TTERM" capture "$name")
[[ $(row 3) == *"Parámetros"* ]] || fail "subtitle"
[[ $(row 8) == *"Empresa │RESTAURANTE DEMOSTRACION"* ]] || fail "company panel"
[[ $(row 15) == *"16.00%"* ]] || fail "VAT percentage"
[[ $(row 16) == *"AAAABBBB"* ]] || fail "class vector"

# Flag 1 on, Enter through the flags and the print limit, the demo's blank PLU
# filter typed as 0, VAT included kept, VAT 10.5, the vector, F1.
"$TTERM" type "$name" 1
for _ in 1 2 3 4; do "$TTERM" keys "$name" Enter; done
"$TTERM" wait "$name" "1=incluye solo plus con importe." 3
"$TTERM" type "$name" 0
"$TTERM" wait "$name" "Iva incluido en el precio del plu." 3
"$TTERM" keys "$name" Enter
"$TTERM" wait "$name" "Porcentaje de iva." 3
"$TTERM" type "$name" 10.5
"$TTERM" keys "$name" Enter
"$TTERM" wait "$name" "Vector de alimentos y bebidas." 3
"$TTERM" type "$name" BBBBAAAA
"$TTERM" wait "$name" "F2=cancelar" 3
"$TTERM" keys "$name" F1
"$TTERM" wait "$name" "3) Mantenimiento" 5
"$TTERM" running "$name" || fail "the menu ended"

rec=$(od -An -c -N8 -j124 "$data/TEMPLU.KLV" | tr -d ' ')
[[ $rec == "BBBBAAAA" ]] || fail "class vector stored: $rec"
[[ $(head -c4 "$data/TEMPLU.KLV") == 1000 ]] || fail "flags stored: $(head -c4 "$data/TEMPLU.KLV")"
[[ $(dd if="$data/TEMPLU.KLV" bs=1 skip=100 count=4 2>/dev/null) == "01 0" ]] || fail "option flags"
[[ $(dd if="$data/TEMPLU.KLV" bs=1 skip=134 count=24 2>/dev/null) == "RESTAURANTE DEMOSTRACION" ]] || fail "company name"
[[ $(od -An -tx1 -j120 -N4 "$data/TEMPLU.KLV" | tr -d ' ') == "00002841" ]] || fail "VAT 10.5 as a single"
[[ $(stat -c %s "$data/TEMPLU.KLV") == 512 ]] || fail "record length"
echo "parklv: ok"
