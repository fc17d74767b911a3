#!/bin/sh
# The user manual: a system-wide install (prefix /usr, staged with DESTDIR)
# puts it where the plug-in looks, /opt/Tarvin/User Manuals; a user install
# (prefix inside HOME) leaves /opt alone; what a reader copies from it is
# plain ASCII. Usage: check-install-manual.sh BUILD_DIR
set -eu
build=$1
scratch=$(mktemp -d /tmp/lumetra-manual-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

built="$build/manual/LumetraTZ4471 Manual.pdf"
[ -f "$built" ] || fail "the build made no manual"
[ "$(head -c 5 "$built")" = "%PDF-" ] || fail "the manual is no PDF"

# Paths and commands copy out of the PDF as plain ASCII: a tilde typeset as
# a raised accent (U+02DC) or dashes as minus signs (U+2212) would make a
# copied path or command fail.
pdftotext -enc UTF-8 "$built" "$scratch/manual.txt" || fail "pdftotext could not read the manual"
for copied in "~/.vst" "cmake --install" "~/Documents/Tarvin/Presets/LumetraTZ4471" \
              "~/Documents/Tarvin/Settings/LumetraTZ4471.setting" "/opt/Tarvin/Default Presets/LumetraTZ4471" \
              "/opt/Tarvin/User Manuals/LumetraTZ4471 Manual.pdf"; do
    grep -qF -- "$copied" "$scratch/manual.txt" || fail "the manual's text lacks \"$copied\" in plain ASCII"
done
for glyph in "$(printf '\313\234')" "$(printf '\342\210\222')"; do
    ! grep -nF -- "$glyph" "$scratch/manual.txt" || fail "the manual has a character that does not copy as typed: $glyph"
done

HOME="$scratch/home" DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
cmp -s "$built" "$scratch/root/opt/Tarvin/User Manuals/LumetraTZ4471 Manual.pdf" \
    || fail "system install: manual missing from /opt/Tarvin/User Manuals"

HOME="$scratch/home" DESTDIR="$scratch/user" cmake --install "$build" --prefix "$scratch/home/.local" >/dev/null
[ ! -e "$scratch/user/opt" ] || fail "user install wrote into /opt"
echo "manual install ok"
