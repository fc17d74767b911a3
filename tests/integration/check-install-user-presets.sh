#!/bin/sh
# A user install (prefix inside HOME) copies the first factory set into the
# user's preset folder, found in the documents folder as the plug-in finds it,
# adds only what is missing and keeps every file of the user's. Each case
# installs into a fresh scratch home. Usage: check-install-user-presets.sh BUILD_DIR
set -eu
build=$1
factory="$(cd "$(dirname "$0")/../../resources/presets/Ver.1.0.0" && pwd)"
scratch=$(mktemp -d /tmp/lumetra-user-presets-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

[ "$(find "$factory" -type f | wc -l)" -eq 13 ] || fail "the factory set does not hold 13 presets"

# install HOME [DESTDIR]: a user install with that home, quietly.
install_as_user() {
    HOME="$1" DESTDIR="${2:-}" cmake --install "$build" --prefix "$1/.local" >"$scratch/install.log" 2>&1 \
        || { cat "$scratch/install.log"; fail "user install with HOME=$1 failed"; }
}

# Every factory file in the folder, byte for byte, except those listed
# (relative paths, one a line) which must hold what the user put there.
expect_factory_set() {
    folder=$1 kept=${2:-}
    [ -d "$folder" ] || fail "no preset folder $folder"
    (cd "$factory" && find . -type f | sed 's|^\./||') | while read -r preset; do
        if printf '%s\n' "$kept" | grep -qxF "$preset"; then
            [ "$(cat "$folder/$preset")" = "mine: $preset" ] || fail "the user's $preset was replaced"
        else
            cmp -s "$factory/$preset" "$folder/$preset" || fail "$folder/$preset missing or not the factory file"
        fi
    done
}

presets_below() { echo "$1/Tarvin/Presets/LumetraTZ4471"; }

# A first install: all 13 presets in ~/Documents, created with its parents.
home="$scratch/first"
install_as_user "$home"
expect_factory_set "$(presets_below "$home/Documents")"
[ "$(find "$(presets_below "$home/Documents")" -type f | wc -l)" -eq 13 ] || fail "more or fewer than the 13 factory files"

# The user's own Init.lmtp and a changed factory preset stay as they are, a
# preset of the user's own stays, and a deleted factory preset comes back.
home="$scratch/own"
folder=$(presets_below "$home/Documents")
mkdir -p "$folder/Dual Phase"
echo "mine: Init.lmtp" >"$folder/Init.lmtp"
echo "mine: Dual Phase/Swirl-ish.lmtp" >"$folder/Dual Phase/Swirl-ish.lmtp"
echo "mine: Dual Phase/Wide Stereo.lmtp" >"$folder/Dual Phase/Wide Stereo.lmtp"
chmod 0444 "$folder/Init.lmtp"
install_as_user "$home"
expect_factory_set "$folder" "Init.lmtp
Dual Phase/Wide Stereo.lmtp"
[ "$(cat "$folder/Dual Phase/Swirl-ish.lmtp")" = "mine: Dual Phase/Swirl-ish.lmtp" ] || fail "the user's own preset changed"
rm "$folder/Multi Phase/Swirl.lmtp"
install_as_user "$home"
cmp -s "$factory/Multi Phase/Swirl.lmtp" "$folder/Multi Phase/Swirl.lmtp" || fail "a deleted factory preset did not come back"
expect_factory_set "$folder" "Init.lmtp
Dual Phase/Wide Stereo.lmtp"

# A file where a factory folder goes keeps the install going and is kept.
home="$scratch/in-the-way"
folder=$(presets_below "$home/Documents")
mkdir -p "$folder"
echo "mine" >"$folder/Phase One"
install_as_user "$home"
[ "$(cat "$folder/Phase One")" = "mine" ] || fail "a file in the way of a factory folder was replaced"
cmp -s "$factory/Multi Phase/Swirl.lmtp" "$folder/Multi Phase/Swirl.lmtp" || fail "the other presets were not added"

# The user's own links where a preset or a factory folder goes stay as they
# were, and nothing is written through them: each row is a place in the
# preset folder and what the link there points to (a file, a folder or
# nothing yet) in a folder elsewhere, which must end as it began.
home="$scratch/links"
folder=$(presets_below "$home/Documents")
elsewhere="$scratch/links-elsewhere"
links="Init.lmtp	file
Phase One	folder
Dual Phase/Wide Stereo.lmtp	nothing"
mkdir -p "$folder/Dual Phase" "$elsewhere/folder"
echo "mine" >"$elsewhere/file"
printf '%s\n' "$links" | while IFS='	' read -r place target; do ln -s "$elsewhere/$target" "$folder/$place"; done
install_as_user "$home"
printf '%s\n' "$links" | while IFS='	' read -r place target; do
    [ "$(readlink "$folder/$place")" = "$elsewhere/$target" ] || fail "the user's link $place was replaced"
done
there=$(cd "$elsewhere" && find . | sort | tr '\n' ' ')
[ "$there" = ". ./file ./folder " ] || fail "the install wrote through a link: the folder elsewhere holds $there"
[ "$(cat "$elsewhere/file")" = "mine" ] || fail "the install wrote through the link to a file"
cmp -s "$factory/Multi Phase/Swirl.lmtp" "$folder/Multi Phase/Swirl.lmtp" || fail "the other presets were not added"

# The documents folder: the first XDG_DOCUMENTS_DIR of ~/.config/user-dirs.dirs
# that names an existing folder ($HOME and a leading ~ replaced, quotes
# removed), else ~/Documents; a commented-out line or a relative path does not
# count.
# Each case: the lines of user-dirs.dirs, a folder to make (or none) and
# where the presets must go.
check_documents() {
    case_name=$1 lines=$2 make=$3 expected=$4
    home="$scratch/xdg-$case_name"
    mkdir -p "$home/.config"
    printf '%s\n' "$lines" >"$home/.config/user-dirs.dirs"
    [ -z "$make" ] || mkdir -p "$home/$make"
    install_as_user "$home"
    expect_factory_set "$(presets_below "$home/$expected")"
    found=$(find "$home" -name "Init.lmtp" | wc -l)
    [ "$found" -eq 1 ] || fail "documents case $case_name: presets in $found places"
}
check_documents quoted    'XDG_DOCUMENTS_DIR="$HOME/Docs"'          "Docs"      "Docs"
check_documents unquoted  'XDG_DOCUMENTS_DIR=$HOME/Docs'            "Docs"      "Docs"
check_documents spaced    '  XDG_DOCUMENTS_DIR = "$HOME/My Docs"  ' "My Docs"   "My Docs"
check_documents missing   'XDG_DOCUMENTS_DIR="$HOME/Gone"'          ""          "Documents"
check_documents commented '# XDG_DOCUMENTS_DIR="$HOME/Docs"'        "Docs"      "Documents"
check_documents tilde     'XDG_DOCUMENTS_DIR="~/Docs"'              "Docs"      "Docs"
check_documents relative  'XDG_DOCUMENTS_DIR="Docs"'                "Docs"      "Documents"
check_documents second    'XDG_MUSIC_DIR="$HOME/Docs"
XDG_DOCUMENTS_DIR="$HOME/Gone"
XDG_DOCUMENTS_DIR="$HOME/Docs"'                                     "Docs"      "Docs"
check_documents absolute  "XDG_DOCUMENTS_DIR=\"$scratch/xdg-absolute/Elsewhere\"" "Elsewhere" "Elsewhere"

# Staged with DESTDIR, the presets land under the stage, never in HOME, and
# what is kept is decided in the stage: a file of the user's in the stage is
# kept, and a file in HOME neither holds back the stage's copy nor is touched.
home="$scratch/staged"
staged=$(presets_below "$scratch/stage$home/Documents")
mkdir -p "$staged" "$(presets_below "$home/Documents")/Multi Phase"
echo "mine: Init.lmtp" >"$staged/Init.lmtp"
echo "mine" >"$(presets_below "$home/Documents")/Multi Phase/Swirl.lmtp"
install_as_user "$home" "$scratch/stage"
expect_factory_set "$staged" "Init.lmtp"
[ "$(cd "$home" && find . -type f)" = "./Documents/Tarvin/Presets/LumetraTZ4471/Multi Phase/Swirl.lmtp" ] \
    && [ "$(cat "$(presets_below "$home/Documents")/Multi Phase/Swirl.lmtp")" = "mine" ] \
    || fail "a staged install wrote into HOME"

# A system install leaves the user's folder alone.
home="$scratch/system"
HOME="$home" DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
[ ! -e "$home" ] && [ ! -e "$scratch/root$home" ] || fail "a system install wrote into the user's folder"
echo "user presets ok"
