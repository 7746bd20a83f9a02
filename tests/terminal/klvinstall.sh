#!/usr/bin/env bash
# klvinstall at a terminal: the system and the manager password are asked and
# typed without being shown.
source "$(dirname "$0")/common.bash"

# unseen PROMPT SECRET COMMAND...: runs the command, types the secret at the
# prompt; the command must succeed without the secret on the screen.
unseen() {
  local prompt=$1 secret=$2 status
  shift 2
  "$TTERM" start "$name" -d "$work" "$@"
  "$TTERM" wait "$name" "$prompt" 5
  "$TTERM" type "$name" "$secret"
  "$TTERM" keys "$name" Enter
  status=$("$TTERM" exited "$name" 5)
  [[ $status == 0 ]] || fail "$prompt: exit status $status"
  snap
  [[ $screen != *"$secret"* ]] || fail "$prompt: shown"
  "$TTERM" stop "$name"
}

unseen "System password" CLAVE "$KLV_BIN/klvinstall" --company "CASA PEPE" --waiters 5 --plus 9 "$work/data"
[[ $(dd if="$work/data/TEMPLU.KLV" bs=1 skip=174 count=5 status=none) == CLAVE ]] || fail "the system password"
unseen "Manager password" GERENTE env KLV_SETTINGS="$work/klv-settings" "$KLV_BIN/klvinstall" --manager-password
grep -q '^manager-password=\$' "$work/klv-settings" || fail "no manager password set"
echo "klvinstall: ok"
