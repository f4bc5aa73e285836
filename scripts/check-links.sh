#!/usr/bin/env bash
# Fails when one of the given programs loads OpenGL, GLU or DevIL: the launcher and the
# content tools are built without the engine's graphic half.
#   scripts/check-links.sh PROGRAM...
set -uo pipefail
failures=0
for program in "$@"; do
    graphic=$(ldd "$program" | grep -oE 'lib(GL|GLU|OpenGL|GLX|IL|ILU|ILUT)\.so[^ ]*' | sort -u | tr '\n' ' ')
    if [[ -n "$graphic" ]]; then
        echo "link check: $(basename "$program") loads $graphic"
        failures=$((failures + 1))
    fi
done
((failures == 0)) && echo "link check: $# program(s) load no GL, GLU or DevIL"
((failures == 0))
