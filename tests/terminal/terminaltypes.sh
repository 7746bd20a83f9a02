#!/usr/bin/env bash
# Terminal types: a type that cannot place the cursor (dumb) or that the
# terminal descriptions do not know is refused with one line and status 1
# before anything is drawn (without a terminal the run is unattended); vt100, whose controls carry padding, draws the
# same report grid as xterm, with no padding marks in what it is sent.
source "$(dirname "$0")/common.bash"
export LC_ALL=C.UTF-8

demo_data
run() { "$TTERM" start "$name" -d "$data" -r env TERM="$1" KLV_DRIVE_C="$work/c" "$KLV_BIN/VT1KLV"; }

for type in dumb klv-no-such-terminal; do
  run "$type"
  status=$("$TTERM" exited "$name" 5)
  [[ $status == 1 ]] || fail "TERM=$type: exit status $status"
  stream=$("$TTERM" stream "$name")
  case $type in
    dumb) reason="cannot place the cursor" ;;
    *) reason="is not a known terminal type" ;;
  esac
  [[ $stream == "VT1KLV needs a screen terminal: TERM=$type $reason"$'\r' ]] ||
    fail "TERM=$type: $(od -c <<<"$stream" | head -5)"
  "$TTERM" stop "$name"
done

# Without a terminal the run is unattended, whatever TERM says.
status=0
(cd "$data" && env -u KLV_VIDEO_FD TERM=dumb KLV_DRIVE_C="$work/c" "$KLV_BIN/VT1KLV" </dev/null >/dev/null 2>"$work/err") ||
  status=$?
[[ $status == 0 ]] || fail "unattended with TERM=dumb: exit status $status: $(cat "$work/err")"
grep -q "screen terminal" "$work/err" && fail "unattended with TERM=dumb: $(cat "$work/err")"

# The grid of VT1KLV on both types.
for type in xterm-256color vt100; do
  run "$type"
  "$TTERM" wait "$name" "VT0001=Venta Total por importe." 5
  "$TTERM" keys "$name" Enter
  "$TTERM" wait "$name" "END C=cancelar" 10
  "$TTERM" capture "$name" >"$work/$type.screen"
  "$TTERM" keys "$name" End
  status=$("$TTERM" exited "$name" 5)
  [[ $status == 0 ]] || fail "TERM=$type: exit status $status"
  "$TTERM" stream "$name" >"$work/$type.stream"
  "$TTERM" stop "$name"
done
LC_ALL=C grep -aq '\$<' "$work/vt100.stream" && fail "padding marks sent to the vt100: $(LC_ALL=C grep -ao '.\{12\}\$<[0-9]*>' "$work/vt100.stream" | head -3)"
grep -q "Dia    Ene   Feb" "$work/vt100.screen" || fail "no grid on the vt100: $(cat "$work/vt100.screen")"
diff "$work/xterm-256color.screen" "$work/vt100.screen" >&2 || fail "the vt100 shows other cells than xterm"
echo "terminaltypes: ok"
