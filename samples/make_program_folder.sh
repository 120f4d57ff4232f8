#!/usr/bin/env bash
# Lays out the sample program folder in TARGET, the way the application keeps its shared
# program folder on the file server:
#
#   Sys/SysVar.dbf      the named system values M_VEXA_VER (10.0) and SHUTDOWN (0)
#   Sys/dmuser.dbf      the table of on-line users, empty
#   WS/Vfp7.exe         the FoxPro runtime: a link to vfphost of BIN_DIR
#   WS/k.fxp            the start program
#   Assistant/VexaAssistant   a copy of the assistant of BIN_DIR (it takes the program
#                       folder from where its own file lies, so a link would not do)
#   Assistant/Setting.ini, BMP/vexa.ico
#
# The tables are made by the free-table engine (foxsql of BIN_DIR), never copied, with the
# statements of Runtime/system/shared_tables.sql, which the tests and benchmarks use too.
#
#   usage: make_program_folder.sh TARGET [BIN_DIR]
#
# TARGET must not exist yet or be empty. BIN_DIR defaults to $VEXA_BIN_DIR, else build/bin of
# this repository.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [[ $# -lt 1 || $# -gt 2 ]]; then
  echo "usage: make_program_folder.sh TARGET [BIN_DIR]" >&2
  exit 2
fi
target=$1
bin=$(cd "${2:-${VEXA_BIN_DIR:-$here/../build/bin}}" && pwd)
for program in foxsql vfphost VexaAssistant; do
  if [[ ! -x "$bin/$program" ]]; then
    echo "make_program_folder.sh: $bin/$program is not built" >&2
    exit 1
  fi
done
if [[ -e "$target" && -n "$(ls -A "$target")" ]]; then
  echo "make_program_folder.sh: $target is not empty" >&2
  exit 1
fi

mkdir -p "$target"
target=$(cd "$target" && pwd)
cp -R "$here/program/." "$target/"
mkdir -p "$target/Sys"
ln -s "$bin/vfphost" "$target/WS/Vfp7.exe"
cp "$bin/VexaAssistant" "$target/Assistant/VexaAssistant"

mapfile -t schemas < <(grep '^CREATE TABLE ' "$here/../Runtime/system/shared_tables.sql")
"$bin/foxsql" "$target/Sys" "${schemas[@]}" \
  "INSERT INTO SysVar (name, Value) VALUES ('M_VEXA_VER', '10.0')" \
  "INSERT INTO SysVar (name, Value) VALUES ('SHUTDOWN', '0')" \
  >/dev/null
