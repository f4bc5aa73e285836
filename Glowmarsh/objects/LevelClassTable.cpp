/*
 * Holds the constant table that ties each level class's type id to its record body, its block of
 * message ids, the routes its messages take and the builder for its object. A row starts as a
 * ClassRow. Common derives the routes from the row's BlockShape, while a class with unusual ranges
 * has a function that edits that result or gives Row its own routes. This all happens at compile
 * time, so a builder that doesn't fit its row's layout stops the build. At run time the table is
 * only read: RegisterLevelClasses hands it to the registry, and All and BlockOf read it directly.
 */
#include "Glowmarsh/objects/LevelClassTable.h"

#include <algorithm>
#include <iterator>

#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/creatures/CreatureBuilders.h"
#include "Glowmarsh/objects/devices/DeviceBuilders.h"
#include "Glowmarsh/objects/minigames/MiniGameBuilders.h"
#include "Glowmarsh/objects/obstacles/ObstacleBuilders.h"
#include "Glowmarsh/objects/paths/OapBuilders.h"
#include "Glowmarsh/objects/paths/OapCap.h"
#include "Glowmarsh/objects/paths/OapCurve.h"
#include "Glowmarsh/objects/paths/OapEdging.h"
#include "Glowmarsh/objects/paths/OapEntry.h"
#include "Glowmarsh/objects/paths/OapMain.h"
#include "Glowmarsh/objects/paths/OapWiden.h"
#include "Glowmarsh/objects/paths/PathBuilders.h"
#include "Glowmarsh/objects/paths/PathCurve.h"
#include "Glowmarsh/objects/paths/PathDeadEnd.h"
#include "Glowmarsh/objects/paths/PathFourIntersection.h"
#include "Glowmarsh/objects/paths/PathLevelEnd.h"
#include "Glowmarsh/objects/paths/PathLevelStart.h"
#include "Glowmarsh/objects/paths/PathPlankBreak.h"
#include "Glowmarsh/objects/paths/PathTIntersection.h"
#include "Glowmarsh/objects/player/HeroBuilder.h"
#include "Glowmarsh/objects/scenery/SceneryBuilders.h"
#include "Glowmarsh/objects/scripting/ActivationZone.h"
#include "Glowmarsh/objects/scripting/Checkpoint.h"
#include "Glowmarsh/objects/scripting/LevelExitTriggerBuilder.h"
#include "Glowmarsh/objects/scripting/MessageTrigger.h"
#include "Glowmarsh/objects/scripting/ScriptBuilders.h"

// A new class: its files under objects/<area>/, its builder (see LevelBuilder.h), and
// its row here with the builder named. Nothing else lists classes. A family (one class
// whose members differ only in data, like the sloping tiles) names its one builder in
// each member's row; the builder takes the type id and finds the member's data row.
// Classes whose builders would differ only in the class they make share a template
// that each row names with its class (BuildOap<OapCap>).

