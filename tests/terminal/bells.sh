#!/usr/bin/env bash
# Bells and keys in a real terminal, from the bytes the programs send:
# a wrong option password typed in a report started from the menu rings one
# bell (the report's; the menu does not ring it again when it draws); keys
# typed while the terminal is too small for the screen ring the bell and are
# not taken.
source "$(dirname "$0")/common.bash"
export LC_ALL=C.UTF-8

demo_data
bells() { LC_ALL=C tr -cd '\a' | wc -c; }

# Option 1 (VT1KLV) asks the password ABCDE: bytes 39-43 of its record.
printf ABCDE | dd of="$data/PSWACC.KLV" bs=1 seek=38 conv=notrunc status=none
"$TTERM" start "$name" -d "$data" -r env KLV_DRIVE_C="$work/c" KLV_PROGRAMS="$KLV_BIN" "$KLV_BIN/MENKLV"
"$TTERM" wait "$name" "3) Mantenimiento" 5
menu_to_totals
"$TTERM" type "$name" 1
"$TTERM" wait "$name" "Clave" 5
"$TTERM" type "$name" WRONG
"$TTERM" gone "$name" "Clave" 5
"$TTERM" wait "$name" "7) Consumo prom x cuenta" 5
"$TTERM" keys "$name" F8
status=$("$TTERM" exited "$name" 5)
[[ $status == 0 ]] || fail "menu: exit status $status"
n=$("$TTERM" stream "$name" | bells)
[[ $n == 1 ]] || fail "a wrong option password rang $n bells"
"$TTERM" stop "$name"

# Four Enters typed at 70x20 open nothing: four bells; at 80x25 the prompt is
# still there and takes the next key.
printf '     ' | dd of="$data/PSWACC.KLV" bs=1 seek=38 conv=notrunc status=none
"$TTERM" start "$name" -d "$data" -r env KLV_DRIVE_C="$work/c" "$KLV_BIN/VT1KLV"
"$TTERM" wait "$name" "VT0001=Venta Total por importe." 5
"$TTERM" resize "$name" 70 20
"$TTERM" wait "$name" "Se necesitan 80x25 (hay 70x20)" 5
"$TTERM" keys "$name" Enter Enter Enter Enter
# The bells so far (the recording grows as the program writes) before the
# terminal is made large again.
refused() { "$TTERM" stream "$name" -n | sed -n '/Se necesitan/,$p' | bells; }
until_ok 5 eval '[[ $(refused) == 4 ]]' || fail "four keys refused rang $(refused) bells"
"$TTERM" resize "$name" 80 25
"$TTERM" wait "$name" "VT0001=Venta Total por importe." 5
"$TTERM" keys "$name" Escape
status=$("$TTERM" exited "$name" 5)
[[ $status == 0 ]] || fail "VT1KLV: exit status $status"
stream=$("$TTERM" stream "$name")
grep -q "END C=cancelar" <<<"$stream" && fail "a key typed while the terminal was too small opened the grid"
[[ ! -e $data/VT0001.CSV ]] || fail "the report was made"
echo "bells: ok"
