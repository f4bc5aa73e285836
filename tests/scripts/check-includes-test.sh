#!/usr/bin/env bash
# Points the include check at small fake trees, each with one planted include, and sees
# it refuse the include naming the rule that was broken, or let an allowed one through.
set -uo pipefail
check="$(dirname "$0")/../../scripts/check-includes.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

# file that includes ; what it includes ; the rule the check must name (empty: allowed)
# [; the include line as a printf format, when not #include "%s"]
cases=(
    "Glowmarsh/core/Planted.cpp;Glowmarsh/objects/LevelClassTable.h;the core stands below every other layer of the game"
    "Glowmarsh/core/Planted.h;Glowmarsh/level/LevelLoader.h;the core stands below every other layer of the game"
    "Glowmarsh/level/Planted.h;Glowmarsh/objects/tiles/PathTile.h;the level stands on the core alone, below the objects"
    "Glowmarsh/level/Planted.cpp;Glowmarsh/shell/AppShell.h;the level stands on the core alone, below the objects"
    "Glowmarsh/objects/player/Planted.h;Glowmarsh/flow/SessionContext.h;the objects stand below the game flow and the shell"
    "Glowmarsh/objects/Planted.cpp;Glowmarsh/shell/AppShell.h;the objects stand below the game flow and the shell"
    "Glowmarsh/flow/Planted.cpp;Glowmarsh/objects/player/Hero.h;the game flow includes of the objects only what it builds itself, and never the shell"
    "Glowmarsh/flow/Planted.cpp;Glowmarsh/shell/AppShell.h;the game flow includes of the objects only what it builds itself, and never the shell"
    "Glowmarsh/shell/Planted.cpp;Glowmarsh/objects/scripting/AmbientSound.h;the shell stands on the game flow and includes no objects"
    "Glowmarsh/flow/Planted.cpp;Glowmarsh/objects/scripting/AmbientSound.h;"
    "Glowmarsh/objects/Planted.cpp;Glowmarsh/core/SessionHero.h;"
    "Glowmarsh/level/Planted.cpp;Glowmarsh/core/GameClassRegistry.h;"
    "Glowmarsh/shell/Planted.cpp;Glowmarsh/flow/GameFlow.h;"
    # The rooms of the objects: one crossing from each area, an area taking the class table,
    # and files directly in objects/ but the class table's source naming an area.
    "Glowmarsh/objects/paths/Planted.cpp;Glowmarsh/objects/devices/BlackPowderBomb.h;the objects area paths/ includes of the objects only the shared corners and itself"
    "Glowmarsh/objects/devices/Planted.h;Glowmarsh/objects/paths/PathStraight.h;the objects area devices/ includes of the objects only the shared corners and itself"
    "Glowmarsh/objects/obstacles/Planted.cpp;Glowmarsh/objects/paths/PathStraight.h;the objects area obstacles/ includes of the objects only the shared corners and itself"
    "Glowmarsh/objects/minigames/Planted.cpp;Glowmarsh/objects/obstacles/RockDodgeSlope.h;the objects area minigames/ includes of the objects only the shared corners and itself"
    "Glowmarsh/objects/scenery/Planted.h;Glowmarsh/objects/paths/PathCurve.h;the objects area scenery/ includes of the objects only the shared corners and itself"
    "Glowmarsh/objects/creatures/Planted.cpp;Glowmarsh/objects/player/Hero.h;the objects area creatures/ includes of the objects only the shared corners and itself"
    "Glowmarsh/objects/scripting/Planted.cpp;Glowmarsh/objects/player/InGameGUI.h;the objects area scripting/ includes of the objects only the shared corners and itself"
    "Glowmarsh/objects/player/Planted.cpp;Glowmarsh/objects/creatures/GreenWumpet.h;the objects area player/ includes of the objects only the shared corners and itself"
    "Glowmarsh/objects/devices/Planted.cpp;Glowmarsh/objects/LevelClassTable.h;the objects area devices/ includes of the objects only the shared corners and itself"
    "Glowmarsh/objects/Planted.h;Glowmarsh/objects/paths/PathStraight.h;a file directly in objects/ includes no area; only the class table names the areas"
    "Glowmarsh/objects/LevelClassTable.h;Glowmarsh/objects/paths/PathBuilders.h;a file directly in objects/ includes no area; only the class table names the areas"
    "Glowmarsh/objects/devices/Planted.cpp;Glowmarsh/objects/links/CagedCreature.h;"
    "Glowmarsh/objects/devices/Planted.cpp;Glowmarsh/objects/devices/Prison.h;"
    "Glowmarsh/objects/creatures/Planted.cpp;Glowmarsh/objects/face/LipSync.h;"
    "Glowmarsh/objects/paths/Planted.cpp;Glowmarsh/objects/tiles/PathTile.h;"
    "Glowmarsh/objects/LevelClassTable.cpp;Glowmarsh/objects/paths/PathBuilders.h;"
    # The corners of the shared room: none includes an area, and each of the other corners
    # only those of its row, so that no two lean on each other.
    "Glowmarsh/objects/piece/Planted.h;Glowmarsh/objects/paths/PathStraight.h;the corner piece/ of the shared room includes no area; only the class table names the areas"
    "Glowmarsh/objects/tiles/Planted.cpp;Glowmarsh/objects/player/Hero.h;the corner tiles/ of the shared room includes no area; only the class table names the areas"
    "Glowmarsh/objects/face/Planted.cpp;Glowmarsh/objects/creatures/GreenWumpet.h;the corner face/ of the shared room includes no area; only the class table names the areas"
    "Glowmarsh/objects/crossbow/Planted.h;Glowmarsh/objects/devices/CavernCrossbow.h;the corner crossbow/ of the shared room includes no area; only the class table names the areas"
    "Glowmarsh/objects/links/Planted.h;Glowmarsh/objects/devices/Prison.h;the corner links/ of the shared room includes no area; only the class table names the areas"
    "Glowmarsh/objects/piece/Planted.h;Glowmarsh/objects/tiles/TileBox.h;the corner piece/ of the shared room includes of the objects only itself"
    "Glowmarsh/objects/links/Planted.h;Glowmarsh/objects/piece/LevelPiece.h;the corner links/ of the shared room includes of the objects only itself"
    "Glowmarsh/objects/face/Planted.cpp;Glowmarsh/objects/piece/PieceModel.h;the corner face/ of the shared room includes of the objects only itself"
    "Glowmarsh/objects/tiles/Planted.h;Glowmarsh/objects/crossbow/CrossbowAim.h;the corner tiles/ of the shared room includes of the objects only piece/, links/ and itself"
    "Glowmarsh/objects/crossbow/Planted.cpp;Glowmarsh/objects/tiles/PathClamp.h;the corner crossbow/ of the shared room includes of the objects only piece/ and itself"
    "Glowmarsh/objects/piece/Planted.cpp;Glowmarsh/objects/LevelClassTable.h;the corner piece/ of the shared room includes of the objects only itself"
    "Glowmarsh/objects/tiles/Planted.h;Glowmarsh/objects/piece/LevelPiece.h;"
    "Glowmarsh/objects/tiles/Planted.cpp;Glowmarsh/objects/links/HeroGemSounds.h;"
    "Glowmarsh/objects/crossbow/Planted.h;Glowmarsh/objects/piece/PieceModel.h;"
    "Glowmarsh/objects/face/Planted.cpp;Glowmarsh/objects/face/LipSync.h;"
    # A path that climbs reaches past every rule above, beside the file or through the
    # source tree behind an include folder.
    "Glowmarsh/objects/obstacles/Planted.cpp;../devices/BlackPowderBomb.h;a quoted include that climbs with .. slips past the rules; name the file from its include folder"
    "Glowmarsh/core/Planted.h;../objects/piece/LevelPiece.h;a quoted include that climbs with .. slips past the rules; name the file from its include folder"
    "Glowmarsh/objects/paths/Planted.cpp;Glowmarsh/objects/paths/../devices/Prison.h;a quoted include that climbs with .. slips past the rules; name the file from its include folder"
    "Launcher/Planted.cpp;../Torv/torvStatic/EngineServices.h;a quoted include that climbs with .. slips past the rules; name the file from its include folder"
    # The preprocessor takes spaces or tabs around the "#" and before the name, and finds a
    # project header in angle brackets too, through the include folders; a system header in
    # angle brackets is none of the project's.
    "Glowmarsh/objects/obstacles/Planted.cpp;../devices/BlackPowderBomb.h;a quoted include that climbs with .. slips past the rules; name the file from its include folder;#include\"%s\""
    "Glowmarsh/core/Planted.h;Glowmarsh/level/LevelLoader.h;the core stands below every other layer of the game;#include\t\"%s\""
    "Glowmarsh/objects/devices/Planted.h;Glowmarsh/objects/paths/PathStraight.h;the objects area devices/ includes of the objects only the shared corners and itself;# include \"%s\""
    "Glowmarsh/flow/Planted.cpp;Glowmarsh/shell/AppShell.h;the game flow includes of the objects only what it builds itself, and never the shell; \t#\tinclude\t\"%s\""
    "Glowmarsh/objects/devices/Planted.cpp;Glowmarsh/objects/paths/PathStraight.h;the objects area devices/ includes of the objects only the shared corners and itself;#include <%s>"
    "Glowmarsh/objects/tiles/Planted.h;Glowmarsh/objects/crossbow/CrossbowAim.h;the corner tiles/ of the shared room includes of the objects only piece/, links/ and itself;#include<%s>"
    "Glowmarsh/objects/paths/Planted.cpp;Glowmarsh/objects/paths/../devices/Prison.h;an include in angle brackets that climbs with .. slips past the rules; name the file from its include folder;#include <%s>"
    "Torv/torvStatic/Maths/Planted.h;torvStatic/View/Camera.h;the engine's runtime half includes its graphic half;# include\t<%s>"
    "Launcher/Planted.cpp;Glowmarsh/core/SessionHero.h;above its layer;#include <%s>"
    "Base/Planted.cpp;tests/support/FakePointer.h;reaches into tests/;#include<%s>"
    "Glowmarsh/objects/devices/Planted.cpp;SDL2/SDL.h;a system header it may not (SDL|AL/|sndfile|xmp);#include\t<%s>"
    "Glowmarsh/objects/devices/Planted.cpp;vector;;#include <%s>"
    "Glowmarsh/objects/player/Planted.cpp;GL/gl.h;;#include<%s>"
    "Platform/Planted.cpp;SDL2/SDL.h;;#\tinclude <%s>"
)

