#!/usr/bin/env bash
# The card editor on the demo data with a real waiter list: F10 lists the
# cards by group over the editor's screen, Enter takes the highlighted one, its
# new short name is saved with F1; End in the list by name cancels it.
source "$(dirname "$0")/common.bash"
export LC_ALL=C.UTF-8

demo_data
cp "$data/VTAXME.KLV" "$work/before"

"$TTERM" start "$name" -d "$data" env KLV_DRIVE_C="$work/c" "$KLV_BIN/AEMKLV"
"$TTERM" wait "$name" "F10=por grupo" 5
"$TTERM" keys "$name" F10
"$TTERM" wait "$name" "END C=cancelar" 5
screen=$("$TTERM" capture "$name")
[[ $(row 7) == *"Nume      Nombre completo      Apodo   Gp"* ]] || fail "list heading"
[[ $(row 7) == *"Número tarjeta"* ]] || fail "the editor's screen is not under the list"
for r in 9 10 11; do [[ $(row $r) == *" 01│"* ]] || fail "row $r is not group 01"; done
for r in 12 13; do [[ $(row $r) == *" 02│"* ]] || fail "row $r is not group 02"; done
line=$(row 13)
chosen=${line:35:4}

"$TTERM" keys "$name" Enter
"$TTERM" wait "$name" "Nombre completo." 5
screen=$("$TTERM" capture "$name")
[[ $(row 7) == *"│$chosen│"* ]] || fail "card $chosen not taken"
grep -qF "END C=cancelar" <<<"$screen" && fail "the list is left over"
"$TTERM" keys "$name" Enter
"$TTERM" wait "$name" "Apodo." 3
"$TTERM" type "$name" NUEVO
"$TTERM" keys "$name" Enter
"$TTERM" wait "$name" "00 al 99." 3
"$TTERM" keys "$name" Enter
"$TTERM" wait "$name" "F2=cancelar" 3
"$TTERM" keys "$name" F1
"$TTERM" wait "$name" "F10=por grupo" 3

# The list by name, cancelled with End: the prompt comes back.
"$TTERM" keys "$name" F9
"$TTERM" wait "$name" "END C=cancelar" 5
"$TTERM" keys "$name" End
"$TTERM" gone "$name" "END C=cancelar" 3
"$TTERM" wait "$name" "F10=por grupo" 3
"$TTERM" keys "$name" Escape
status=$("$TTERM" exited "$name" 3)
[[ $status == 0 ]] || fail "exit status $status"

# Only the chosen card's short name changed.
diffs=$(cmp -l "$work/before" "$data/VTAXME.KLV" || true)
changes=$(wc -l <<<"$diffs")
[[ $changes -ge 1 && $changes -le 8 ]] || fail "$changes bytes changed"
off=$(head -1 <<<"$diffs" | awk '{print $1}')
rec=$(( (off - 1) / 7552 ))
[[ $(dd if="$data/VTAXME.KLV" bs=1 skip=$((rec * 7552 + 1)) count=4 2>/dev/null) == "$chosen" ]] || fail "another card changed"
[[ $(dd if="$data/VTAXME.KLV" bs=1 skip=$((rec * 7552 + 29)) count=8 2>/dev/null) == "NUEVO   " ]] || fail "short name"
echo "aemklv: ok"
