# The environment every test runs in, for test.sh and scripts/soak.sh (sourced, from the
# checkout's root, its build in build-test/): a private X server of its own (ended when
# the shell that sourced this exits), software GL without drawing threads, no sound
# device, the sanitizers' options and boxes that never wait for a player.

# A private X server for the whole-program tests; it names its display on fd 3.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
end_test_environment() { kill "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"; }
trap end_test_environment EXIT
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
