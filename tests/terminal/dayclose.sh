#!/usr/bin/env bash
# The day close INTKLV on the demo data directory, whose ORDER1.QUE holds
# 28 December: run with no terminal it accumulates the day again and runs the
# unattended totals report (export file and printout); in a terminal it shows
# its progress box, which stays while the report waits for the printer.
source "$(dirname "$0")/common.bash"
export LC_ALL=C.UTF-8

demo_data
cd "$data"
# Character 1 of the report flags: the unattended totals report.
printf 1 | dd of=TEMPLU.KLV bs=1 seek=0 conv=notrunc status=none

# 1. No terminal. The day's totals record (slot 369) is wiped first: the run
#    must give back every statistics file exactly as the demo left it.
md5sum VTATOT.KLV VTAXME.KLV VTAPLU.KLV VTAHOR.KLV VTAHO2.KLV >"$work/sums"
dd if=/dev/zero of=VTATOT.KLV bs=2048 seek=368 count=1 conv=notrunc status=none
! md5sum --quiet -c "$work/sums" >/dev/null 2>&1 || fail "the wiped record changed nothing"
status=0
env -u KLV_VIDEO_FD -u TMUX KLV_DRIVE_C="$work/c" KLV_PRINTER="$work/prn" "$KLV_BIN/INTKLV" \
  </dev/null >"$work/out" 2>"$work/err" || status=$?
[[ $status == 0 ]] || fail "exit status $status: $(cat "$work/err")"
[[ $(cat "$work/err") == "INTKLV: venta 28-Dic-2026, 66 registros leídos" ]] || fail "messages: $(cat "$work/err")"
md5sum --quiet -c "$work/sums" || fail "statistics differ from the demo's after the day close"
[[ $(ls ./*.CSV) == ./VT0001.CSV ]] || fail "export files: $(ls ./*.CSV)"
[[ $(lines_of VT0001.CSV) == 55 ]] || fail "VT0001.CSV has $(lines_of VT0001.CSV) lines"
! LC_ALL=C grep -aqv $'\r$' VT0001.CSV || fail "VT0001.CSV line without CR LF"
[[ $(sed -n 1p VT0001.CSV) == $'"FECHA: 31-Dic-2026"\r' ]] || fail "export date line"
[[ $(sed -n 4p VT0001.CSV) == $'"VENTAS BRUTAS POR IMPORTE"\r' ]] || fail "export title line"
[[ $(lines_of "$work/prn") == 66 ]] || fail "printout of $(lines_of "$work/prn") lines"
LC_ALL=C grep -aq "SISTEMA KALVO" "$work/prn" || fail "printout heading"
LC_ALL=C grep -aq "HOJA:   1" "$work/prn" || fail "printout page number"
LC_ALL=C grep -aq "VENTAS BRUTAS POR IMPORTE" "$work/prn" || fail "printout title"

# 2. In a terminal, with the printer not there yet: the report waits on
#    "Verifique el impresor..." over the interface's box; once the printer is
#    there, a key prints the page and both programs end.
rm VT0001.CSV
spool=$work/spool
"$TTERM" start "$name" -d "$data" env KLV_DRIVE_C="$work/c" KLV_PRINTER="$spool/prn" "$KLV_BIN/INTKLV"
"$TTERM" wait "$name" "Verifique el impresor..." 10
snap
got=$(interface_box)
[[ $got == "$(interface_box_with "  Venta  28-Dic-2026 " "  Avance          67 ")" ]] ||
  fail "progress box:"$'\n'"$got"
# The day file has 67 records: the last one read is shown beside "Avance".
[[ $(($(stat -c %s ORDER1.QUE) / 128)) == 67 ]] || fail "day file size"
[[ -f VT0001.CSV ]] || fail "the export file is not in place before the printout"
"$TTERM" running "$name" || fail "ended without its printout"
mkdir "$spool"
"$TTERM" keys "$name" Enter
status=$("$TTERM" exited "$name" 10)
[[ $status == 0 ]] || fail "exit status $status"
[[ $(lines_of "$spool/prn") == 66 ]] || fail "printout after the retry: $(lines_of "$spool/prn") lines"
md5sum --quiet -c "$work/sums" || fail "statistics differ after the second day close"
echo "dayclose: ok"
