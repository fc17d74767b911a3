#!/bin/sh
# Installs the build twice into a scratch folder, as a user (prefix inside
# HOME) and system-wide (prefix /usr under DESTDIR), and checks where the
# deliverables land. Usage: check-install.sh BUILD_DIR
set -eu
build=$1
scratch=$(mktemp -d /tmp/lumetra-install-XXXXXX)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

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

# The installed plug-in is the built one.
cmp -s "$build/plugin/LumetraTZ4471.so" "$scratch/root/usr/lib/vst/LumetraTZ4471.so" || fail "installed module differs"
echo "install layout ok"
