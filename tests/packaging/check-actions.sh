#!/bin/sh
# Installs the build into a scratch prefix and checks that file managers find the right-click
# actions where they look, each starting Listweave with the chosen files and folders, that man
# finds the English and the Chinese manual pages, and that the main desktop entry claims no type
# that would make Listweave a default application.
# Usage: check-actions.sh BUILD_DIR
set -u
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

cmake --install "$build_dir" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
share="$prefix/share"

# has FILE LINE...: each line is in the file as written.
has() {
    file=$1
    shift
    [ -f "$file" ] || { fail "$file is not installed"; return; }
    for line in "$@"; do
        grep -qxF "$line" "$file" || fail "$file lacks: $line"
    done
}
name_en='Name=Make a Web Page with Listweave'
name_zh='Name[zh_CN]=用 Listweave 制作网页'

has "$share/kio/servicemenus/listweave.desktop" '[Desktop Entry]' 'Type=Service' \
    'MimeType=all/allfiles;inode/directory;' 'Actions=makePage;' '[Desktop Action makePage]' \
    "$name_en" "$name_zh" 'Exec=listweave --join %F'
has "$share/nemo/actions/listweave.nemo_action" '[Nemo Action]' "$name_en" "$name_zh" \
    'Exec=listweave --join %F' 'Selection=notnone' 'Extensions=any;'
has "$share/file-manager/actions/listweave.desktop" '[Desktop Entry]' 'Type=Action' 'Profiles=files;' \
    '[X-Action-Profile files]' "$name_en" "$name_zh" 'MimeTypes=all/all;' 'SelectionCount=>0' 'Exec=listweave --join %F'

# man listweave reads English; under a Chinese locale, man finds the Chinese page.
for page in "$share/man/man1/listweave.1.gz" "$share/man/zh_CN/man1/listweave.1.gz"; do
    [ -f "$page" ] || fail "$page is not installed"
done
gzip -dc "$share/man/man1/listweave.1.gz" | grep -q '^\.SH NAME$' || fail "the default manual page is not the English one"

entry="$share/applications/listweave.desktop"
desktop-file-validate "$entry" || fail "installed desktop entry"
grep -q '^MimeType=' "$entry" && fail "the main desktop entry claims MIME types"

[ $failed -eq 0 ] && echo "right-click actions: all checks passed"
exit $failed
