#!/usr/bin/env bash
# A child program draws over its caller through the shared video memory; the
# caller repaints its whole screen when the child ends.
source "$(dirname "$0")/common.bash"
: "${KLV_TEST_BIN:?}"

"$TTERM" start "$name" -d "$work" env KLV_DRIVE_C="$work/c" "$KLV_TEST_BIN/childdemo"
# The child (boxdemo) owns the screen.
"$TTERM" wait "$name" "F1=ayuda  Esc=salir" 5
screen=$("$TTERM" capture "$name")
grep -qF "┌────" <<<"$screen" || fail "no box of the child"
grep -qF "Texto del padre" <<<"$screen" && fail "the child did not clear the caller's screen"
"$TTERM" keys "$name" F1
"$TTERM" wait "$name" "F1 pulsada" 3

# Back in the caller: its own screen again, whole, and the child's box had
# reached the caller's video memory.
"$TTERM" keys "$name" Escape
"$TTERM" wait "$name" "vuelta" 3
screen=$("$TTERM" capture "$name")
[[ $(row 2) == "    Pantalla del padre" ]] || fail "caller's title not repainted"
[[ $(row 20) == "    Texto del padre" ]] || fail "caller's text not repainted"
[[ $(row 23) == "    caja del hijo: si" ]] || fail "the child's box did not reach the shared video memory"
grep -qE "[┌│└]|F1=ayuda|F1 pulsada" <<<"$screen" && fail "the child's screen is left over"
"$TTERM" running "$name" || fail "caller ended early"

"$TTERM" keys "$name" Escape
status=$("$TTERM" exited "$name" 3)
[[ $status == 0 ]] || fail "exit status $status"
echo "childdemo: ok"
