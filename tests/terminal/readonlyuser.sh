#!/usr/bin/env bash
# A user who may read the data files but not write them (a member of the data
# directory's group, the directory writable for the exports) runs a report on
# a freshly installed data directory: the grid, the installation's date and
# company in the header, and the export file. Run as another user: root may
# write every file and would hide the fault.
source "$(dirname "$0")/common.bash"

if [[ $(id -u) != 0 ]] || ! command -v setpriv >/dev/null; then
  echo "readonlyuser: SKIPPED: acting as another user needs root and setpriv"
  exit 0
fi
user=4242 group=4244

chmod 755 "$work"
data=$work/data
echo CLAVE | "$KLV_BIN/klvinstall" --company "CASA PEPE" --waiters 5 --plus 9 "$data" >/dev/null
chgrp -R "$group" "$data"
chmod 770 "$data"
mkdir "$work/c"
chown "$user:$user" "$work/c"
chmod 700 "$work/c"

"$TTERM" start "$name" -d "$data" setpriv --reuid="$user" --regid="$user" --groups="$group" -- \
  env KLV_DRIVE_C="$work/c" "$KLV_BIN/VT1KLV"
"$TTERM" wait "$name" "VT0001=Venta Total por importe." 5
"$TTERM" keys "$name" Enter
"$TTERM" wait "$name" "END C=cancelar" 10
snap
[[ $(row 2) =~ [0-3][0-9]-(Ene|Feb|Mar|Abr|May|Jun|Jul|Ago|Sep|Oct|Nov|Dic)-20[0-9][0-9] ]] || fail "the installation date"
[[ $(row 3) == *"CASA PEPE"* ]] || fail "the company"
"$TTERM" keys "$name" End
status=$("$TTERM" exited "$name" 5)
[[ $status == 0 ]] || fail "exit status $status"
[[ -f $data/VT0001.CSV ]] || fail "no export file"
[[ $(stat -c %u "$data/VT0001.CSV") == "$user" ]] || fail "the export is not the user's"
echo "readonlyuser: ok"
