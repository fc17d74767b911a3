#!/bin/sh
# The user manual: a system-wide install (prefix /usr, staged with DESTDIR)
# puts it where the plug-in looks, /opt/Tarvin/User Manuals; a user install
# (prefix inside HOME) leaves /opt alone. Usage: check-install-manual.sh BUILD_DIR
set -eu
build=$1
scratch=$(mktemp -d /tmp/lumetra-manual-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

built="$build/manual/LumetraTZ4471 Manual.pdf"
[ -f "$built" ] || fail "the build made no manual"
[ "$(head -c 5 "$built")" = "%PDF-" ] || fail "the manual is no PDF"

HOME="$scratch/home" DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
cmp -s "$built" "$scratch/root/opt/Tarvin/User Manuals/LumetraTZ4471 Manual.pdf" \
    || fail "system install: manual missing from /opt/Tarvin/User Manuals"

HOME="$scratch/home" DESTDIR="$scratch/user" cmake --install "$build" --prefix "$scratch/home/.local" >/dev/null
[ ! -e "$scratch/user/opt" ] || fail "user install wrote into /opt"
echo "manual install ok"
