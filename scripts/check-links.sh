#!/usr/bin/env bash
# Fails when one of the given programs uses OpenGL, GLU or DevIL: the launcher and the
# content tools are built without the engine's graphic half.
#   scripts/check-links.sh PROGRAM...
# A program fails when it names a graphic library among its own (NEEDED), calls a gl*,
# glu*, il*, ilu* or ilut* function, or loads a graphic library at all. The one
# exception: the GL dispatch libraries (libOpenGL, libGLX, libEGL) that Qt's GUI
# library needs for its own OpenGL support may sit below that library.
set -uo pipefail
graphic='lib(GL|GLU|OpenGL|GLX|EGL|GLdispatch|IL|ILU|ILUT)\.so[0-9.]*'
qt_own='lib(OpenGL|GLX|EGL|GLdispatch)\.so'
failures=0
fail() {
    echo "link check: $1"
    failures=$((failures + 1))
}
for program in "$@"; do
    name=$(basename "$program")
    if [[ ! -f "$program" ]]; then
        fail "$name is not there"
        continue
    fi
    own=$(readelf -d "$program" | grep NEEDED | grep -oE "$graphic" | sort -u | tr '\n' ' ')
    [[ -n "$own" ]] && fail "$name needs $own"
    calls=$(nm -D --undefined-only "$program" | awk '{print $NF}' | grep -E '^(gl|glu|il|ilu|ilut)[A-Z]' | head -5 | tr '\n' ' ')
    [[ -n "$calls" ]] && fail "$name calls $calls"
    # Read once: grep -q ending a pipe early would fail it under pipefail.
    libraries=$(ldd "$program")
    loaded=$(grep -oE "$graphic" <<<"$libraries" | sort -u)
    if grep -q 'libQt6Gui\.so' <<<"$libraries"; then
        loaded=$(grep -vE "$qt_own" <<<"$loaded")
    fi
    loaded=$(tr '\n' ' ' <<<"$loaded" | sed 's/ *$//')
    [[ -n "$loaded" ]] && fail "$name loads $loaded"
done
((failures == 0)) && echo "link check: $# program(s) use no GL, GLU or DevIL"
((failures == 0))
