# Helpers of the report terminal tests, sourced after $TTERM, $name and $prn are set.
screen=
snap() { screen=$("$TTERM" capture "$name"); }
# Text of the last snapshot at (row, column), as long as the expected text.
at() {
  local line
  line=$(sed -n "$1p" <<<"$screen")
  [[ ${line:$2-1:${#3}} == "$3" ]]
}
# Waits until a command succeeds (0.1 s steps).
until_ok() {
  local limit=$1 i
  shift
  for ((i = 0; i < limit * 10; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}
lines_of() { [[ -f $1 ]] && tr -cd '\n' <"$1" | wc -c || echo 0; }
page_printed() { [[ $(lines_of "$prn") == 66 ]]; }
