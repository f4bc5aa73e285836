#!/usr/bin/env bash
# Fails on an include that goes up a layer. The layers, lowest first:
#   Platform  <-  Base  <-  engine (Torv/torvStatic)  <-  game (Glowmarsh)
# Handover and the launcher stand on Base and Platform; the content tools on those, the
# launcher's data library and the engine's runtime half (Runtime, Maths, Archive).
# Tests may include anything, and nothing may include a test. Only Platform includes
# SDL, OpenAL, libsndfile or libxmp; only the engine's graphic half, the game and the
# tests include GL or DevIL. The build's own include folders already refuse most of this;
# the check also names the rule that was broken. An include names its file from the root
# of an include folder (a quoted one also beside the including file), never by climbing
# with "..": such a path slips past the rules below, which read the path an include spells
# ("../devices/X.h" from obstacles/), and past the include folders, which resolve it
# through the source tree ("../objects/X.h" from core/).
# The check reads an include as the preprocessor does: spaces or tabs may come before and
# after the "#" and before the name, and the name may be quoted or in angle brackets, as
# the include folders serve both. One in angle brackets is the project's when its path
# starts with a folder the rules name (project_roots below) or climbs; any other is a
# system header, which only the system-header rules read.
#
# Inside the game, lowest first:  core  <-  level  <-  objects  <-  flow  <-  shell
#   Each layer is a library of its own that sees only the layers below it, so the build
#   refuses an include that goes up; the check names the rule.
#   core/ and level/ never include objects/: the objects' classes reach them through the
#     class registries the program's start fills; core/ never includes level/.
#   objects/ never include flow/ or shell/: what the flow asks of the hero is in core/.
#   Inside objects/, each area (paths, devices, obstacles, minigames, scenery, creatures,
#     scripting, player, and any folder added there that is no corner) is a room of its
#     own: it includes of the objects only the shared room's corners and itself. The
#     corners (object_corners below) are what several areas use: piece/ (the families'
#     bases), tiles/ (the path-tile engine and its gems), face/ (the characters' eyes,
#     mouths and gestures), crossbow/ and links/ (the interfaces through which one area
#     reaches another: CagedCreature, BlastText...). A corner includes no area, and of
#     the other corners only those its row names, each of them earlier in the table, so
#     they never lean on each other: piece/, links/ and face/ stand on no other corner,
#     tiles/ on piece/ and links/, crossbow/ on piece/. Only the class table
#     (LevelClassTable.cpp, the one file directly in objects/) names the areas' builders,
#     and no area or corner includes it.
#   flow/ includes of objects/ only what the flow itself builds, the ambient sound (the
#     one header of the objects its library sees), and never shell/.
#   shell/ stands on the flow and includes no objects/: the program's start (main.cpp)
#     registers their classes.
#
# Usage: check-includes.sh [tree root]   (the repository's root by default)
set -uo pipefail
cd "${1:-$(dirname "$0")/..}" || exit 1

engine_runtime='torvStatic/(Runtime|Maths|Archive)/'
engine_any='torvStatic/'
# The top folders and the include folders' roots ("torvStatic"): an include in angle
# brackets whose path starts with one of them is the project's, not the system's.
project_roots='^(Platform|Base|Torv|torvStatic|Handover|Glowmarsh|Launcher|tools|tests)/'
# folder : what its includes of the project may name (an extended regex on the include's path)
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
# Reports each line of its input as a broken rule.
report_each() {
    while IFS= read -r message; do report "$message"; done
}

# The project's includes under the folders, one "file<TAB>path<TAB>include" line each,
# the include as spelled ("X.h" or <X.h>): every quoted one, and those in angle brackets
# that start at a project root or climb.
project_includes() {
    grep -rnE '^[[:blank:]]*#[[:blank:]]*include[[:blank:]]*["<]' "$@" --include='*.h' --include='*.cpp' 2>/dev/null |
        awk -v roots="$project_roots" '{
            file = $0; sub(/:.*/, "", file)
            line = $0; sub(/^[^:]*:[0-9]+:[ \t]*#[ \t]*include[ \t]*/, "", line)
            quoted = substr(line, 1, 1) == "\""
            name = substr(line, 2); sub(quoted ? "\".*" : ">.*", "", name)
            if (quoted || name ~ roots || name ~ /(^|\/)\.\.(\/|$)/)
                print file "\t" name "\t" (quoted ? "\"" name "\"" : "<" name ">")
        }'
}

