#!/bin/sh
# Checks the Windows packages under Wine, in the prefix that WINEPREFIX names: the installer
# installs silently for the user, the installed program writes a page from the command line, the
# Explorer verb is registered, and the uninstaller leaves nothing behind; the portable zip runs from
# a folder of its own. Usage: check-windows-packages.sh INSTALLER ZIP
set -eu
installer="$1"
zip="$2"
here="$(cd "$(dirname "$0")" && pwd)"
run="$here/../../scripts/wine-run"
: "${WINEPREFIX:?}"
user_dir="$(ls -d "$WINEPREFIX"/drive_c/users/* | grep -v '/Public$' | head -n 1)"
programs="$user_dir/AppData/Local/Programs/Listweave"
menu="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Listweave.lnk"
work="$(mktemp -d "$WINEPREFIX/drive_c/listweave-check.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failed=0
check() { # description, then the command that must succeed
    what="$1"
    shift
    if "$@" > /dev/null 2>&1; then echo "ok: $what"; else echo "FAILED: $what"; failed=1; fi
}
has_key() { "$run" reg query "$1" > /dev/null 2>&1; }
lacks_key() { ! has_key "$1"; }
gone() { # the uninstaller goes on in a copy of its own; give it time to finish
    for _ in $(seq 1 60); do [ ! -e "$1" ] && return 0; sleep 1; done
    return 1
}
windows_path() { # drive C: is the prefix's drive_c, Z: the Linux root
    case "$1" in
    "$WINEPREFIX/drive_c"/*) echo "C:${1#"$WINEPREFIX/drive_c"}" | tr / '\\' ;;
    *) echo "Z:$1" | tr / '\\' ;;
    esac
}

printf 'hello\n' > "$work/一 two.txt"
"$run" "$(windows_path "$installer")" /S
check "installed for the user without asking" test -f "$programs/listweave.exe"
check "Start-menu entry" test -f "$menu"
check "uninstaller" test -f "$programs/uninstall.exe"
check "Explorer verb for files" has_key 'HKCU\Software\Classes\*\shell\Listweave\command'
check "Explorer verb for folders" has_key 'HKCU\Software\Classes\Directory\shell\Listweave\command'
"$run" reg query 'HKCU\Software\Classes\Directory\shell\Listweave\command' | tr -d '\r' | grep -q 'listweave.exe" "%1"' \
    && echo "ok: the verb opens Listweave with the chosen item" || { echo "FAILED: verb command"; failed=1; }
"$run" "$(windows_path "$programs/listweave.exe")" -o "$(windows_path "$work/page.htm")" "$(windows_path "$work/一 two.txt")"
check "the installed program writes a page from the command line" \
    grep -qF "href='$(windows_path "$work")\\%E4%B8%80%20two.txt'" "$work/page.htm"

"$run" "$(windows_path "$programs/uninstall.exe")" /S
check "the uninstaller removes the program" gone "$programs"
check "and the Start-menu entry" gone "$menu"
check "and the verb for files" lacks_key 'HKCU\Software\Classes\*\shell\Listweave'
check "and the verb for folders" lacks_key 'HKCU\Software\Classes\Directory\shell\Listweave'
check "and its uninstall entry" lacks_key 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Listweave'
check "and its own key" lacks_key 'HKCU\Software\Listweave'

(cd "$work" && cmake -E tar xf "$zip")
"$run" "$(windows_path "$work/Listweave/listweave.exe")" -o "$(windows_path "$work/portable.htm")" "$(windows_path "$work/一 two.txt")"
check "the portable program runs from any folder" test -s "$work/portable.htm"
exit $failed
