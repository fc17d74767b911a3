#!/bin/sh
# Installs the build into a scratch folder, as a user (prefix inside HOME) and
# system-wide (prefix /usr under DESTDIR, with --strip, and with a HOME that is
# no home folder), and checks where the deliverables and the factory presets
# land and that the modules are installed stripped; for a Release build, the
# build users install, also that the plug-in is small.
# Usage: check-install.sh BUILD_DIR BUILD_TYPE
set -eu
build=$1
build_type=${2:-}
scratch=$(mktemp -d /tmp/lumetra-install-XXXXXX)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

# A stripped module has no symbol table and no debugging sections left.
check_stripped() {
    if readelf -S --wide "$1" | grep -qE ' \.(symtab|debug_[a-z]+) '; then
        fail "$2 is not stripped: $(readelf -S --wide "$1" | grep -oE '\.(symtab|debug_[a-z]+)' | tr '\n' ' ')"
    fi
}

# A user install writes nothing outside the user's own folders (no factory
# presets in /opt), however HOME is spelt. Staged with DESTDIR first, so that
# a fault cannot reach the real /opt in the unstaged run below.
for home in "$scratch/home" "$scratch/home/" "$scratch//home"; do
    rm -rf "$scratch/user-stage"
    HOME="$home" DESTDIR="$scratch/user-stage" cmake --install "$build" --prefix "$scratch/home/.local" >/dev/null
    [ ! -e "$scratch/user-stage/opt" ] || fail "user install with HOME=$home wrote into /opt"
    [ -f "$scratch/user-stage$scratch/home/.vst/LumetraTZ4471.so" ] || fail "user install with HOME=$home: no ~/.vst/LumetraTZ4471.so"
done

# A home of / (or none) is nobody's home folder, so every prefix is outside
# it: the install is a system one, into <prefix>/lib/vst and /opt, and
# nothing goes into /.vst or /Documents. Staged, so the real /opt stays
# untouched even when a fault takes it for a user install.
for home in / // ""; do
    rm -rf "$scratch/no-home"
    HOME="$home" DESTDIR="$scratch/no-home" cmake --install "$build" --prefix /usr >/dev/null \
        || fail "install with HOME='$home' failed"
    [ -f "$scratch/no-home/usr/lib/vst/LumetraTZ4471.so" ] || fail "install with HOME='$home': no /usr/lib/vst/LumetraTZ4471.so"
    [ -d "$scratch/no-home/opt/Tarvin/Default Presets/LumetraTZ4471/Ver.1.0.0" ] \
        || fail "install with HOME='$home': no factory presets in /opt"
    [ ! -e "$scratch/no-home/.vst" ] && [ ! -e "$scratch/no-home/Documents" ] \
        || fail "install with HOME='$home' was taken for a user install into /"
done

# User install: HOME points into the scratch folder, never the real home.
HOME="$scratch/home" cmake --install "$build" --prefix "$scratch/home/.local" >/dev/null
[ -f "$scratch/home/.vst/LumetraTZ4471.so" ] || fail "user install: no ~/.vst/LumetraTZ4471.so"
[ -f "$scratch/home/.local/lib/LumetraTZ4471/LumetraTZ4471.aaxdll" ] || fail "user install: no AAX stand-in"
[ ! -e "$scratch/home/.local/lib/vst" ] || fail "user install also wrote <prefix>/lib/vst"
check_stripped "$scratch/home/.vst/LumetraTZ4471.so" "user install: the plug-in"
check_stripped "$scratch/home/.local/lib/LumetraTZ4471/LumetraTZ4471.aaxdll" "user install: the AAX stand-in"

# System install, staged with DESTDIR.
HOME="$scratch/home" DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr --strip >/dev/null
installed="$scratch/root/usr/lib/vst/LumetraTZ4471.so"
[ -f "$installed" ] || fail "system install: no /usr/lib/vst/LumetraTZ4471.so"
[ -f "$scratch/root/usr/lib/LumetraTZ4471/LumetraTZ4471.aaxdll" ] || fail "system install: no AAX stand-in"
[ -f "$scratch/root/usr/include/LumetraTZ4471/LumetraAax.h" ] || fail "system install: no AAX stand-in header"
check_stripped "$installed" "system install: the plug-in"
check_stripped "$scratch/root/usr/lib/LumetraTZ4471/LumetraTZ4471.aaxdll" "system install: the AAX stand-in"

# Both factory preset sets, as committed, where the editor copies them from.
presets="$scratch/root/opt/Tarvin/Default Presets/LumetraTZ4471"
for set in Ver.1.0.0 All; do
    diff -r "$(dirname "$0")/../../resources/presets/$set" "$presets/$set" >/dev/null \
        || fail "system install: factory set $set missing or different"
done

# The installed plug-in is the built one, stripped, and it still offers its
# entry points.
strip -o "$scratch/expected.so" "$build/plugin/LumetraTZ4471.so"
cmp -s "$scratch/expected.so" "$installed" || fail "installed module is not the built one stripped"
cmp -s "$installed" "$scratch/home/.vst/LumetraTZ4471.so" || fail "user and system installs differ"
[ "$(nm -D --defined-only "$installed" | awk '{print $3}' | sort | tr '\n' ' ')" = "VSTPluginMain main " ] \
    || fail "installed module lost its entry points"

if [ "$build_type" = Release ]; then
    size=$(stat -c %s "$installed")
    [ "$size" -lt $((4 * 1024 * 1024)) ] || fail "installed plug-in is $size bytes, 4 MB or more"
fi
echo "install layout ok"
