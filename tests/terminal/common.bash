# The ground every terminal test stands on, sourced first:
#
#   source "$(dirname "$0")/common.bash"
#
# It needs what CTest gives: $KLV_BIN (the programs) and $TTERM (scripts/tterm);
# a test that runs a test program checks $KLV_TEST_BIN itself. It makes the work
# directory $work and names the test's tmux session $name; both go away when
# the test ends, however it ends.
#
# The variables set here are the tests' to read; $prn is theirs to set.
# shellcheck shell=bash disable=SC2034,SC2154
set -euo pipefail
: "${KLV_BIN:?}" "${TTERM:?}"
name=$(basename "$0" .sh)-$$
work=$(mktemp -d)
trap '"$TTERM" stop "$name" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

# fail MESSAGE: says what is wrong (after the program's name when the test has
# set $prog) and shows the screen, then ends the test.
prog=
fail() {
  echo "FAIL: ${prog:+$prog: }$*" >&2
  "$TTERM" capture "$name" >&2 2>/dev/null || true
  exit 1
}

# demo_data [PASSWORD]: the demo data directory $data (system password DEMO
# unless one is given) and the private drive C: $work/c.
demo_data() {
  data=$work/data
  mkdir -p "$data" "$work/c"
  chmod 700 "$work/c"
  echo "${1:-DEMO}" | "$KLV_BIN/klvdemo" "$data" >/dev/null
}

# noalt_terminal: $term, the environment of a terminal without the alternate
# screen, so that what a program leaves on the screen stays in the pane after
# it ends, as on a command line ($noalt 1); where no such terminal description
# can be made, plain xterm-256color ($noalt 0).
noalt_terminal() {
  term=(TERM=xterm-256color) noalt=0
  if infocmp -x xterm-256color 2>/dev/null |
    sed 's/smcup=[^,]*,//; s/rmcup=[^,]*,//; s/^xterm-256color|/klv-noalt|/' >"$work/noalt.src" &&
    tic -x -o "$work/terminfo" "$work/noalt.src" 2>/dev/null; then
    term=(TERMINFO="$work/terminfo" TERM=klv-noalt) noalt=1
  fi
}

# The screen: snap takes it into $screen; row N is its line N; at ROW COLUMN
# TEXT holds when TEXT stands there; region FIRST LAST COLUMN WIDTH prints the
# rows FIRST to LAST, WIDTH columns from COLUMN. Columns count characters: the
# tests that use them run with LC_ALL=C.UTF-8.
screen=
snap() { screen=$("$TTERM" capture "$name"); }
row() { sed -n "$1p" <<<"$screen"; }
at() {
  local line
  line=$(sed -n "$1p" <<<"$screen")
  [[ ${line:$2-1:${#3}} == "$3" ]]
}
region() {
  local r line
  for ((r = $1; r <= $2; r++)); do
    line=$(sed -n "${r}p" <<<"$screen")
    printf '%s\n' "${line:$3-1:$4}"
  done
}

# The interface's progress box (INTKLV's, or IN2KLV's under ADAKLV) at rows 7
# to 13, columns 28 to 50: interface_box prints it from $screen, and
# interface_box_with SALE LAST the box that should stand there, its two lines
# under the captions given.
interface_box() { region 7 13 28 23; }
interface_box_with() {
  printf '%s\n' "┌─────────────────────┐" "│ INTERFASE DE VENTAS │" "│ Acumula estadística │" \
    "│                     │" "│$1│" "│$2│" "└─────────────────────┘"
}

# The menu's way to VT1KLV: menu_to_totals, from the top pop-up, opens the
# sales pop-up and in it the totals pop-up (its last item "7) Consumo prom x
# cuenta"); vt1klv_and_back then starts its first item, VT1KLV, leaves it at
# its first prompt with Esc and waits for the totals pop-up again, the menu
# still running.
menu_to_totals() {
  "$TTERM" type "$name" 1
  "$TTERM" wait "$name" "8) Por hora" 3
  "$TTERM" type "$name" 1
  "$TTERM" wait "$name" "7) Consumo prom x cuenta" 3
}
vt1klv_and_back() {
  "$TTERM" type "$name" 1
  "$TTERM" wait "$name" "VT0001=Venta Total por importe." 5
  "$TTERM" keys "$name" Escape
  "$TTERM" gone "$name" "VT0001=Venta Total por importe." 5
  "$TTERM" wait "$name" "7) Consumo prom x cuenta" 5
  "$TTERM" running "$name" || fail "the menu ended with its child"
}

# until_ok SECONDS COMMAND...: waits until the command succeeds (0.1 s steps).
until_ok() {
  local limit=$1 i
  shift
  for ((i = 0; i < limit * 10; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}
# lines_of FILE: its lines (0 when it is missing); page_printed: the printer
# file $prn holds one whole page; until_lines N: waits up to 5 s for $prn to
# hold N lines, and fails when it does not.
lines_of() { [[ -f $1 ]] && tr -cd '\n' <"$1" | wc -c || echo 0; }
page_printed() { [[ $(lines_of "$prn") == 66 ]]; }
until_lines() {
  local i
  for ((i = 0; i < 50; i++)); do
    [[ $(lines_of "$prn") == "$1" ]] && return 0
    sleep 0.1
  done
  fail "printer file has $(lines_of "$prn") lines, not $1"
}
