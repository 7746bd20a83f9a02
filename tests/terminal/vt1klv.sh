#!/usr/bin/env bash
# VT1KLV in a real terminal: the export-name prompt, the grid of 41 rows paged
# with PgDn and PgUp, the export file, End leaves.
source "$(dirname "$0")/common.bash"

data=$work/data
mkdir -p "$data" "$work/c"
# Bytes at an offset of a file (octal escapes), the file kept otherwise.
patch() { printf "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }
blanks() { printf "%$1s" ""; }

# The demo data directory when the tool is built, else two days of our own.
own=0
if [[ -x $KLV_BIN/klvdemo ]]; then
  echo DEMO | "$KLV_BIN/klvdemo" "$data" >/dev/null
else
  own=1
  # Parameters: gross mode, VAT 16 %.
  blanks 512 >"$data/TEMPLU.KLV"
  patch "$data/TEMPLU.KLV" 101 '1'
  patch "$data/TEMPLU.KLV" 120 '\000\000\200\101'
  # Day totals: 150.00 on 1 January (location 1), 7.00 on 31 December (location 9, category 8).
  dd if=/dev/zero of="$data/VTATOT.KLV" bs=2048 count=372 status=none
  patch "$data/VTATOT.KLV" 1 '\000\000\000\000\000\300\142\100'
  patch "$data/VTATOT.KLV" $((371 * 2048 + 1 + 71 * 8)) '\000\000\000\000\000\000\034\100'
fi
# What the start program leaves: the workday record ("DEMO", 15-Mar-26), and
# option 1 without a password.
{ printf 'DEMO'; blanks 36; printf '\004\000''15Mar26260315'; blanks 201; } >"$data/ARCKLV.KLV"
blanks 49 >"$data/PSWACC.KLV"

"$TTERM" start "$name" -d "$data" env KLV_DRIVE_C="$work/c" "$KLV_BIN/VT1KLV"
"$TTERM" wait "$name" "VT0001=Venta Total por importe." 5
"$TTERM" keys "$name" Enter
"$TTERM" wait "$name" "END C=cancelar" 10
screen=$("$TTERM" capture "$name")
[[ $(row 6) == *"Dia    Ene   Feb   Mar   Abr   May   Jun   Jul   Ago   Sep   Oct   Nov   Dic"* ]] || fail "grid heading"
[[ $(row 8) == *"│  1 "* ]] || fail "first page starts at day 1"
[[ $(row 21) == *"│ 14 "* ]] || fail "first page ends at day 14"
((own == 0)) || [[ $(row 8) == *"  1    150      "* ]] || fail "150 on 1 January"

"$TTERM" keys "$name" PageDown
"$TTERM" wait "$name" "│ 15 " 3
"$TTERM" keys "$name" PageDown
"$TTERM" wait "$name" "│%CD " 3
screen=$("$TTERM" capture "$name")
[[ $(row 8) == *"│ 28 "* ]] || fail "last page starts at day 28"
[[ $(row 12) == *"│TOT "* ]] || fail "TOT on the last page"
[[ $(row 18) == *"│DIA "* ]] || fail "DIA on the last page"
((own == 0)) || [[ $(row 11) == *"│ 31 "*"     7"* ]] || fail "7 on 31 December"

"$TTERM" keys "$name" PageUp
"$TTERM" wait "$name" "│ 14 " 3
"$TTERM" running "$name" || fail "ended while browsing"

"$TTERM" keys "$name" End
status=$("$TTERM" exited "$name" 5)
[[ $status == 0 ]] || fail "exit status $status"
[[ -f $data/VT0001.CSV ]] || fail "no export file"
lines=$(tr -cd '\n' <"$data/VT0001.CSV" | wc -c)
[[ $lines == 55 ]] || fail "export file has $lines lines"
grep -q $'^"VENTAS BRUTAS POR IMPORTE"\r$' "$data/VT0001.CSV" || fail "gross title"
[[ $(stat -c %s "$work/c/E01IND.KLV") == $((41 * 99)) ]] || fail "work index"
echo "vt1klv: ok"
