#!/bin/sh
# Starts a private accessibility bus on a virtual X display, shows the windows and reads them as a
# screen reader does. Usage: run-atspi.sh SHOW-WINDOWS-PROGRAM
# Qt's offscreen platform has no accessibility bridge, so this one test runs on xcb under Xvfb.
set -eu
program=$1
here=$(dirname "$0")
exec timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- sh -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
    "$1" > "${TMPDIR:-/tmp}/showwindows.$$" &
    shown=$!
    trap "kill $shown $launcher 2>/dev/null" EXIT
    for i in $(seq 100); do grep -q ready "${TMPDIR:-/tmp}/showwindows.$$" && break; sleep 0.1; done
    rm -f "${TMPDIR:-/tmp}/showwindows.$$"
    /usr/bin/python3 "$2" "$(basename "$1")"
' sh "$program" "$here/atspidump.py"
