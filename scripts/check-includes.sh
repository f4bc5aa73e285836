#!/usr/bin/env bash
# Fails on an include that goes up a layer. The layers, lowest first:
#   Platform  <-  Base  <-  engine (Torv/torvStatic)  <-  game (Glowmarsh)
# Handover and the launcher stand on Base and Platform; the content tools on those, the
# launcher's data library and the engine's runtime half (Runtime, Maths, Archive).
# Tests may include anything, and nothing may include a test. Only Platform includes
# SDL, OpenAL, libsndfile or libxmp; only the engine's graphic half, the game and the
# tests include GL or DevIL. The build's own include folders already refuse most of this;
# the check also names the rule that was broken.
set -uo pipefail
cd "$(dirname "$0")/.."

engine_runtime='torvStatic/(Runtime|Maths|Archive)/'
engine_any='torvStatic/'
# folder : what its quoted includes may name (an extended regex on the include's path)
rules=(
    "Platform:^Platform/"
    "Base:^(Base|Platform)/"
    "Torv/torvStatic:^(${engine_any}|Base/|Platform/)"
    "Handover:^(Handover|Base|Platform)/"
    "Glowmarsh:^(Glowmarsh/|${engine_any}|Handover/|Base/|Platform/)"
    "Launcher:^(Launcher/|Handover/|Base/|Platform/)"
    "tools:^(tools/|Launcher/|Handover/|Base/|Platform/|${engine_runtime})"
)
system_rules=(
    "SDL|AL/|sndfile|xmp:^Platform/|^tests/"
    "GL/|IL/:^Torv/torvStatic/(Textures|View|Models|Particles|Movie)/|^Glowmarsh/|^tests/"
)

failures=0
report() { echo "include check: $1"; failures=$((failures + 1)); }

for rule in "${rules[@]}"; do
    folder=${rule%%:*}
    allowed=${rule#*:}
    while IFS=: read -r file _ line; do
        name=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$line")
        # A header beside the including file is the file's own business.
        [[ -e "$(dirname "$file")/$name" ]] && continue
        grep -qE "$allowed" <<<"$name" || report "$file includes \"$name\", above its layer"
    done < <(grep -rnE '^\s*#\s*include "' "$folder" --include='*.h' --include='*.cpp' 2>/dev/null)
done

# The engine's runtime half knows nothing of its graphic half.
while IFS=: read -r file _ line; do
    name=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$line")
    grep -qE '^torvStatic/(Textures|View|Models|Sound|Input|Particles|Movie)/|^torvStatic/EngineServices' <<<"$name" \
        && report "$file includes \"$name\": the engine's runtime half includes its graphic half"
done < <(grep -rnE '^\s*#\s*include "' Torv/torvStatic/Runtime Torv/torvStatic/Maths Torv/torvStatic/Archive \
             --include='*.h' --include='*.cpp' 2>/dev/null)

for rule in "${system_rules[@]}"; do
    headers=${rule%%:*}
    allowed=${rule#*:}
    while IFS=: read -r file _ _; do
        grep -qE "$allowed" <<<"$file" || report "$file includes a system header it may not ($headers)"
    done < <(grep -rnE "^\s*#\s*include <(${headers})" Platform Base Torv Handover Glowmarsh Launcher tools \
                 --include='*.h' --include='*.cpp' 2>/dev/null)
done

# Nothing outside tests/ reaches into tests/, by include or by build rule.
while IFS= read -r hit; do
    report "$hit reaches into tests/"
done < <(grep -rnE '#include "(\.\./)*tests/|/tests/' Platform Base Torv Handover Glowmarsh Launcher tools \
             --include='*.h' --include='*.cpp' --include=CMakeLists.txt 2>/dev/null)

if ((failures > 0)); then
    echo "include check: $failures include(s) go up a layer"
    exit 1
fi
echo "include check: every include stays within its layer"
