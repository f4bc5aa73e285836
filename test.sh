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

# A private X server for the whole-program tests; it names its display on fd 3.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 600); do   # a minute: a loaded machine can take over ten seconds
    [[ -s "$display_file" ]] && break
    sleep 0.1
done
display_number=$(head -n 1 "$display_file")
[[ -n "$display_number" ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display_number"

# The software renderer draws on the calling thread: a test program has no threads of
# Mesa's drawing beside its own.
export LP_NUM_THREADS=0
# Every game a test starts compiles the shaders of the fixed-function states it draws
# with, the same few hundred in every game: Mesa's shader cache keeps them in the build
# folder (not the home folder), so a game loads what an earlier one compiled. On two
# cores the suite took 1,210 CPU-s instead of 1,262 (616 s instead of 642), every test
# passing as before. Its writer thread stays alive through the leak check, as any thread
# may since the option below (intercept_tls_get_addr=0).
export MESA_SHADER_CACHE_DIR=$PWD/build-test/shader-cache
unset MESA_SHADER_CACHE_DISABLE
export SDL_AUDIODRIVER=dummy
export ALSOFT_DRIVERS=null
# AddressSanitizer keeps freed memory out of use for a while to catch a use after free:
# 16 MB of it rather than 256 (a program then reuses its memory instead of faulting in
# fresh pages: a game's heap at half the size), and the stacks of an allocation and of
# its free recorded ten frames deep rather than thirty (the faulting access's own stack
# is whole). Together they take half the CPU time off a test that builds scenes or
# windows again and again, a fifth off a level's load and play, nothing off pure
# computation; a use after free is still caught, with its allocation and free named.
# Programs the tests start without their leak report inherit these options (see
# tests/support/SanitizerOptions.h).
# The sanitizer is not told of each thread's blocks of thread-local storage for libraries
# loaded at run time (Mesa's driver): this clang's runtime guesses a block's bounds from
# a header an old C library put before it, and a block today's library places 16 bytes
# past a page boundary is read as one. Its "bounds" then come from the allocator's own
# bookkeeping, and the leak check's tracer crashed on them ("Tracer caught signal 11",
# one GL test program in a run now and then, after all its tests had passed). The guess
# finds no other block on this C library, so the leak check scans what it scanned before:
# the blocks themselves are heap memory the loader allocated, which it keeps as reachable.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:quarantine_size_mb=16:thread_local_quarantine_size_kb=64:malloc_context_size=10:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TORV_BOX_ANSWER=no   # message boxes print on stderr and never wait for a player
export GLOWMARSH_SWAP_INTERVAL=0   # frames as fast as they come, not at the display's refresh

# One test more than there are cores: a test spends about a sixth of its time waiting
# (an X server or a program of its own starting, a game waiting for the launcher), and
# another test fills it. On two cores the suite took 425 s instead of 493.
ctest --test-dir build-test --parallel "$((jobs + 1))" --output-on-failure --timeout 300