# Every case is planted in one tree, a file of its own each, and the check run once over
# it: each refused include must be named with its rule, and no allowed one named at all.
# A second tree holds the allowed ones alone, which the check must pass. (A run of the
# check forks some forty processes: one run a case made this test take seconds.)
tree="$work/all"
allowed_tree="$work/allowed"
# Reads a case into file, included, rule and line. A rule may hold a ";", so the line's
# format is looked for at the end, as the last field when that holds a "%s".
read_case() {
    IFS=';' read -r file included rule <<<"$1"
    line='#include "%s"'
    if [[ "$rule" == *";"*"%s"* ]]; then line=${rule##*;}; rule=${rule%;*}; fi
}
plant() {  # tree, file, what it includes, the include line's format
    mkdir -p "$1/$(dirname "$2")"
    printf "#include <cstdint>\n$4\n" "$3" >"$1/$2"
}
# The line the check prints for a refused case: most rules follow the include as it is
# spelled with the rule; the layer rule follows it with a comma, a system header goes
# unnamed, and a reach into tests/ is shown as the line that reaches (the second).
expected() {  # file, what it includes, the rule, the include line's format
    local spelled='"'$2'"'
    [[ "$4" != *"<%s>"* ]] || spelled="<$2>"
    case "$3" in
        "above its layer") echo "$1 includes $spelled, above its layer" ;;
        "a system header"*) echo "$1 includes $3" ;;
        "reaches into tests/") echo "$1:2:$(printf "$4" "$2") reaches into tests/" ;;
        *) echo "$1 includes $spelled: $3" ;;
    esac
}
planted=()  # each case's file, numbered so that no two cases share one
index=0
for entry in "${cases[@]}"; do
    read_case "$entry"
    # A file named for its part (the class table) keeps its name; the others are numbered.
    [[ "${file##*/}" != Planted.* ]] || file="${file%/*}/Planted$index.${file##*.}"
    planted+=("$file")
    index=$((index + 1))
    plant "$tree" "$file" "$included" "$line"
    [[ -n "$rule" ]] || plant "$allowed_tree" "$file" "$included" "$line"
done
output=$(bash "$check" "$tree" 2>&1)
status=$?
((status != 0)) || fail "a tree with refused includes passes the check"
allowed_output=$(bash "$check" "$allowed_tree" 2>&1) || fail "the allowed includes alone are refused: $allowed_output"

index=0
for entry in "${cases[@]}"; do
    read_case "$entry"
    file=${planted[$index]}
    index=$((index + 1))
    if [[ -z "$rule" ]]; then
        [[ "$output" != *"$file includes"* ]] || fail "$file including $included is refused: $output"
    elif [[ "$output" != *"$(expected "$file" "$included" "$rule" "$line")"* ]]; then
        fail "$file including $included is refused without naming \"$rule\", or passes: $output"
    fi
done

if ((failures > 0)); then
    echo "$failures case(s) failed"
    exit 1
fi
echo "${#cases[@]} passed, 0 failed"
