#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks what it holds: the files, the
# dependencies, a k26 that runs from the unpacked tree, the manual pages (with man, where it is
# installed) and k26's bash completion.
# Usage: check_deb.sh BUILD_DIR [CPACK]
set -euo pipefail
build=$1
cpack=${2:-cpack}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && "$cpack" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB"; }
debs=("$work"/out/*.deb)
[ -f "${debs[0]}" ] || fail "no .deb made"
deb=${debs[0]}

dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/files"
for f in ./usr/bin/k26 ./usr/bin/k26panel ./usr/bin/k26designer \
         ./usr/share/hvn-k26/language.ini \
         ./usr/share/applications/k26designer.desktop \
         ./usr/share/icons/hicolor/scalable/apps/k26designer.svg \
         ./usr/share/mime/packages/k26designer.xml \
         ./usr/share/man/man1/k26.1 ./usr/share/man/man1/k26panel.1 \
         ./usr/share/man/man1/k26designer.1 \
         ./usr/share/bash-completion/completions/k26; do
    grep -qx -- "$f" "$work/files" || fail "$f missing from the package"
done

info=$(dpkg-deb -I "$deb")
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
for p in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 qt6-qpa-plugins fonts-wqy-microhei; do
    grep -q "\b$p\b" <<<"$depends" || fail "Depends lacks $p: $depends"
done
grep -q '^ Package: hvn-k26$' <<<"$info" || fail "package name: $info"

root=$work/root
dpkg-deb -x "$deb" "$root"
"$root/usr/bin/k26" --help >"$work/help" || fail "k26 --help from the package"
grep -q '^Usage: k26 <command>' "$work/help" || fail "k26 --help says: $(cat "$work/help")"
grep -q '^  diff ' "$work/help" || fail "k26 --help lists no diff"

if command -v man >/dev/null; then
    for page in k26 k26panel k26designer; do
        out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1" 2>"$work/warn")
        [ ! -s "$work/warn" ] || fail "man $page: $(cat "$work/warn")"
        grep -q '^NAME' <<<"$out" || fail "man $page shows no NAME"
        grep -q "^ *$page - " <<<"$out" || fail "man $page names another program"
    done
else
    echo "man is not installed: the manual pages were not rendered"
fi

completion=$(PATH="$root/usr/bin:$PATH" bash -c '
    source "$1"
    COMP_WORDS=(k26 di); COMP_CWORD=1; _k26; echo "${COMPREPLY[*]}"
    COMP_WORDS=(k26 check --st); COMP_CWORD=2; _k26; echo "${COMPREPLY[*]}"' _ \
    "$root/usr/share/bash-completion/completions/k26")
[ "$completion" = $'diff\n--strict' ] || fail "completion gave: $completion"
echo "package ok: $(basename "$deb")"
