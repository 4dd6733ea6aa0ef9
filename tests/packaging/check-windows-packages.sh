#!/bin/sh
# Checks the Windows packages under Wine, in the prefix that WINEPREFIX names: the installer
# installs silently for the user, the installed program writes a visible page from the command line
# and reads it back, a read-only folder is named as such and leaves the old page whole, the Explorer
# verb is registered and its launches join one window, a reinstall elsewhere leaves one copy, and
# the uninstaller leaves nothing behind; the portable zip runs from a folder of its own.
# Usage: check-windows-packages.sh INSTALLER ZIP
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
trap 'chattr -i "$work/read-only" 2> /dev/null; rm -rf "$work"' EXIT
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
"$run" reg query 'HKCU\Software\Classes\Directory\shell\Listweave\command' | tr -d '\r' | grep -q 'listweave.exe" --join "%1"' \
    && echo "ok: the verb opens Listweave with the chosen item, joining the open window" || { echo "FAILED: verb command"; failed=1; }
"$run" reg query 'HKCU\Software\Classes\*\shell\Listweave' /v MultiSelectModel | tr -d '\r' | grep -q 'Player' \
    && echo "ok: the verb shows for any number of items" || { echo "FAILED: verb's MultiSelectModel"; failed=1; }
"$run" "$(windows_path "$programs/listweave.exe")" -o "$(windows_path "$work/page.htm")" "$(windows_path "$work/一 two.txt")"
check "the installed program writes a page from the command line" \
    grep -qF "href='$(windows_path "$work")\\%E4%B8%80%20two.txt'" "$work/page.htm"
"$run" attrib "$(windows_path "$work/page.htm")" | tr -d '\r' | grep -q '^ *A  *[A-Z]:' \
    && echo "ok: the new page is not hidden" || { echo "FAILED: the new page is hidden"; failed=1; }
cp "$work/page.htm" "$work/before.htm"
"$run" "$(windows_path "$programs/listweave.exe")" --from-page "$(windows_path "$work/page.htm")" \
    -o "$(windows_path "$work/page.htm")"
check "the design's page reopens and is written again byte for byte" cmp "$work/before.htm" "$work/page.htm"
# A folder where no file may be made, over an existing page: Wine refuses the new file as Linux
# does, by the folder's mode for a user and, for root, whom no mode stops, by its immutable flag.
mkdir "$work/read-only"
cp "$work/page.htm" "$work/read-only/page.htm"
chmod a-w "$work/read-only"
chattr +i "$work/read-only" 2> /dev/null || true
"$run" "$(windows_path "$programs/listweave.exe")" --language zh -o "$(windows_path "$work/read-only/page.htm")" \
    --title other "$(windows_path "$work/一 two.txt")" 2> "$work/read-only.err" || true
chattr -i "$work/read-only" 2> /dev/null || true
chmod u+w "$work/read-only"
check "a read-only folder is named as such" grep -qF "没有在文件夹“$(windows_path "$work/read-only")”中创建文件的权限" "$work/read-only.err"
check "not as a page in use" test "$(grep -c '文件正被其他程序使用' "$work/read-only.err")" -eq 0
check "and the old page stays whole" cmp "$work/page.htm" "$work/read-only/page.htm"
check "Start-menu entry starts in the documents folder" grep -qaE 'Documents|D.o.c.u.m.e.n.t.s' "$menu"

# Four launches as the verb makes them for four chosen files, one file each, on a virtual display:
# the first opens the window and stays; the others hand their file to it and end. (tst_join finds
# the files in the list.) They show their windows as on Windows: the package has no offscreen
# platform, which the test scripts ask for.
program="$(windows_path "$programs/listweave.exe")"
for n in 1 2 3 4; do printf 'x\n' > "$work/verb $n.txt"; done
display=":$((100 + $$ % 100))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
sleep 2
DISPLAY="$display" QT_QPA_PLATFORM=windows "$run" "$program" --join "$(windows_path "$work/verb 1.txt")" > /dev/null 2>&1 &
first=$!
# The first window listens before it shows; on a loaded machine Wine may take long to show it.
shown=0
while [ "$shown" -lt 180 ] && ! DISPLAY="$display" xwininfo -root -tree 2> /dev/null | grep -q '"Listweave"'; do
    sleep 1
    shown=$((shown + 1))
done
joined=0
for n in 2 3 4; do
    DISPLAY="$display" QT_QPA_PLATFORM=windows timeout 60 "$run" "$program" --join "$(windows_path "$work/verb $n.txt")" \
        > /dev/null 2>&1 && joined=$((joined + 1))
done
check "four verb launches end in one program: three handed their file over and ended" test "$joined" -eq 3
check "and the first one holds the window" kill -0 "$first"
kill "$first" "$xvfb" 2> /dev/null || true
wait "$first" "$xvfb" 2> /dev/null || true

elsewhere="$(windows_path "$work/elsewhere")"
"$run" "$(windows_path "$installer")" /S "/D=$elsewhere"
check "a reinstall in another folder leaves one copy" gone "$programs"
check "in the folder asked for" test -f "$work/elsewhere/listweave.exe"
programs="$work/elsewhere"

"$run" "$(windows_path "$programs/uninstall.exe")" /S
check "the uninstaller removes the program" gone "$programs"
check "and the Start-menu entry" gone "$menu"
check "and the verb for files" lacks_key 'HKCU\Software\Classes\*\shell\Listweave'
check "and the verb for folders" lacks_key 'HKCU\Software\Classes\Directory\shell\Listweave'
check "and its uninstall entry" lacks_key 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Listweave'
check "and its own key" lacks_key 'HKCU\Software\Listweave'
check "and no empty key above the verbs" lacks_key 'HKCU\Software\Classes\*\shell'
"$run" reg export 'HKCU\Software' "$(windows_path "$work/after.reg")" /y > /dev/null 2>&1
registry_clean() { # of ours; Wine keeps its own record of the Start-menu entries it mirrored
    ! iconv -f UTF-16 -t UTF-8 "$work/after.reg" | awk '/^\[/ { wine = index($0, "\\Software\\Wine") > 0 } !wine' \
        | grep -qi listweave
}
check "nothing of ours is left in the registry" registry_clean

(cd "$work" && cmake -E tar xf "$zip")
"$run" "$(windows_path "$work/Listweave/listweave.exe")" -o "$(windows_path "$work/portable.htm")" "$(windows_path "$work/一 two.txt")"
check "the portable program runs from any folder" test -s "$work/portable.htm"
exit $failed
