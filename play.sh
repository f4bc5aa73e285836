#!/usr/bin/env bash
# Installs what is missing, builds the Release build in build/ and starts the game
# in its installation folder on the bundled demo content.
set -euo pipefail
cd "$(dirname "$0")"

bash scripts/install-packages.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLOWMARSH_TESTS=OFF -DGLOWMARSH_BENCH=OFF >/dev/null
cmake --build build --parallel "$(nproc)"

cd build/install
exec ./Glowmarsh "$@"
