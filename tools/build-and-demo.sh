#!/usr/bin/env bash
# Installs the dependencies, builds the deliverables and renders a short demo
# signal through the built plug-in.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"
plugin="$PWD/build/plugin/LumetraTZ4471.so"
echo "plug-in: $plugin"
echo "AAX stand-in: $PWD/build/plugin/LumetraTZ4471.aaxdll"
if [ -x build/tools/host/lumetra_host ]; then
    build/tools/host/lumetra_host "$plugin" --demo --out "$PWD/build/demo.wav"
    echo "demo:    $PWD/build/demo.wav"
fi
