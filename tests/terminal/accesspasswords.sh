#!/usr/bin/env bash
# The access passwords in a real terminal on the demo data: a manager password
# installed, an option password created with CVEKLV, changed with MCAKLV, and
# the option's program asking the new one. No typed password is ever shown.
# The option list CMNKLV answers F8 at MCAKLV's number prompt.
source "$(dirname "$0")/common.bash"

demo_data
export KLV_SETTINGS=$work/klv-settings
echo GERENTE | "$KLV_BIN/klvinstall" --manager-password >/dev/null
grep -q GERENTE "$KLV_SETTINGS" && fail "the manager password is stored in the clear"

run() { "$TTERM" start "$name" -d "$data" env KLV_DRIVE_C="$work/c" KLV_SETTINGS="$KLV_SETTINGS" "$KLV_BIN/$1"; }
# The program has ended with status 0 (after the keys given, if any).
ended() {
  local prog=$1 status
  shift
  (($#)) && "$TTERM" keys "$name" "$@"
  status=$("$TTERM" exited "$name" 5)
  [[ $status == 0 ]] || fail "exit status $status"
  "$TTERM" stop "$name"
}
never() {
  local screen
  screen=$("$TTERM" capture "$name")
  [[ $screen != *"$1"* ]] || fail "$1 is on the screen"
}

# CVEKLV: the manager password, then option 1 (VT1KLV) with the password ABCDE.
run CVEKLV
"$TTERM" wait "$name" "Clave gerencial para crear claves." 5
"$TTERM" type "$name" GERENTE
"$TTERM" wait "$name" "F1=autoasignado." 5
never GERENTE
"$TTERM" type "$name" 1
"$TTERM" keys "$name" Enter
"$TTERM" wait "$name" "9.9.9.9" 5
"$TTERM" type "$name" 1.1.1
"$TTERM" keys "$name" Enter
"$TTERM" wait "$name" "SSS MMM" 5
"$TTERM" type "$name" "VTA TOT IMPORTE"
"$TTERM" keys "$name" Enter
"$TTERM" wait "$name" "Clave de acceso." 5
"$TTERM" type "$name" ABCDE
"$TTERM" wait "$name" "Programa." 5
never ABCDE
"$TTERM" type "$name" VT1KLV
"$TTERM" wait "$name" "F1=autoasignado." 5
ended CVEKLV Escape

# MCAKLV (its own option asks nothing): option 1, chosen in the option list
# (F8), gets FGHIJ, shown as stars.
run MCAKLV
"$TTERM" wait "$name" "0=clave de acceso al sistema." 5
"$TTERM" keys "$name" F8
"$TTERM" wait "$name" "F1=imprimir." 5
screen=$("$TTERM" capture "$name")
[[ $(sed -n 9p <<<"$screen") == *"0001 1.1.1   VTA TOT IMPORTE                ***** VT1KLV"* ]] || fail "the option list"
"$TTERM" keys "$name" Enter
"$TTERM" gone "$name" "F1=imprimir." 5
"$TTERM" wait "$name" "VTA TOT IMPORTE" 5
screen=$("$TTERM" capture "$name")
[[ $(sed -n 12p <<<"$screen") == *"0001"*"1.1.1"*"VTA TOT IMPORTE"*"*****"*"VT1KLV"* ]] || fail "option 1 shown"
"$TTERM" type "$name" FGHIJ
"$TTERM" wait "$name" "0=clave de acceso al sistema." 5
never FGHIJ
never ABCDE
ended MCAKLV Escape

# VT1KLV asks its option's password: the old one is refused, the new one lets it in.
run VT1KLV
"$TTERM" wait "$name" "Clave" 5
"$TTERM" type "$name" ABCDE
ended VT1KLV
run VT1KLV
"$TTERM" wait "$name" "Clave" 5
"$TTERM" type "$name" FGHIJ
"$TTERM" wait "$name" "VT0001=Venta Total por importe." 5
never FGHIJ
ended VT1KLV Escape
echo "accesspasswords: ok"
