#!/usr/bin/env bash
# Previous days on the demo data directory, in a real terminal: ADAKLV
# accumulates the archived days 0102 to 0104 (year 26, directory ORDERS),
# refuses a day of another year with the interface's box, and BDAKLV deletes
# the three days again, its progress reaching 100.0%.
source "$(dirname "$0")/common.bash"
export LC_ALL=C.UTF-8

demo_data
mkdir -p "$work/orig" "$work/after"
cp "$data"/VTA*.KLV "$work/orig/"
noalt_terminal
run() { "$TTERM" start "$name" -d "$data" env KLV_DRIVE_C="$work/c" "${term[@]}" "$KLV_BIN/$1"; }
ended() {
  local status
  status=$("$TTERM" exited "$name" 10)
  [[ $status == 0 ]] || fail "$1: exit status $status"
}

# Day slots of the records in which two versions of a file differ.
changed_slots() {
  cmp -l "$work/orig/$1" "$data/$1" | awk -v len="$2" '{ r = int(($1 - 1) / len); print r % 372 + 1 }' | sort -nu | tr '\n' ' '
}
record() { dd if="$1" bs="$2" skip=$(($3 - 1)) count=1 status=none; }

# 1. ADAKLV over 0102-0104.
run ADAKLV
"$TTERM" wait "$name" " Calcula desde fecha.  mm=mes, dd=dia.  Enter=0101.  Esc=terminar." 5
"$TTERM" type "$name" 0102
"$TTERM" wait "$name" " Calcula hasta fecha.  mm=mes, dd=dia.  Enter=1231." 3
"$TTERM" type "$name" 0104
"$TTERM" wait "$name" " Validar el año al calcular.  aa=año.  Enter=No valida." 3
"$TTERM" type "$name" 26
"$TTERM" wait "$name" " Directorio donde se encuentran los ORDERS. Enter=no modifica. Default=ORDERS." 3
"$TTERM" keys "$name" Enter
"$TTERM" wait "$name" " Seleccione la opción." 3
screen=$("$TTERM" capture "$name")
[[ $(sed -n 20p <<<"$screen") == *"││ │ F2=cancelar││" ]] || fail "confirmation window"
[[ $(sed -n 15p <<<"$screen") == *" \\Direc │ORDERS│"* ]] || fail "directory field"
"$TTERM" type "$name" 1
ended ADAKLV
if ((noalt)); then
  "$TTERM" capture "$name" | grep -qF "│  Venta  04-Ene-2026 │" || fail "progress box with the last day"
fi
[[ $(changed_slots VTATOT.KLV 2048) == "2 3 4 " ]] || fail "day totals changed in slots $(changed_slots VTATOT.KLV 2048)"
[[ $(changed_slots VTAHO2.KLV 128) == "2 3 4 " ]] || fail "hour-day records changed in slots $(changed_slots VTAHO2.KLV 128)"
for f in VTAXME.KLV VTAPLU.KLV VTAHOR.KLV; do
  ! cmp -s "$work/orig/$f" "$data/$f" || fail "$f unchanged"
done
[[ $(head -c 2 "$data/VALANO.KLV") == 26 ]] || fail "year filter"
[[ $(dd if="$data/TEMPLU.KLV" bs=1 skip=210 count=6 status=none) == ORDERS ]] || fail "archive directory in the parameters"
[[ $(dd if="$data/ORDER1.QUE" bs=1 skip=9 count=6 status=none) == 010426 ]] || fail "ORDER1.QUE is not the last day"
! ls "$data" | grep -qi '^ORDE0.*\.QUE$' || fail "extracted day files left: $(ls "$data")"
[[ $(ls "$data/ORDERS") == $'ORDE0102.ZIP\nORDE0103.ZIP\nORDE0104.ZIP' ]] || fail "archives"
cp "$data"/VTA*.KLV "$work/after/"  # the statistics after the accumulation
"$TTERM" stop "$name"

# 2. ADAKLV again over 0102 with the year 25: the interface refuses the day.
run ADAKLV
"$TTERM" wait "$name" "Esc=terminar." 5
"$TTERM" type "$name" 0102
"$TTERM" wait "$name" "Enter=1231." 3
"$TTERM" type "$name" 0102
"$TTERM" wait "$name" "aa=año." 3
"$TTERM" type "$name" 25
"$TTERM" wait "$name" "Default=ORDERS." 3
"$TTERM" keys "$name" Enter
"$TTERM" wait "$name" " Seleccione la opción." 3
"$TTERM" keys "$name" F1
"$TTERM" wait "$name" "La venta no existe" 10
snap
got=$(interface_box)
[[ $got == "$(interface_box_with "  Venta  02-Ene-2026 " "  La venta no existe ")" ]] ||
  fail "refusal box:"$'\n'"$got"
"$TTERM" keys "$name" Enter
ended "ADAKLV (year 25)"
for f in VTATOT.KLV VTAXME.KLV VTAPLU.KLV VTAHOR.KLV VTAHO2.KLV; do
  cmp -s "$work/after/$f" "$data/$f" || fail "$f changed by a refused day"
done
[[ $(head -c 2 "$data/VALANO.KLV") == 25 ]] || fail "year filter 25"
"$TTERM" stop "$name"

# 3. BDAKLV over 0102-0104.
run BDAKLV
"$TTERM" wait "$name" " Borra desde fecha.  mm=mes, dd=dia.  Enter=0101.  ESC=terminar." 5
"$TTERM" type "$name" 0102
"$TTERM" wait "$name" " Borra hasta fecha.  mm=mes, dd=dia.  Enter=1231." 3
"$TTERM" type "$name" 0104
"$TTERM" wait "$name" " Seleccione la opción." 3
"$TTERM" type "$name" 1
ended BDAKLV
if ((noalt)); then
  line=$("$TTERM" capture "$name" | grep -F "100.0%") || fail "no 100.0% at the end"
  [[ ${line:69:6} == "100.0%" ]] || fail "progress not at column 70: '$line'"
fi
# The waiter, PLU and hour files are as before the accumulation; the three
# day records are deleted records; nothing else changed.
for f in VTAXME.KLV VTAPLU.KLV VTAHOR.KLV; do
  cmp -s "$work/orig/$f" "$data/$f" || fail "$f not back to its cells of zero"
done
[[ $(changed_slots VTATOT.KLV 2048) == "2 3 4 " ]] || fail "day totals: slots $(changed_slots VTATOT.KLV 2048)"
deleted=$( (printf '\377'; head -c 1926 /dev/zero; printf '%121s' '') | md5sum)
cleared=$( (head -c 102 /dev/zero; printf '%26s' '') | md5sum)
for s in 2 3 4; do
  [[ $(record "$data/VTATOT.KLV" 2048 "$s" | md5sum) == "$deleted" ]] || fail "day totals record $s not deleted"
  for h in 1 24; do
    [[ $(record "$data/VTAHO2.KLV" 128 $(((h - 1) * 372 + s)) | md5sum) == "$cleared" ]] ||
      fail "hour-day record of hour $h, slot $s not cleared"
  done
done
echo "previousdays: ok"
