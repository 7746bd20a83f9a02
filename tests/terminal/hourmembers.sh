#!/usr/bin/env bash
# An hour average (VH6KLV, hours 12 to 14) and an hour cancellation (CH1KLV,
# hour 13) on the demo data directory: prompts, grid, F9, F10, the printed
# page (F1) and the export file.
source "$(dirname "$0")/common.bash"
export LC_ALL=C.UTF-8

demo_data

# run PROGRAM PRINTER HOURS... : the prompts, then Enter at the export name.
run() {
  local prog=$1 prn=$2 hour
  shift 2
  "$TTERM" start "$name" -d "$data" env KLV_DRIVE_C="$work/c" KLV_PRINTER="$prn" "$KLV_BIN/$prog"
  for hour in "$@"; do
    "$TTERM" wait "$name" "01 a 24.  24=00." 5
    "$TTERM" keys "$name" "${hour:0:1}" "${hour:1:1}"
  done
  "$TTERM" wait "$name" "Nombre del archivo en excel." 3
  "$TTERM" keys "$name" Enter
  "$TTERM" wait "$name" "END C=cancelar" 10
  "$TTERM" keys "$name" F9
  "$TTERM" wait "$name" "ANUAL" 3
  "$TTERM" keys "$name" F10
  "$TTERM" wait "$name" "Mes " 3
  "$TTERM" keys "$name" F1
  until_lines 66
  "$TTERM" keys "$name" End
  status=$("$TTERM" exited "$name" 5)
  [[ $status == 0 ]] || fail "exit status $status"
  "$TTERM" stop "$name"
}

run VH6KLV "$work/prn6" 12 14
csv=$(tr -d '\r' <"$data/VH1206.CSV")
[[ $(sed -n 5p <<<"$csv") == '"HORA: 12 a 14"' ]] || fail "VH6KLV export line 5"
page=$(tr -d '\r\000' <"$work/prn6")
[[ $(sed -n 5p <<<"$page") == *"HORA: 12 a 14"* ]] || fail "VH6KLV printout line 5"

run CH1KLV "$work/prn1" 13
csv=$(tr -d '\r' <"$data/CH1301.CSV")
[[ $(sed -n 5p <<<"$csv") == '"HORA: 13"' ]] || fail "CH1KLV export line 5"
echo "hourmembers: ok"
