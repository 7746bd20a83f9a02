#!/usr/bin/env bash
# VT1KLV on the demo data directory: the annual-totals window (F9) and the
# monthly summary (F10) as they stand on the screen, the printed page (F1),
# and the grid coming back over the windows.
source "$(dirname "$0")/common.bash"
export LC_ALL=C.UTF-8

demo_data
prn=$work/prn

"$TTERM" start "$name" -d "$data" env KLV_DRIVE_C="$work/c" KLV_PRINTER="$prn" "$KLV_BIN/VT1KLV"
"$TTERM" wait "$name" "VT0001=Venta Total por importe." 5
"$TTERM" keys "$name" Enter
"$TTERM" wait "$name" "END C=cancelar" 10
heading="Dia    Ene   Feb   Mar   Abr   May   Jun   Jul   Ago   Sep   Oct   Nov   Dic"

# F9: the TOT row month by month and the year, rows 9 to 19, columns 24 to 57.
"$TTERM" keys "$name" F9
"$TTERM" wait "$name" "VENTA ANUAL  Tot" 3
snap
expected=$(cat <<'EOF'
┌────────────────────────────────┐
│   ┌──────────┐     ┌──────────┐│
│Ene│    64,888│  Jul│    61,483││
│Feb│    62,890│  Ago│    54,875││
│Mar│    63,396│  Sep│    76,992││
│Abr│    50,192│  Oct│    73,993││
│May│    72,653│  Nov│    54,119││
│Jun│    62,273│  Dic│    50,657││
│   └──────────┘     └──────────┘│
│    VENTA ANUAL  Tot    748,411 │
└────────────────────────────────┘
EOF
)
got=$(region 9 19 24 34)
[[ $got == "$expected" ]] || fail "annual totals window:"$'\n'"$got"
at 8 3 "  1 " || fail "grid rows left of the window"

# F10 over it: rows 33 to 41 of the index month by month, rows 6 to 23.
"$TTERM" keys "$name" F10
"$TTERM" wait "$name" "Mes  VtaNeta      Iva  Vta+Iva Cortesía VtaBruta Dia  VtaProm  Vmes %Cort" 3
snap
expected=$(cat <<'EOF'
┌──────────────────────────────────────────────────────────────────────────┐
│Mes  VtaNeta      Iva  Vta+Iva Cortesía VtaBruta Dia  VtaProm  Vmes %Cort │
│   ┌─────────────────────────────────────────────────────────────────────┐│
│Ene│   55938     8950    64888             64888   8     8111            ││
│Feb│   54216     8674    62890             62890   7     8984  10.8      ││
│Mar│   54652     8744    63396             63396   8     7925 -11.8      ││
│Abr│   43269     6923    50192             50192   7     7170  -9.5      ││
│May│   62632    10021    72653             72653   8     9082  26.7      ││
│Jun│   53684     8589    62273             62273   8     7784 -14.3      ││
│Jul│   53003     8480    61483             61483   8     7685  -1.3      ││
│Ago│   47306     7569    54875             54875   7     7839   2.0      ││
│Sep│   66372    10620    76992             76992   8     9624  22.8      ││
│Oct│   63787    10206    73993             73993   8     9249  -3.9      ││
│Nov│   46654     7465    54119             54119   7     7731 -16.4      ││
│Dic│   43670     6987    50657             50657   7     7237  -6.4      ││
│   └─────────────────────────────────────────────────────────────────────┘│
│Tot   645182   103229   748411            748411  91     8224             │
└──────────────────────────────────────────────────────────────────────────┘
EOF
)
got=$(region 6 23 3 76)
[[ $got == "$expected" ]] || fail "monthly summary window:"$'\n'"$got"

# F1: one page of 66 lines, page 1, while the window stays.
"$TTERM" keys "$name" F1
until_lines 66
page=$(tr -d '\r\000' <"$prn")
pl() { sed -n "$1p" <<<"$page"; }
[[ $(pl 2) == "     FECHA: 31-Dic-2026"*"HOJA:   1" ]] || fail "printout line 2: $(pl 2)"
[[ $(pl 3) == $'\e!(               ANALISIS ANUAL' ]] || fail "printout line 3"
[[ $(pl 5) == "     SISTEMA KALVO"*"VENTAS BRUTAS POR IMPORTE"* ]] || fail "printout line 5"
LC_ALL=C grep -aqx "NETA C/IVA           748,411.00" <<<"$page" || fail "year line of the net sales with VAT"
LC_ALL=C grep -aqx "DIAS/VENTA                   91" <<<"$page" || fail "year line of the days"
! LC_ALL=C grep -aqv $'\r$' "$prn" || fail "printout line without CR LF"
snap
at 7 4 "Mes  VtaNeta" || fail "the printout repainted the screen"
"$TTERM" running "$name" || fail "ended after the printout"

# F1 again: a second page, the same bytes, numbered 1 again.
"$TTERM" keys "$name" F1
until_lines 132
cmp -s <(head -n 66 "$prn") <(tail -n 66 "$prn") || fail "the second page differs"

# A moving key brings the grid back with its frame and heading.
"$TTERM" keys "$name" PageUp
"$TTERM" wait "$name" "$heading" 3
snap
at 6 3 "$heading" || fail "grid heading not redrawn"
at 8 3 "  1  10529" || fail "grid row 1"
at 21 3 " 14         8905" || fail "grid row 14"
at 23 2 "──────────" || fail "rule under the grid"
[[ $(sed -n 12p <<<"$screen") != *"VENTA ANUAL"* ]] || fail "annual totals window left over"

"$TTERM" keys "$name" End
status=$("$TTERM" exited "$name" 5)
[[ $status == 0 ]] || fail "exit status $status"
echo "vt1klv_views: ok"
