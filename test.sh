#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer build in build-test/ and runs every
# test headless (its own Xvfb, no sound device), in parallel. Ends with CTest's summary.
set -euo pipefail
cd "$(dirname "$0")"

bash scripts/install-packages.sh
bash scripts/check-includes.sh

# The compiler cache keeps one folder for the machine, shared by every checkout: paths
# count from the checkout's root and the build folder's own name is left out, so a fresh
# clone elsewhere finds what an earlier build compiled (the unity batches name their sources
# relative to the checkout, cmake/UnityBatches.cmake). A precompiled header names its files
# by absolute path, so the units that read one are compiled again in each checkout
# (cmake/PrecompiledHeaders.cmake, which also sets the sloppiness such units need).
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
export CCACHE_BASEDIR=$PWD
export CCACHE_NOHASHDIR=1
# A unit the cache lacks is keyed by the files the compiler names in its dependency file
# (every build here writes one for Ninja), instead of by the unit preprocessed a second
# time beforehand: a fifth of a header set unit's time, and the cache's whole cost when
# it is empty. A unit it has is found as before, by its source and the files it read.
export CCACHE_DEPEND=1

jobs=$(nproc)
# clang builds this cold in four fifths of GCC's time (27 against 34 minutes on two
# cores; the launcher's Qt test units in two thirds), and its game plays as fast; the
# release build (play.sh) stays with the system's compiler, so both are kept building.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLOWMARSH_SANITIZE=ON -DGLOWMARSH_BENCH=OFF \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
# Beside everything else, each library's header compiled alone with the library's own include
# folders (cmake/HeaderSets.cmake): a header that goes up a layer or lacks an include fails here.
# Some 500 small units, compiled without sanitizers or debug information, as each only shows
# that its header parses, and reading the standard library as clang's modules of libc++,
# built once: a fourteenth of a cold build's CPU time, where parsing the standard headers
# in every unit took a third. The compiler cache passes them through; nothing is compiled
# again while they are up to date.
cmake --build build-test --parallel "$jobs" --target all all_verify_interface_header_sets

source scripts/test-environment.sh

# One test more than there are cores: a test spends about a sixth of its time waiting
# (an X server or a program of its own starting, a game waiting for the launcher), and
# another test fills it. On two cores the suite took 425 s instead of 493.
ctest --test-dir build-test --parallel "$((jobs + 1))" --output-on-failure --timeout 300
