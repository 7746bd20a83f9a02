#!/usr/bin/env bash
# A program started from the shell leaves its last screen on the terminal when
# it ends, also on a terminal that shows programs on an alternate screen; a
# child program does not write its screen out again.
source "$(dirname "$0")/common.bash"
: "${KLV_TEST_BIN:?}"
demo_data

"$TTERM" start "$name" -d "$work/data" env KLV_DRIVE_C="$work/c" bash -c "'$KLV_BIN/CATKLV'; echo FIN; sleep 30"
"$TTERM" wait "$name" FIN 10 || fail "CATKLV did not end"
screen=$("$TTERM" capture "$name")
[[ $(sed -n 1p <<<"$screen") == " 1  ENTRADAS" ]] || fail "the list is gone after the program ended"
[[ $(sed -n 7p <<<"$screen") == " 8  LICORES" ]] || fail "last entry"
[[ $(sed -n 8p <<<"$screen") == "FIN" ]] || fail "the shell goes on below the list"
"$TTERM" stop "$name"

# childdemo runs boxdemo as a child: only the first program writes its screen out.
"$TTERM" start "$name" -d "$work/data" bash -c "'$KLV_TEST_BIN/childdemo'; echo FIN; sleep 30"
"$TTERM" wait "$name" "F1=ayuda" 10 || fail "no child"
"$TTERM" keys "$name" Escape
"$TTERM" wait "$name" "vuelta" 10 || fail "not back in the caller"
"$TTERM" keys "$name" Escape
"$TTERM" wait "$name" FIN 10 || fail "childdemo did not end"
screen=$("$TTERM" capture "$name")
[[ $(grep -c "vuelta" <<<"$screen") -eq 1 ]] || fail "the caller's last screen is not there once"
grep -qF "F1=ayuda" <<<"$screen" && fail "the child's screen was written out"
echo "lastscreen: ok"
