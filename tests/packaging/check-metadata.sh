#!/bin/sh
# Checks what the package installs for the desktop as the ecosystem's own tools check it: the
# desktop entry, the AppStream metainfo, the manual pages (no warnings from man), and the hicolor
# icons (each PNG of its folder's size). Usage: check-metadata.sh SOURCE_DIR
set -u
source_dir=$1
failed=0
fail() { echo "FAIL: $*"; failed=1; }

desktop-file-validate "$source_dir/resources/listweave.desktop" || fail "desktop entry"
grep -q '^Exec=listweave --join %F$' "$source_dir/resources/listweave.desktop" || fail "desktop entry does not pass files (%F)"
for key in 'Name\[zh_CN\]' 'Comment\[zh_CN\]' 'GenericName' 'Categories'; do
    grep -q "^$key=" "$source_dir/resources/listweave.desktop" || fail "desktop entry lacks $key"
done

appstreamcli validate --no-net --pedantic "$source_dir/resources/org.example.listweave.metainfo.xml" || fail "metainfo"

for page in resources/man/en/listweave.1 resources/man/listweave.1; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$source_dir/$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "manual page $page: $warnings"
done

for side in 16 32 48 64 128 256; do
    icon="$source_dir/resources/icons/hicolor/${side}x${side}/apps/listweave.png"
    # The PNG header holds the width and the height as 32-bit big-endian numbers from byte 16.
    size=$(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8 }')
    [ "$size" = "${side}x${side}" ] || fail "$icon is $size"
done
grep -q '<svg' "$source_dir/resources/icons/hicolor/scalable/apps/listweave.svg" || fail "scalable icon"

[ $failed -eq 0 ] && echo "package metadata: all checks passed"
exit $failed
