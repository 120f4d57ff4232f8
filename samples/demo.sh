#!/usr/bin/env bash
# The demo: two workstations run the accounting application from one program folder on the
# file server, see each other on line, are stopped by the administrator, end by themselves,
# and are allowed again; then a TCVN3 text file is converted to UTF-8.
#
# Everything runs in a fresh platform home (build/demo-home, or $VEXA_DEMO_HOME) with the
# programs of build/bin (or $VEXA_BIN_DIR); the program folder is laid out in a temporary
# folder that goes away at the end, and no process of the demo outlives it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${VEXA_BIN_DIR:-$root/build/bin}" && pwd)

export VEXA_HOME="${VEXA_DEMO_HOME:-$root/build/demo-home}"
rm -rf "$VEXA_HOME"
mkdir -p "$VEXA_HOME"
work=$(mktemp -d "${TMPDIR:-/tmp}/vexa-demo.XXXXXX")
program="$work/program"

# True while the process PID runs (an ended one that nobody has reaped yet does not).
running() {
  kill -0 "$1" 2>/dev/null || return 1
  local state
  state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1)
  [[ $state != Z ]]
}

# The process ids of the workstation runs, as each run wrote it first into its log.
run_ids() { cat "$work"/*.log 2>/dev/null | sed -n 's/^started as process \([0-9]*\) .*/\1/p'; }

cleanup() {
  local pid
  for pid in $(run_ids); do
    if running "$pid"; then kill -9 "$pid" 2>/dev/null || true; fi
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" INT TERM

step() { printf '\n== %s\n' "$*"; }
indent() { awk '{ print "     " $0 }'; }  # also ends a last line that has no line end
fail() {
  echo "demo: $*" >&2
  for log in "$work"/*.log; do
    [[ -e "$log" ]] && { echo "--- $(basename "$log")" >&2; cat "$log" >&2; }
  done
  exit 1
}

# Waits up to 20 seconds for a line holding TEXT in FILE.
wait_for_line() {
  local file=$1 text=$2 i
  for ((i = 0; i < 200; i++)); do
    grep -qF -- "$text" "$file" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "no line '$text' in $(basename "$file") after 20 seconds"
}

# Waits up to 20 seconds for the process PID to end.
wait_for_end() {
  local pid=$1 i
  for ((i = 0; i < 200; i++)); do
    running "$pid" || return 0
    sleep 0.1
  done
  fail "process $pid still runs after 20 seconds"
}

show_table() { "$bin/foxsql" 'D:\Sys' "$1" | indent; }

# Starts the launcher in D:\WS as user USER on computer COMPUTER; the started runtime writes
# to LOG. Prints the run's process id.
start_workstation() {
  local computer=$1 user=$2 log=$3 code=0
  (cd "$program/WS" && COMPUTERNAME=$computer USERNAME=$user VEXA_CHECK_SECONDS=1 \
    "$bin/launcher" >"$log" 2>&1) || code=$?
  [[ $code == 1 ]] || fail "the launcher ended with $code"
  wait_for_line "$log" "started as process"
  sed -n 's/^started as process \([0-9]*\) .*/\1/p' "$log" | head -n 1
}

step "A fresh platform home: this machine is a workstation whose drive D: is the share"
echo "   \\\\acctsrv\\vexa of the file server, which holds the program folder."
cat >"$VEXA_HOME/settings.ini" <<SETTINGS
[drive D]
path = $program
type = network
share = \\\\acctsrv\\vexa
label = VEXA
serial = 1A2B-3C4D

[share \\\\acctsrv\\vexa]
path = $program
SETTINGS
"$bin/regsvr32" /s "$bin/Qrtl18.fxp"
"$bin/regsvr32" /s "$bin/vexa_ado.so"
echo "   Registered the runtime library Qrtl18.fxp and the data-access library vexa_ado.so."

step "The sample program folder D:\\ (in $program):"
bash "$root/samples/make_program_folder.sh" "$program" "$bin"
(cd "$program" && find . -type f -o -type l | sed 's|^\./||' | sort | indent)
echo "   Its table Sys\\SysVar:"
show_table "SELECT name, Value FROM SysVar"

step "Workstation ACC-PC01, user lan, starts the application with the launcher in D:\\WS:"
pc01=$(start_workstation ACC-PC01 lan "$work/pc01.log")
wait_for_line "$work/pc01.log" "other workstations on line: 0"
indent <"$work/pc01.log"

step "Workstation ACC-PC02, user minh, starts the application the same way:"
pc02=$(start_workstation ACC-PC02 minh "$work/pc02.log")
wait_for_line "$work/pc02.log" "other workstations on line: 1"
grep -E "^(started|on line|other)" "$work/pc02.log" | indent

step "ACC-PC01 now sees ACC-PC02 on line as well:"
wait_for_line "$work/pc01.log" "other workstations on line: 1"
grep -F "other workstations on line: 1" "$work/pc01.log" | indent
echo "   The table Sys\\dmuser, one row for each run, stamped with the server's clock:"
show_table "SELECT user, on_line, datei, timei, session FROM dmuser"

step "The administrator stops the application on all workstations:"
echo "   D:\\Assistant\\VexaAssistant --stop-all"
"$program/Assistant/VexaAssistant" --stop-all | indent
show_table "SELECT name, Value FROM SysVar WHERE UPPER(name) = 'SHUTDOWN'"

step "Both runs learn it at their next check and end by themselves:"
wait_for_end "$pc01"
wait_for_end "$pc02"
echo "   ACC-PC01 # lan (process $pc01):"
tail -n 1 "$work/pc01.log" | indent
echo "   ACC-PC02 # minh (process $pc02):"
tail -n 1 "$work/pc02.log" | indent
echo "   Each took its row off line before it ended:"
show_table "SELECT user, on_line, session FROM dmuser"

step "The administrator allows the workstations to run the application again:"
echo "   D:\\Assistant\\VexaAssistant --allow-all"
"$program/Assistant/VexaAssistant" --allow-all | indent
show_table "SELECT name, Value FROM SysVar WHERE UPPER(name) = 'SHUTDOWN'"

step "textconv converts a text written in TCVN3 (the Vietnamese 8-bit encoding) to UTF-8:"
cp "$root/samples/text/thongbao.txt" "$work/thongbao.txt"
echo "   The TCVN3 bytes, read as if they were Latin-1:"
iconv -f LATIN1 -t UTF-8 "$work/thongbao.txt" | indent
"$bin/textconv" "$work/thongbao.txt" "$work/thongbao-utf8.txt"
echo "   The same text after textconv thongbao.txt thongbao-utf8.txt:"
indent <"$work/thongbao-utf8.txt"

step "Done: no workstation run is left."
