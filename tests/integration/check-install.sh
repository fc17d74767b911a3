#!/bin/sh
# Installs the build into a scratch folder, as a user (prefix inside HOME) and
# system-wide (prefix /usr under DESTDIR), and checks where the deliverables
# and the factory presets land. Usage: check-install.sh BUILD_DIR
set -eu
build=$1
scratch=$(mktemp -d /tmp/lumetra-install-XXXXXX)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

# A user install writes nothing outside the user's own folders (no factory
# presets in /opt), however HOME is spelt. Staged with DESTDIR first, so that
# a fault cannot reach the real /opt in the unstaged run below.
for home in "$scratch/home" "$scratch/home/" "$scratch//home"; do
    rm -rf "$scratch/user-stage"
    HOME="$home" DESTDIR="$scratch/user-stage" cmake --install "$build" --prefix "$scratch/home/.local" >/dev/null
    [ ! -e "$scratch/user-stage/opt" ] || fail "user install with HOME=$home wrote into /opt"
    [ -f "$scratch/user-stage$scratch/home/.vst/LumetraTZ4471.so" ] || fail "user install with HOME=$home: no ~/.vst/LumetraTZ4471.so"
done

# User install: HOME points into the scratch folder, never the real home.
HOME="$scratch/home" cmake --install "$build" --prefix "$scratch/home/.local" >/dev/null
[ -f "$scratch/home/.vst/LumetraTZ4471.so" ] || fail "user install: no ~/.vst/LumetraTZ4471.so"
[ -f "$scratch/home/.local/lib/LumetraTZ4471/LumetraTZ4471.aaxdll" ] || fail "user install: no AAX stand-in"
[ ! -e "$scratch/home/.local/lib/vst" ] || fail "user install also wrote <prefix>/lib/vst"

# System install, staged with DESTDIR.
HOME="$scratch/home" DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
[ -f "$scratch/root/usr/lib/vst/LumetraTZ4471.so" ] || fail "system install: no /usr/lib/vst/LumetraTZ4471.so"
[ -f "$scratch/root/usr/lib/LumetraTZ4471/LumetraTZ4471.aaxdll" ] || fail "system install: no AAX stand-in"
[ -f "$scratch/root/usr/include/LumetraTZ4471/LumetraAax.h" ] || fail "system install: no AAX stand-in header"

# Both factory preset sets, as committed, where the editor copies them from.
presets="$scratch/root/opt/Tarvin/Default Presets/LumetraTZ4471"
for set in Ver.1.0.0 All; do
    diff -r "$(dirname "$0")/../../resources/presets/$set" "$presets/$set" >/dev/null \
        || fail "system install: factory set $set missing or different"
done

# The installed plug-in is the built one.
cmp -s "$build/plugin/LumetraTZ4471.so" "$scratch/root/usr/lib/vst/LumetraTZ4471.so" || fail "installed module differs"
echo "install layout ok"