# One awk pass per rule: a fork per include made the check take a minute.
for rule in "${rules[@]}"; do
    folder=${rule%%:*}
    allowed=${rule#*:}
    report_each < <(project_includes "$folder" | awk -F'\t' -v allowed="$allowed" '
        {
            # A header beside the including file is the file'"'"'s own business; only a
            # quoted include is looked for there.
            beside = $1; sub(/[^\/]*$/, "", beside); beside = beside $2
            if ($3 ~ /^"/ && (getline ignored < beside) >= 0) { close(beside); next }
            if ($2 !~ allowed) print $1 " includes " $3 ", above its layer"
        }')
done

# The game's own layers, one per line: the folder; the game's includes it may name (an
# extended regex on the include's path); the rule that is broken.
game_rules=(
    "Glowmarsh/core;^Glowmarsh/core/;the core stands below every other layer of the game"
    "Glowmarsh/level;^Glowmarsh/(core|level)/;the level stands on the core alone, below the objects"
    "Glowmarsh/objects;^Glowmarsh/(core|level|objects)/;the objects stand below the game flow and the shell"
    "Glowmarsh/flow;^Glowmarsh/(core|level|flow)/|^Glowmarsh/objects/scripting/AmbientSound[.]h$;the game flow includes of the objects only what it builds itself, and never the shell"
    "Glowmarsh/shell;^Glowmarsh/(core|level|flow|shell)/;the shell stands on the game flow and includes no objects"
)
for rule in "${game_rules[@]}"; do
    IFS=';' read -r folder allowed message <<<"$rule"
    report_each < <(project_includes "$folder" | awk -F'\t' -v allowed="$allowed" -v message="$message" '
        $2 ~ /^Glowmarsh\// && $2 !~ allowed { print $1 " includes " $3 ": " message }')
done

# The shared room's corners in objects/, one per line: the corner; the other corners it
# may include, each earlier in the table.
object_corners=(
    "piece;"                # the families' bases and what every kind of piece uses
    "links;"                # the interfaces one area offers another, which bring in nothing more
    "face;"                 # the characters' eyes, mouths and gestures
    "tiles;piece links"     # the path-tile engine and its gems
    "crossbow;piece"        # the mounted crossbow the cavern and the bat attack stand
)
# The rooms of the objects. Split at "/", a file or include directly in objects/ has three
# parts (Glowmarsh/objects/X.h), one of a corner or an area more, the third naming it.
report_each < <(project_includes Glowmarsh/objects | awk -F'\t' -v rows="$(printf '%s|' "${object_corners[@]}")" '
    BEGIN {
        count = split(rows, row, "|")
        for (i = 1; i < count; i++) {
            split(row[i], field, ";")
            corner[field[1]] = 1
            named = split(field[2], allowed, " ")
            names = ""
            for (j = 1; j <= named; j++) {
                if (!(allowed[j] in corner))
                    print "the corner " field[1] "/ may include " allowed[j] "/, which is not earlier in object_corners: corners would lean on each other"
                may[field[1], allowed[j]] = 1
                names = names (j > 1 ? ", " : "") allowed[j] "/"
            }
            stands[field[1]] = names == "" ? "itself" : names " and itself"
        }
    }
    $2 ~ /^Glowmarsh\/objects\// {
        parts = split($1, from, "/"); split($2, to, "/")
        room = parts == 3 ? "" : from[3]   # "" directly in objects/
        target = to[4] == "" ? "" : to[3]
        if (target == room)
            next
        if (room == "") {
            if (from[3] != "LevelClassTable.cpp" && !(target in corner))
                print $1 " includes " $3 ": a file directly in objects/ includes no area; only the class table names the areas"
        } else if (room in corner) {
            if (target != "" && !(target in corner))
                print $1 " includes " $3 ": the corner " room "/ of the shared room includes no area; only the class table names the areas"
            else if (!((room, target) in may))
                print $1 " includes " $3 ": the corner " room "/ of the shared room includes of the objects only " stands[room]
        } else if (!(target in corner)) {
            print $1 " includes " $3 ": the objects area " room "/ includes of the objects only the shared corners and itself"
        }
    }')

# An include that climbs is refused wherever it lands (see the top).
report_each < <(project_includes Platform Base Torv Handover Glowmarsh Launcher tools | awk -F'\t' '
    $2 ~ /(^|\/)\.\.(\/|$)/ {
        form = $3 ~ /^"/ ? "a quoted include" : "an include in angle brackets"
        print $1 " includes " $3 ": " form " that climbs with .. slips past the rules; name the file from its include folder"
    }')

# The engine's runtime half knows nothing of its graphic half.
report_each < <(project_includes Torv/torvStatic/Runtime Torv/torvStatic/Maths Torv/torvStatic/Archive | awk -F'\t' '
    $2 ~ /^torvStatic\/(Textures|View|Models|Sound|Input|Particles|Movie)\/|^torvStatic\/EngineServices/ {
        print $1 " includes " $3 ": the engine'"'"'s runtime half includes its graphic half"
    }')

for rule in "${system_rules[@]}"; do
    headers=${rule%%:*}
    allowed=${rule#*:}
    report_each < <(grep -rlE "^[[:blank:]]*#[[:blank:]]*include[[:blank:]]*<(${headers})" Platform Base Torv Handover Glowmarsh Launcher tools \
                        --include='*.h' --include='*.cpp' 2>/dev/null |
                    grep -vE "$allowed" | awk -v headers="$headers" '{ print $0 " includes a system header it may not (" headers ")" }')
done

# Nothing outside tests/ reaches into tests/, by include (of either form) or by build rule.
while IFS= read -r hit; do
    report "$hit reaches into tests/"
done < <(grep -rnE '#[[:blank:]]*include[[:blank:]]*["<](\.\./)*tests/|/tests/' Platform Base Torv Handover Glowmarsh Launcher tools \
             --include='*.h' --include='*.cpp' --include=CMakeLists.txt 2>/dev/null)

if ((failures > 0)); then
    echo "include check: $failures include(s) go up a layer"
    exit 1
fi
echo "include check: every include stays within its layer"