namespace {

using L = RecordLayout;
namespace T = LevelTypeIds;
namespace M = MessageIds;

// Where a block from its base B turns, as offsets from B: B+1 .. B+lastWhole routed by
// the whole text; the move-to at B+moveTo opens the run routed by the text's first token,
// which ends the block at B+last. A row with routes of its own reads only moveTo and last.
struct BlockShape {
    // Used for routing only; the message block is not given it. It need not reach the move-to:
    // MessageTrigger has 26 here and its move-to at 45, so B+27 to B+44 lie in neither run.
    int32_t lastWhole = 0;
    // Serves twice: the common first-token run starts here, and the message block takes it as its
    // move-to offset. A row with its own routes therefore still sets it when the class has a
    // move-to.
    int32_t moveTo = 0;
    // Inclusive, so moveTo 14 with last 16 is a run of three ids, and CineCamera's 2 and 2 is a
    // run of one. AmbientSoundRow uses -1 for a block without ids.
    int32_t last = 0;
};

// Scenery, open-area pieces and props: B+1 .. B+15 by whole text, B+16 .. B+18 by token.
constexpr BlockShape kPieceShape{.lastWhole = 15, .moveTo = 16, .last = 18};

// One class as its row names it.
struct ClassRow {
    // The key BlockOf searches by, and what a family's shared builder uses to find its member's
    // data. Two rows must not share one, as BlockOf stops at the first match.
    int32_t typeId = 0;
    // A view, not a copy: the rows pass string literals, whose characters last as long as the
    // program.
    std::string_view name;
    // Must be the body the row's builder reads, since Row compares the two.
    RecordLayout layout = RecordLayout::None;
    // The shape's offsets count from here. HoverRockStompObstacle's reactions id 13966 is base +
    // 16, so its base is 13950 and its move-to, at offset 18, is 13968.
    int32_t base = 0;  // the block's first id
    BlockShape shape;
    BoundBuilder builder;  // none: the class's records are read and skipped
};

// A row with its own routes, whose builder must read the body its layout names.
consteval LevelClass Row(const ClassRow& spec, const ClassRoutes& routes)
{
    // Row runs only at compile time, so reaching the throw is a compile error and not an
    // exception. A builder whose layout is None is let through with any row layout.
    if (spec.builder.layout != RecordLayout::None && spec.builder.layout != spec.layout)
        throw "the builder reads another record body than the row's layout";
    LevelClass row;
    row.typeId = spec.typeId;
    row.className = spec.name;
    // lastWhole is left out on purpose: the block knows its base, move-to and end, while the split
    // between whole text and first token belongs to the routes.
    row.block = MessageBlock(spec.base, spec.shape.moveTo, spec.shape.last);
    // The routes are taken as given and not compared with the block, so a row that lists ids by
    // hand must keep the two in step.
    row.routes = routes;
    row.layout = spec.layout;
    row.builder = spec.builder;
    return row;
}

// A row routed by the common shape of its block.
consteval LevelClass Common(const ClassRow& spec)
{
    const BlockShape& shape = spec.shape;
    // PathCurve's 13, 14 and 16 send base + 1 to base + 13 by the whole text and base + 14 to base
    // + 16 by the first token. A class that doesn't split this way edits the result, as
    // PathLevelEndRow does, or calls Row with routes of its own.
    return Row(spec, ClassRoutes::Common(spec.base, shape.lastWhole, shape.moveTo, shape.last));
}

// The hero's ids switch between the two kinds of lookup several times, which one run of each kind
// cannot describe, so the ranges are written out by hand.
consteval LevelClass HeroRow()
{
    ClassRoutes routes;
    routes.base = M::kHero;
    // These are inclusive ids, not offsets. 10345 to 10348 is an island: the ids just before and
    // just after it go by the first token.
    routes.wholeText = {IdRange{10301, 10335}, IdRange{10345, 10348}, IdRange{10365, 10366}};
    // These ranges start where the whole-text ones stop: 10336 follows 10335, 10349 follows 10348
    // and 10367 follows 10366. Moving an id to the other list means changing the limits in both,
    // or it ends up in two lists or in none.
    routes.firstToken = {IdRange{10336, 10344}, IdRange{10349, 10362}, IdRange{10367, 10395}};
    // Only the block is made from this shape, so lastWhole can stay 0. If the last range above
    // grows, last has to grow with it, or the new ids would be routed here yet lie outside the
    // block.
    return Row({.typeId = T::kHero, .name = "Hero", .layout = L::HeadOnly, .base = M::kHero,
                .shape = {.moveTo = 83, .last = 95}, .builder = BuilderOf<&BuildHero>()},
               routes);
}

// Its move-to id 11644 is handled by the class but was missing from the router's table.
consteval LevelClass PathSlopeStartRow()
{
    // The whole-text run that Common makes, base + 1 to base + 13, is kept; only the first-token
    // run is replaced below.
    LevelClass row = Common({.typeId = T::kPathSlopeStart, .name = "PathSlopeStart", .layout = L::Piece,
                             .base = M::kPathSlopeStart, .shape = {.lastWhole = 13, .moveTo = 14, .last = 16},
                             .builder = BuilderOf<&BuildSlopeTile>()});
    // The move-to 11644 is base + 14, so the base is 11630 and this entry is 11646 alone. Two
    // single ids take the place of the common run of three, and base + 15 is in neither.
    row.routes.firstToken[0] = {M::kPathSlopeStart + 16, M::kPathSlopeStart + 16};
    row.routes.firstToken[1] = {M::kPathSlopeStart + 14, M::kPathSlopeStart + 14};
    return row;
}

// The block's last id, base + 17, goes by the whole text, where the common shape would end the
// first-token run. The common result is therefore corrected in two places.
consteval LevelClass PathLevelEndRow()
{
    LevelClass row = Common({.typeId = T::kPathLevelEnd, .name = "PathLevelEnd", .layout = L::Piece,
                             .base = M::kPathLevelEnd, .shape = {.lastWhole = 13, .moveTo = 14, .last = 17},
                             .builder = BuilderOf<&BuildPathStub<PathLevelEnd>>()});
    // Replaces the common run of base + 14 to base + 17 with one that stops at base + 16. Without
    // this the last id would be in both lists.
    row.routes.firstToken[0] = {M::kPathLevelEnd + 14, M::kPathLevelEnd + 16};
    // Goes in slot 1 because slot 0 holds the common run of base + 1 to base + 13.
    row.routes.wholeText[1] = {M::kPathLevelEnd + 17, M::kPathLevelEnd + 17};
    return row;
}

// The router gives it no base of its own.
consteval LevelClass HoverSpikesRow()
{
    LevelClass row = Common({.typeId = T::kHoverSpikesObstacle, .name = "HoverSpikesObstacle", .layout = L::Hover,
                             .base = M::kHoverSpikesObstacle, .shape = {.lastWhole = 19, .moveTo = 20, .last = 22},
                             .builder = BuilderOf<&BuildHoverSpikesObstacle>()});
    // Must come after Common, which takes the row's base for the routes. The block and the id
    // ranges were already worked out from the real base and keep it.
    row.routes.base = ClassRoutes::kNoBase;
    return row;
}

// Its reactions id 13966 (and the consumed 13967) lie between the whole-text run and
// the move-to and were not routed: a script could never hand it the hero's reaction.
consteval LevelClass HoverRockStompRow()
{
    LevelClass row = Common({.typeId = T::kHoverRockStompObstacle, .name = "HoverRockStompObstacle",
                             .layout = L::Hover, .base = M::kHoverRockStompObstacle,
                             .shape = {.lastWhole = 15, .moveTo = 18, .last = 20},
                             .builder = BuilderOf<&BuildHoverRockStompObstacle>()});
    // With base 13950 the common runs are 13951 to 13965 and 13968 to 13970. This entry fills the
    // two ids between them, so the routes run without a gap from 13951 to the block's end.
    row.routes.wholeText[1] = {M::kHoverRockStompObstacle + 16, M::kHoverRockStompObstacle + 17};
    return row;
}

// One whole-text range spans the class's ids, and three of them are listed again for a second
// lookup by first token. Common gives two separate runs and cannot express that overlap, so the
// routes are built here.
consteval LevelClass CheckpointRow()
{
    ClassRoutes routes;
    routes.base = M::kCheckpoint;
    routes.wholeText[0] = {60401, 60426};
    // These ids lie inside the whole-text range above by design: the first token is the fallback
    // when the whole text finds nothing.
    routes.wholeThenFirst = {60415, 60417};
    return Row({.typeId = T::kCheckpoint, .name = "Checkpoint", .layout = L::Trigger, .base = M::kCheckpoint,
                .shape = {.moveTo = 15, .last = 26}, .builder = BuilderOf<&BuildTrigger<Checkpoint>>()},
               routes);
}

// Enable and disable (60525, 60526) are handled by the class but were not routed.
consteval LevelClass ActivationZoneRow()
{
    // Left alone, moveTo 15 and last 26 would make a first-token run of twelve ids; the lines
    // below cut it to three. last stays 26 all the same, so that the block still covers enable and
    // disable.
    LevelClass row = Common({.typeId = T::kActivationZone, .name = "ActivationZone", .layout = L::Trigger,
                             .base = M::kActivationZone, .shape = {.lastWhole = 13, .moveTo = 15, .last = 26},
                             .builder = BuilderOf<&BuildTrigger<ActivationZone>>()});
    // The ids count from 60500, so 60515 is the move-to at offset 15. Ending at 60517 also keeps
    // 60525 and 60526 out of this run, as they go by the whole text.
    row.routes.firstToken[0] = {60515, 60517};
    row.routes.wholeText[1] = {60525, 60526};
    return row;
}

// The move-to 60565 carries "name x y z ms", which no whole-text lookup can find, and
// enable / disable (60575, 60576) were not routed: a script could never arm an exit.
consteval LevelClass LevelExitTriggerRow()
{
    ClassRoutes routes;
    routes.base = M::kLevelExitTrigger;
    // The first range takes in the move-to 60565, which the next line lists again. 60568 to 60574
    // fall between the two ranges, and the empty IdRange fills the third slot.
    routes.wholeText = {IdRange{60551, 60567}, IdRange{60575, 60576}, IdRange{}};
    // With the text "door 1 2 3 500" no object has the whole text as its name, so the first token,
    // "door", is tried next. Both limits are the same because just the move-to needs this.
    routes.wholeThenFirst = {60565, 60565};
    // Counted from base 60550, moveTo 15 is 60565 and last 26 is 60576, the same move-to and end
    // that the routes above use.
    return Row({.typeId = T::kLevelExitTrigger, .name = "LevelExitTrigger", .layout = L::LevelExit,
                .base = M::kLevelExitTrigger, .shape = {.moveTo = 15, .last = 26},
                .builder = BuilderOf<&BuildLevelExitTrigger>()},
               routes);
}

// The bench and the box have the same layout, shape and builder in plain Common rows. The tree has
// a function of its own only to set one more routing flag.
consteval LevelClass SceneryTreeRow()
{
    LevelClass row =
        Common({.typeId = T::kSceneryTree, .name = "SceneryTree", .layout = L::HeadOnly, .base = M::kSceneryTree,
                .shape = kPieceShape, .builder = BuilderOf<&BuildSceneryProp>()});
    row.routes.dropMissingWholeText = true;
    return row;
}

// The ambient sound has no record, no block and no route: the game flow makes it and
// only the broadcast ids reach it.
consteval LevelClass AmbientSoundRow()
{
    // With base and moveTo left at 0, this last makes the block MessageBlock(0, 0, -1), the same
    // empty block BlockOf returns for an unknown type id. The default last of 0 would put id 0
    // inside the block.
    return Row({.typeId = T::kAmbientSound, .name = "AmbientSound", .layout = L::None, .shape = {.last = -1},
                .builder = {}},
               ClassRoutes{});
}

// The table is constexpr, so it is complete before any code runs and lasts for the whole program.
// Classes with one whole-text run and one first-token run are written in place with Common; the
// others call their row function at their spot in the order. Neighbouring shapes are not
// interchangeable: PathFourIntersection ends at its move-to, 14, where PathTIntersection goes on
// to 16, and the story wumpets jump from 13 to 40. When a row is copied for a new class, check its
// three offsets against that class's own message ids.
constexpr LevelClass kClasses[] = {
    Common({.typeId = T::kMessageTrigger, .name = "MessageTrigger", .layout = L::Trigger, .base = M::kMessageTrigger,
            .shape = {.lastWhole = 26, .moveTo = 45, .last = 47},
            .builder = BuilderOf<&BuildTrigger<MessageTrigger>>()}),
    Common({.typeId = T::kHelpMessageTrigger, .name = "HelpMessageTrigger", .layout = L::Trigger,
            .base = M::kHelpMessageTrigger, .shape = {.lastWhole = 26, .moveTo = 45, .last = 47},
            .builder = BuilderOf<&BuildHelpMessageTrigger>()}),
    Common({.typeId = T::kCineCamera, .name = "CineCamera", .layout = L::CineCamera, .base = M::kCineCamera,
            .shape = {.lastWhole = 1, .moveTo = 2, .last = 2}, .builder = BuilderOf<&BuildCineCamera>()}),
    Common({.typeId = T::kSoundTrigger, .name = "SoundTrigger", .layout = L::Trigger, .base = M::kSoundTrigger,
            .shape = {.lastWhole = 26, .moveTo = 45, .last = 47}, .builder = BuilderOf<&BuildSoundTrigger>()}),
    CheckpointRow(),
    Common({.typeId = T::kMessageBroadcaster, .name = "MessageBroadcaster", .layout = L::Broadcaster,
            .base = M::kMessageBroadcaster, .shape = {.lastWhole = 15, .moveTo = 20, .last = 22},
            .builder = BuilderOf<&BuildMessageBroadcaster>()}),
    ActivationZoneRow(),
    LevelExitTriggerRow(),
    AmbientSoundRow(),
    HeroRow(),
    Common({.typeId = T::kGeneralWumpet, .name = "GeneralWumpet", .layout = L::HeadOnly, .base = M::kGeneralWumpet,
            .shape = {.lastWhole = 13, .moveTo = 40, .last = 47}, .builder = BuilderOf<&BuildStoryWumpet>()}),
    Common({.typeId = T::kLackeyWumpet, .name = "LackeyWumpet", .layout = L::HeadOnly, .base = M::kLackeyWumpet,
            .shape = {.lastWhole = 13, .moveTo = 40, .last = 47}, .builder = BuilderOf<&BuildStoryWumpet>()}),
    Common({.typeId = T::kYaamanWumpet, .name = "YaamanWumpet", .layout = L::HeadOnly, .base = M::kYaamanWumpet,
            .shape = {.lastWhole = 13, .moveTo = 40, .last = 47}, .builder = BuilderOf<&BuildStoryWumpet>()}),
    Common({.typeId = T::kGreenWumpet, .name = "GreenWumpet", .layout = L::HeadOnly, .base = M::kGreenWumpet,
            .shape = {.lastWhole = 13, .moveTo = 40, .last = 47}, .builder = BuilderOf<&BuildGreenWumpet>()}),

    Common({.typeId = T::kPathCurve, .name = "PathCurve", .layout = L::Piece, .base = M::kPathCurve,
            .shape = {.lastWhole = 13, .moveTo = 14, .last = 16},
            .builder = BuilderOf<&BuildVariantTile<PathCurve>>()}),
    Common({.typeId = T::kPathDecline, .name = "PathDecline", .layout = L::Piece, .base = M::kPathDecline,
            .shape = {.lastWhole = 13, .moveTo = 14, .last = 16}, .builder = BuilderOf<&BuildSlopeTile>()}),
    Common({.typeId = T::kPathDeadEnd, .name = "PathDeadEnd", .layout = L::Piece, .base = M::kPathDeadEnd,
            .shape = {.lastWhole = 13, .moveTo = 14, .last = 16},
            .builder = BuilderOf<&BuildVariantTile<PathDeadEnd>>()}),
    Common({.typeId = T::kPathBrokenEntry, .name = "PathBrokenEntry", .layout = L::Piece, .base = M::kPathBrokenEntry,
            .shape = {.lastWhole = 13, .moveTo = 14, .last = 16}, .builder = BuilderOf<&BuildPathBrokenEntry>()}),
    Common({.typeId = T::kPathFourIntersection, .name = "PathFourIntersection", .layout = L::Piece,
            .base = M::kPathFourIntersection, .shape = {.lastWhole = 13, .moveTo = 14, .last = 14},
            .builder = BuilderOf<&BuildVariantTile<PathFourIntersection>>()}),
    Common({.typeId = T::kPathPlankBreak, .name = "PathPlankBreak", .layout = L::Piece, .base = M::kPathPlankBreak,
            .shape = {.lastWhole = 14, .moveTo = 15, .last = 17},
            .builder = BuilderOf<&BuildPathStub<PathPlankBreak>>()}),
    Common({.typeId = T::kPrison, .name = "Prison", .layout = L::Prison, .base = M::kPrison,
            .shape = {.lastWhole = 16, .moveTo = 17, .last = 19}, .builder = BuilderOf<&BuildPrison>()}),
    Common({.typeId = T::kPathStraight, .name = "PathStraight", .layout = L::Piece, .base = M::kPathStraight,
            .shape = {.lastWhole = 13, .moveTo = 14, .last = 16}, .builder = BuilderOf<&BuildPathStraight>()}),
    Common({.typeId = T::kPathTIntersection, .name = "PathTIntersection", .layout = L::Piece,
            .base = M::kPathTIntersection, .shape = {.lastWhole = 13, .moveTo = 14, .last = 16},
            .builder = BuilderOf<&BuildVariantTile<PathTIntersection>>()}),
    Common({.typeId = T::kOapCap, .name = "OapCap", .layout = L::Piece, .base = M::kOapCap, .shape = kPieceShape,
            .builder = BuilderOf<&BuildOap<OapCap>>()}),
    Common({.typeId = T::kOapCurve, .name = "OapCurve", .layout = L::Piece, .base = M::kOapCurve,
            .shape = kPieceShape, .builder = BuilderOf<&BuildOap<OapCurve>>()}),
    Common({.typeId = T::kOapEdging, .name = "OapEdging", .layout = L::Piece, .base = M::kOapEdging,
            .shape = kPieceShape, .builder = BuilderOf<&BuildOap<OapEdging>>()}),
    Common({.typeId = T::kOapEntry, .name = "OapEntry", .layout = L::Piece, .base = M::kOapEntry,
            .shape = kPieceShape, .builder = BuilderOf<&BuildOap<OapEntry>>()}),
    Common({.typeId = T::kOapMain, .name = "OapMain", .layout = L::Piece, .base = M::kOapMain, .shape = kPieceShape,
            .builder = BuilderOf<&BuildOap<OapMain>>()}),
    Common({.typeId = T::kOapWiden, .name = "OapWiden", .layout = L::Piece, .base = M::kOapWiden,
            .shape = kPieceShape, .builder = BuilderOf<&BuildOap<OapWiden>>()}),
    PathSlopeStartRow(),
    Common({.typeId = T::kPathSlope, .name = "PathSlope", .layout = L::Piece, .base = M::kPathSlope,
            .shape = {.lastWhole = 13, .moveTo = 14, .last = 16}, .builder = BuilderOf<&BuildSlopeTile>()}),
    Common({.typeId = T::kPathSlopeEnd, .name = "PathSlopeEnd", .layout = L::Piece, .base = M::kPathSlopeEnd,
            .shape = {.lastWhole = 13, .moveTo = 14, .last = 16}, .builder = BuilderOf<&BuildSlopeTile>()}),
    Common({.typeId = T::kPathLevelStart, .name = "PathLevelStart", .layout = L::Piece, .base = M::kPathLevelStart,
            .shape = {.lastWhole = 13, .moveTo = 14, .last = 14},
            .builder = BuilderOf<&BuildPathStub<PathLevelStart>>()}),
    PathLevelEndRow(),

    Common({.typeId = T::kBatAttack, .name = "BatAttack", .layout = L::BatAttack, .base = M::kBatAttack,
            .shape = {.lastWhole = 25, .moveTo = 26, .last = 28}, .builder = BuilderOf<&BuildBatAttack>()}),
    Common({.typeId = T::kBlackPowderBomb, .name = "BlackPowderBomb", .layout = L::Bomb, .base = M::kBlackPowderBomb,
            .shape = {.lastWhole = 29, .moveTo = 30, .last = 32}, .builder = BuilderOf<&BuildBlackPowderBomb>()}),
    Common({.typeId = T::kCavernCrossbow, .name = "CavernCrossbow", .layout = L::Crossbow, .base = M::kCavernCrossbow,
            .shape = {.lastWhole = 28, .moveTo = 29, .last = 31}, .builder = BuilderOf<&BuildCavernCrossbow>()}),
    Common({.typeId = T::kFireObstacle, .name = "FireObstacle", .layout = L::Fire, .base = M::kFireObstacle,
            .shape = {.lastWhole = 33, .moveTo = 34, .last = 36}, .builder = BuilderOf<&BuildFireObstacle>()}),
    Common({.typeId = T::kRockDodgeSlope, .name = "RockDodgeSlope", .layout = L::RockDodge,
            .base = M::kRockDodgeSlope, .shape = {.lastWhole = 19, .moveTo = 20, .last = 20},
            .builder = BuilderOf<&BuildRockDodgeSlope>()}),
    Common({.typeId = T::kRockStompObstacle, .name = "RockStompObstacle", .layout = L::RockStomp,
            .base = M::kRockStompObstacle, .shape = {.lastWhole = 34, .moveTo = 35, .last = 35},
            .builder = BuilderOf<&BuildRockStompObstacle>()}),
    Common({.typeId = T::kRotatingWalkway, .name = "RotatingWalkway", .layout = L::RotatingWalkway,
            .base = M::kRotatingWalkway, .shape = {.lastWhole = 22, .moveTo = 23, .last = 25},
            .builder = BuilderOf<&BuildRotatingWalkway>()}),
    Common({.typeId = T::kSpikesObstacle, .name = "SpikesObstacle", .layout = L::Spikes, .base = M::kSpikesObstacle,
            .shape = {.lastWhole = 19, .moveTo = 20, .last = 22}, .builder = BuilderOf<&BuildSpikesObstacle>()}),
    Common({.typeId = T::kHoverFireObstacle, .name = "HoverFireObstacle", .layout = L::HoverFire,
            .base = M::kHoverFireObstacle, .shape = {.lastWhole = 22, .moveTo = 23, .last = 25},
            .builder = BuilderOf<&BuildHoverFireObstacle>()}),
    Common({.typeId = T::kHoverHammerObstacle, .name = "HoverHammerObstacle", .layout = L::Hover,
            .base = M::kHoverHammerObstacle, .shape = {.lastWhole = 15, .moveTo = 16, .last = 18},
            .builder = BuilderOf<&BuildHoverHammerObstacle>()}),
    HoverRockStompRow(),
    HoverSpikesRow(),
    Common({.typeId = T::kBrickBreakdown, .name = "BrickBreakdown", .layout = L::Puzzle, .base = M::kBrickBreakdown,
            .shape = {.lastWhole = 15, .moveTo = 16, .last = 18}, .builder = BuilderOf<&BuildBrickBreakdown>()}),
    Common({.typeId = T::kHammerPuzzle, .name = "HammerPuzzle", .layout = L::Puzzle, .base = M::kHammerPuzzle,
            .shape = {.lastWhole = 29, .moveTo = 30, .last = 32}, .builder = BuilderOf<&BuildHammerPuzzle>()}),
    Common({.typeId = T::kMovePuzzle, .name = "MovePuzzle", .layout = L::Puzzle, .base = M::kMovePuzzle,
            .shape = {.lastWhole = 15, .moveTo = 16, .last = 18}, .builder = BuilderOf<&BuildMovePuzzle>()}),
    Common({.typeId = T::kPairingGame, .name = "PairingGame", .layout = L::Puzzle, .base = M::kPairingGame,
            .shape = {.lastWhole = 51, .moveTo = 52, .last = 54}, .builder = BuilderOf<&BuildPairingGame>()}),
    Common({.typeId = T::kSequenceGame, .name = "SequenceGame", .layout = L::Puzzle, .base = M::kSequenceGame,
            .shape = {.lastWhole = 15, .moveTo = 16, .last = 18}, .builder = BuilderOf<&BuildSequenceGame>()}),
    Common({.typeId = T::kTeleporter, .name = "Teleporter", .layout = L::HeadOnly, .base = M::kTeleporter,
            .shape = {.lastWhole = 15, .moveTo = 16, .last = 18}, .builder = BuilderOf<&BuildTeleporter>()}),
    Common({.typeId = T::kSwitchLever, .name = "SwitchLever", .layout = L::Switch, .base = M::kSwitchLever,
            .shape = {.lastWhole = 17, .moveTo = 18, .last = 20}, .builder = BuilderOf<&BuildSwitchLever>()}),
    Common({.typeId = T::kSwitchButton, .name = "SwitchButton", .layout = L::Switch, .base = M::kSwitchButton,
            .shape = {.lastWhole = 17, .moveTo = 18, .last = 20}, .builder = BuilderOf<&BuildSwitchButton>()}),
    Common({.typeId = T::kHelpKiosk, .name = "HelpKiosk", .layout = L::HelpKiosk, .base = M::kHelpKiosk,
            .shape = {.lastWhole = 15, .moveTo = 16, .last = 18}, .builder = BuilderOf<&BuildHelpKiosk>()}),
    Common({.typeId = T::kJumpPlatformRound, .name = "JumpPlatformRound", .layout = L::JumpRound,
            .base = M::kJumpPlatformRound, .shape = {.lastWhole = 15, .moveTo = 16, .last = 18},
            .builder = BuilderOf<&BuildJumpPlatformRound>()}),
    Common({.typeId = T::kJumpPlatformSquare, .name = "JumpPlatformSquare", .layout = L::JumpSquare,
            .base = M::kJumpPlatformSquare, .shape = {.lastWhole = 15, .moveTo = 16, .last = 18},
            .builder = BuilderOf<&BuildJumpPlatformSquare>()}),
    // Its x nudges, turns, steps and flag (15231 to 15238) were not routed: the
    // whole-text run ended at the z nudges.
    Common({.typeId = T::kJumpPlatformRectangle, .name = "JumpPlatformRectangle", .layout = L::JumpRectangle,
            .base = M::kJumpPlatformRectangle, .shape = {.lastWhole = 15, .moveTo = 16, .last = 18},
            .builder = BuilderOf<&BuildJumpPlatformRectangle>()}),
    Common({.typeId = T::kJumpPlatformFan, .name = "JumpPlatformFan", .layout = L::JumpFan,
            .base = M::kJumpPlatformFan, .shape = {.lastWhole = 15, .moveTo = 16, .last = 18},
            .builder = BuilderOf<&BuildJumpPlatformFan>()}),
    Common({.typeId = T::kHealthPowerUp, .name = "HealthPowerUp", .layout = L::HeadOnly, .base = M::kHealthPowerUp,
            .shape = {.lastWhole = 15, .moveTo = 16, .last = 18}, .builder = BuilderOf<&BuildHealthPowerUp>()}),
    Common({.typeId = T::kTimePowerUp, .name = "TimePowerUp", .layout = L::Value, .base = M::kTimePowerUp,
            .shape = {.lastWhole = 15, .moveTo = 16, .last = 18}, .builder = BuilderOf<&BuildValuePowerUp>()}),
    Common({.typeId = T::kPointsPowerUp, .name = "PointsPowerUp", .layout = L::Value, .base = M::kPointsPowerUp,
            .shape = {.lastWhole = 15, .moveTo = 16, .last = 18}, .builder = BuilderOf<&BuildValuePowerUp>()}),
    Common({.typeId = T::kBoomGate, .name = "BoomGate", .layout = L::HeadOnly, .base = M::kBoomGate,
            .shape = {.lastWhole = 15, .moveTo = 16, .last = 18}, .builder = BuilderOf<&BuildBoomGate>()}),

    Common({.typeId = T::kSceneryRockSmlEnd, .name = "SceneryRockSmlEnd", .layout = L::Rock,
            .base = M::kSceneryRockSmlEnd, .shape = kPieceShape, .builder = BuilderOf<&BuildSceneryRock>()}),
    Common({.typeId = T::kSceneryRockSmlL, .name = "SceneryRockSmlL", .layout = L::Rock, .base = M::kSceneryRockSmlL,
            .shape = kPieceShape, .builder = BuilderOf<&BuildSceneryRock>()}),
    Common({.typeId = T::kSceneryRockSmlDS, .name = "SceneryRockSmlDS", .layout = L::Rock,
            .base = M::kSceneryRockSmlDS, .shape = kPieceShape, .builder = BuilderOf<&BuildSceneryRock>()}),
    Common({.typeId = T::kSceneryRockSmlSS, .name = "SceneryRockSmlSS", .layout = L::Rock,
            .base = M::kSceneryRockSmlSS, .shape = kPieceShape, .builder = BuilderOf<&BuildSceneryRock>()}),
    Common({.typeId = T::kSceneryRockSmlCurve, .name = "SceneryRockSmlCurve", .layout = L::Rock,
            .base = M::kSceneryRockSmlCurve, .shape = kPieceShape, .builder = BuilderOf<&BuildSceneryRock>()}),
    Common({.typeId = T::kSceneryRockSmlLCurve, .name = "SceneryRockSmlLCurve", .layout = L::Rock,
            .base = M::kSceneryRockSmlLCurve, .shape = kPieceShape, .builder = BuilderOf<&BuildSceneryRock>()}),
    Common({.typeId = T::kSceneryRockSmlCurveInner, .name = "SceneryRockSmlCurveInner", .layout = L::Rock,
            .base = M::kSceneryRockSmlCurveInner, .shape = kPieceShape, .builder = BuilderOf<&BuildSceneryRock>()}),
    Common({.typeId = T::kSceneryRockSmlLCurveInner, .name = "SceneryRockSmlLCurveInner", .layout = L::Rock,
            .base = M::kSceneryRockSmlLCurveInner, .shape = kPieceShape, .builder = BuilderOf<&BuildSceneryRock>()}),
    Common({.typeId = T::kSceneryRockLrgEnd, .name = "SceneryRockLrgEnd", .layout = L::Rock,
            .base = M::kSceneryRockLrgEnd, .shape = kPieceShape, .builder = BuilderOf<&BuildSceneryRock>()}),
    Common({.typeId = T::kSceneryRockLrgL, .name = "SceneryRockLrgL", .layout = L::Rock, .base = M::kSceneryRockLrgL,
            .shape = kPieceShape, .builder = BuilderOf<&BuildSceneryRock>()}),
    Common({.typeId = T::kSceneryRockLrgDS, .name = "SceneryRockLrgDS", .layout = L::Rock,
            .base = M::kSceneryRockLrgDS, .shape = kPieceShape, .builder = BuilderOf<&BuildSceneryRock>()}),
    Common({.typeId = T::kSceneryRockLrgSS, .name = "SceneryRockLrgSS", .layout = L::Rock,
            .base = M::kSceneryRockLrgSS, .shape = kPieceShape, .builder = BuilderOf<&BuildSceneryRock>()}),
    Common({.typeId = T::kSceneryRockLrgCurve, .name = "SceneryRockLrgCurve", .layout = L::Rock,
            .base = M::kSceneryRockLrgCurve, .shape = kPieceShape, .builder = BuilderOf<&BuildSceneryRock>()}),
    Common({.typeId = T::kSceneryRockLrgLCurve, .name = "SceneryRockLrgLCurve", .layout = L::Rock,
            .base = M::kSceneryRockLrgLCurve, .shape = kPieceShape, .builder = BuilderOf<&BuildSceneryRock>()}),
    Common({.typeId = T::kSceneryRockLrgCurveInner, .name = "SceneryRockLrgCurveInner", .layout = L::Rock,
            .base = M::kSceneryRockLrgCurveInner, .shape = kPieceShape, .builder = BuilderOf<&BuildSceneryRock>()}),
    Common({.typeId = T::kSceneryRockLrgLCurveInner, .name = "SceneryRockLrgLCurveInner", .layout = L::Rock,
            .base = M::kSceneryRockLrgLCurveInner, .shape = kPieceShape, .builder = BuilderOf<&BuildSceneryRock>()}),
    Common({.typeId = T::kSceneryBench, .name = "SceneryBench", .layout = L::HeadOnly, .base = M::kSceneryBench,
            .shape = kPieceShape, .builder = BuilderOf<&BuildSceneryProp>()}),
    Common({.typeId = T::kSceneryBox, .name = "SceneryBox", .layout = L::HeadOnly, .base = M::kSceneryBox,
            .shape = kPieceShape, .builder = BuilderOf<&BuildSceneryProp>()}),
    Common({.typeId = T::kScenerySpike, .name = "ScenerySpike", .layout = L::SpikeProp, .base = M::kScenerySpike,
            .shape = kPieceShape, .builder = BuilderOf<&BuildScenerySpike>()}),
    SceneryTreeRow(),
};

}  // namespace

// The span looks straight at the static array, so a caller may keep it for as long as the program
// runs.
std::span<const LevelClass> LevelClassTable::All()
{
    return kClasses;
}

// Tests the rows one by one, so it doesn't depend on their order. It reads the array and not the
// registry, so the answer is the same before and after RegisterLevelClasses; LevelPiece's
// constructor gets its m_block this way.
MessageBlock LevelClassTable::BlockOf(int32_t typeId)
{
    const auto found = std::find_if(std::begin(kClasses), std::end(kClasses),
        [typeId](const LevelClass& row) { return row.typeId == typeId; });
    // A last of -1 below base 0 leaves a range that holds no id, so a caller needs no separate
    // test for an unknown class.
    return found == std::end(kClasses) ? MessageBlock(0, 0, -1) : found->block;
}

// Passes the whole array at once, including the ambient sound's row, which has no builder. main
// calls this ahead of constructing GameFlow and the other services.
void RegisterLevelClasses()
{
    LevelClassRegistry::Register(kClasses);
}
