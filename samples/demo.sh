#!/usr/bin/env bash
# The demo: a workstation starts the accounting application from the sample program folder.
# Drive D: is the program folder on the file server; the launcher runs in D:\WS and starts
# the runtime there, which shows the arguments it received.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/bin"

export VEXA_HOME="$root/build/demo-home"
rm -rf "$VEXA_HOME"
mkdir -p "$VEXA_HOME"
cat > "$VEXA_HOME/settings.ini" <<SETTINGS
[drive D]
path = $root/samples/program
type = network
share = \\\\acctsrv\\vexa
label = VEXA
serial = 1A2B-3C4D

[share \\\\acctsrv\\vexa]
path = $root/samples/program
SETTINGS

# A fresh platform home is a fresh workstation: install the platform's own server libraries.
"$bin/regsvr32" /s "$bin/vexa_ado.so"

echo "== platform home: $VEXA_HOME (drive D: is $root/samples/program)"
cd "$root/samples/program/WS"
echo "== running the launcher in D:\\WS"
set +e
"$bin/launcher"
code=$?
set -e
echo "== launcher ended with exit code $code, without waiting for the runtime"
sleep 1  # the runtime runs on its own; give it a moment to show its arguments
