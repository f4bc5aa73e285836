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

namespace {

using L = RecordLayout;
namespace T = LevelTypeIds;
namespace M = MessageIds;

// A row whose builder must read the body its layout names.
consteval LevelClass Row(int32_t typeId, std::string_view name, RecordLayout layout, MessageBlock block,
                         ClassRoutes routes, BoundBuilder builder)
{
    if (builder.layout != RecordLayout::None && builder.layout != layout)
        throw "the builder reads another record body than the row's layout";
    LevelClass row;
    row.typeId = typeId;
    row.className = name;
    row.block = block;
    row.routes = routes;
    row.layout = layout;
    row.builder = builder;
    return row;
}

// The common shape of a block from its base B: B+1 .. B+lastWhole routed by the whole
// text; the move-to at B+moveTo opens the run routed by the text's first token, which
// ends the block at B+last.
consteval LevelClass Common(int32_t typeId, std::string_view name, RecordLayout layout, int32_t base,
                            int32_t lastWhole, int32_t moveTo, int32_t last, BoundBuilder builder = {})
{
    return Row(typeId, name, layout, MessageBlock(base, moveTo, last),
                    ClassRoutes::Common(base, lastWhole, moveTo, last), builder);
}

// Scenery, open-area pieces and props: B+1 .. B+15 by whole text, B+16 .. B+18 by token.
consteval LevelClass Piece(int32_t typeId, std::string_view name, RecordLayout layout, int32_t base,
                           BoundBuilder builder = {})
{
    return Common(typeId, name, layout, base, 15, 16, 18, builder);
}

consteval LevelClass Hero()
{
    ClassRoutes routes;
    routes.base = M::kHero;
    routes.wholeText = {IdRange{10301, 10335}, IdRange{10345, 10348}, IdRange{10365, 10366}};
    routes.firstToken = {IdRange{10336, 10344}, IdRange{10349, 10362}, IdRange{10367, 10395}};
    return Row(T::kHero, "Hero", L::HeadOnly, MessageBlock(M::kHero, 83, 95), routes, BuilderOf<&BuildHero>());
}

// Its move-to id 11644 is handled by the class but was missing from the router's table.
consteval LevelClass PathSlopeStart()
{
    LevelClass row = Common(T::kPathSlopeStart, "PathSlopeStart", L::Piece, M::kPathSlopeStart, 13, 14, 16,
                            BuilderOf<&BuildSlopeTile>());
    row.routes.firstToken[0] = {M::kPathSlopeStart + 16, M::kPathSlopeStart + 16};
    row.routes.firstToken[1] = {M::kPathSlopeStart + 14, M::kPathSlopeStart + 14};
    return row;
}

consteval LevelClass PathLevelEnd()
{
    LevelClass row = Common(T::kPathLevelEnd, "PathLevelEnd", L::Piece, M::kPathLevelEnd, 13, 14, 17,
                            BuilderOf<&BuildPathStub<::PathLevelEnd>>());
    row.routes.firstToken[0] = {M::kPathLevelEnd + 14, M::kPathLevelEnd + 16};
    row.routes.wholeText[1] = {M::kPathLevelEnd + 17, M::kPathLevelEnd + 17};
    return row;
}

// The router gives it no base of its own.
consteval LevelClass HoverSpikes()
{
    LevelClass row = Common(T::kHoverSpikesObstacle, "HoverSpikesObstacle", L::Hover, M::kHoverSpikesObstacle, 19,
                            20, 22, BuilderOf<&BuildHoverSpikesObstacle>());
    row.routes.base = ClassRoutes::kNoBase;
    return row;
}

// Its reactions id 13966 (and the consumed 13967) lie between the whole-text run and
// the move-to and were not routed: a script could never hand it the hero's reaction.
consteval LevelClass HoverRockStomp()
{
    LevelClass row = Common(T::kHoverRockStompObstacle, "HoverRockStompObstacle", L::Hover,
                            M::kHoverRockStompObstacle, 15, 18, 20, BuilderOf<&BuildHoverRockStompObstacle>());
    row.routes.wholeText[1] = {M::kHoverRockStompObstacle + 16, M::kHoverRockStompObstacle + 17};
    return row;
}

consteval LevelClass Checkpoint()
{
    ClassRoutes routes;
    routes.base = M::kCheckpoint;
    routes.wholeText[0] = {60401, 60426};
    routes.wholeThenFirst = {60415, 60417};
    return Row(T::kCheckpoint, "Checkpoint", L::Trigger, MessageBlock(M::kCheckpoint, 15, 26), routes,
                    BuilderOf<&BuildTrigger<::Checkpoint>>());
}

// Enable and disable (60525, 60526) are handled by the class but were not routed.
consteval LevelClass ActivationZone()
{
    LevelClass row = Common(T::kActivationZone, "ActivationZone", L::Trigger, M::kActivationZone, 13, 15, 26,
                            BuilderOf<&BuildTrigger<::ActivationZone>>());
    row.routes.firstToken[0] = {60515, 60517};
    row.routes.wholeText[1] = {60525, 60526};
    return row;
}

// The move-to 60565 carries "name x y z ms", which no whole-text lookup can find, and
// enable / disable (60575, 60576) were not routed: a script could never arm an exit.
consteval LevelClass LevelExitTrigger()
{
    ClassRoutes routes;
    routes.base = M::kLevelExitTrigger;
    routes.wholeText = {IdRange{60551, 60567}, IdRange{60575, 60576}, IdRange{}};
    routes.wholeThenFirst = {60565, 60565};
    return Row(T::kLevelExitTrigger, "LevelExitTrigger", L::LevelExit,
                    MessageBlock(M::kLevelExitTrigger, 15, 26), routes, BuilderOf<&BuildLevelExitTrigger>());
}

consteval LevelClass SceneryTree()
{
    LevelClass row =
        Piece(T::kSceneryTree, "SceneryTree", L::HeadOnly, M::kSceneryTree, BuilderOf<&BuildSceneryProp>());
    row.routes.dropMissingWholeText = true;
    return row;
}

// The ambient sound has no record, no block and no route: the game flow makes it and
// only the broadcast ids reach it.
consteval LevelClass AmbientSound()
{
    return Row(T::kAmbientSound, "AmbientSound", L::None, MessageBlock(0, 0, -1), ClassRoutes{}, {});
}

constexpr LevelClass kClasses[] = {
    Common(T::kMessageTrigger, "MessageTrigger", L::Trigger, M::kMessageTrigger, 26, 45, 47,
           BuilderOf<&BuildTrigger<MessageTrigger>>()),
    Common(T::kHelpMessageTrigger, "HelpMessageTrigger", L::Trigger, M::kHelpMessageTrigger, 26, 45, 47,
           BuilderOf<&BuildHelpMessageTrigger>()),
    Common(T::kCineCamera, "CineCamera", L::CineCamera, M::kCineCamera, 1, 2, 2, BuilderOf<&BuildCineCamera>()),
    Common(T::kSoundTrigger, "SoundTrigger", L::Trigger, M::kSoundTrigger, 26, 45, 47,
           BuilderOf<&BuildSoundTrigger>()),
    Checkpoint(),
    Common(T::kMessageBroadcaster, "MessageBroadcaster", L::Broadcaster, M::kMessageBroadcaster, 15, 20, 22,
           BuilderOf<&BuildMessageBroadcaster>()),
    ActivationZone(),
    LevelExitTrigger(),
    AmbientSound(),
    Hero(),
    Common(T::kGeneralWumpet, "GeneralWumpet", L::HeadOnly, M::kGeneralWumpet, 13, 40, 47,
           BuilderOf<&BuildStoryWumpet>()),
    Common(T::kLackeyWumpet, "LackeyWumpet", L::HeadOnly, M::kLackeyWumpet, 13, 40, 47, BuilderOf<&BuildStoryWumpet>()),
    Common(T::kYaamanWumpet, "YaamanWumpet", L::HeadOnly, M::kYaamanWumpet, 13, 40, 47, BuilderOf<&BuildStoryWumpet>()),
    Common(T::kGreenWumpet, "GreenWumpet", L::HeadOnly, M::kGreenWumpet, 13, 40, 47, BuilderOf<&BuildGreenWumpet>()),

    Common(T::kPathCurve, "PathCurve", L::Piece, M::kPathCurve, 13, 14, 16, BuilderOf<&BuildVariantTile<PathCurve>>()),
    Common(T::kPathDecline, "PathDecline", L::Piece, M::kPathDecline, 13, 14, 16, BuilderOf<&BuildSlopeTile>()),
    Common(T::kPathDeadEnd, "PathDeadEnd", L::Piece, M::kPathDeadEnd, 13, 14, 16, BuilderOf<&BuildVariantTile<PathDeadEnd>>()),
    Common(T::kPathBrokenEntry, "PathBrokenEntry", L::Piece, M::kPathBrokenEntry, 13, 14, 16,
           BuilderOf<&BuildPathBrokenEntry>()),
    Common(T::kPathFourIntersection, "PathFourIntersection", L::Piece, M::kPathFourIntersection, 13, 14, 14,
           BuilderOf<&BuildVariantTile<PathFourIntersection>>()),
    Common(T::kPathPlankBreak, "PathPlankBreak", L::Piece, M::kPathPlankBreak, 14, 15, 17,
           BuilderOf<&BuildPathStub<PathPlankBreak>>()),
    Common(T::kPrison, "Prison", L::Prison, M::kPrison, 16, 17, 19, BuilderOf<&BuildPrison>()),
    Common(T::kPathStraight, "PathStraight", L::Piece, M::kPathStraight, 13, 14, 16, BuilderOf<&BuildPathStraight>()),
    Common(T::kPathTIntersection, "PathTIntersection", L::Piece, M::kPathTIntersection, 13, 14, 16,
           BuilderOf<&BuildVariantTile<PathTIntersection>>()),
    Piece(T::kOapCap, "OapCap", L::Piece, M::kOapCap, BuilderOf<&BuildOap<OapCap>>()),
    Piece(T::kOapCurve, "OapCurve", L::Piece, M::kOapCurve, BuilderOf<&BuildOap<OapCurve>>()),
    Piece(T::kOapEdging, "OapEdging", L::Piece, M::kOapEdging, BuilderOf<&BuildOap<OapEdging>>()),
    Piece(T::kOapEntry, "OapEntry", L::Piece, M::kOapEntry, BuilderOf<&BuildOap<OapEntry>>()),
    Piece(T::kOapMain, "OapMain", L::Piece, M::kOapMain, BuilderOf<&BuildOap<OapMain>>()),
    Piece(T::kOapWiden, "OapWiden", L::Piece, M::kOapWiden, BuilderOf<&BuildOap<OapWiden>>()),
    PathSlopeStart(),
    Common(T::kPathSlope, "PathSlope", L::Piece, M::kPathSlope, 13, 14, 16, BuilderOf<&BuildSlopeTile>()),
    Common(T::kPathSlopeEnd, "PathSlopeEnd", L::Piece, M::kPathSlopeEnd, 13, 14, 16, BuilderOf<&BuildSlopeTile>()),
    Common(T::kPathLevelStart, "PathLevelStart", L::Piece, M::kPathLevelStart, 13, 14, 14,
           BuilderOf<&BuildPathStub<PathLevelStart>>()),
    PathLevelEnd(),

    Common(T::kBatAttack, "BatAttack", L::BatAttack, M::kBatAttack, 25, 26, 28, BuilderOf<&BuildBatAttack>()),
    Common(T::kBlackPowderBomb, "BlackPowderBomb", L::Bomb, M::kBlackPowderBomb, 29, 30, 32,
           BuilderOf<&BuildBlackPowderBomb>()),
    Common(T::kCavernCrossbow, "CavernCrossbow", L::Crossbow, M::kCavernCrossbow, 28, 29, 31,
           BuilderOf<&BuildCavernCrossbow>()),
    Common(T::kFireObstacle, "FireObstacle", L::Fire, M::kFireObstacle, 33, 34, 36, BuilderOf<&BuildFireObstacle>()),
    Common(T::kRockDodgeSlope, "RockDodgeSlope", L::RockDodge, M::kRockDodgeSlope, 19, 20, 20,
           BuilderOf<&BuildRockDodgeSlope>()),
    Common(T::kRockStompObstacle, "RockStompObstacle", L::RockStomp, M::kRockStompObstacle, 34, 35, 35,
           BuilderOf<&BuildRockStompObstacle>()),
    Common(T::kRotatingWalkway, "RotatingWalkway", L::RotatingWalkway, M::kRotatingWalkway, 22, 23, 25,
           BuilderOf<&BuildRotatingWalkway>()),
    Common(T::kSpikesObstacle, "SpikesObstacle", L::Spikes, M::kSpikesObstacle, 19, 20, 22,
           BuilderOf<&BuildSpikesObstacle>()),
    Common(T::kHoverFireObstacle, "HoverFireObstacle", L::HoverFire, M::kHoverFireObstacle, 22, 23, 25,
           BuilderOf<&BuildHoverFireObstacle>()),
    Common(T::kHoverHammerObstacle, "HoverHammerObstacle", L::Hover, M::kHoverHammerObstacle, 15, 16, 18,
           BuilderOf<&BuildHoverHammerObstacle>()),
    HoverRockStomp(),
    HoverSpikes(),
    Common(T::kBrickBreakdown, "BrickBreakdown", L::Puzzle, M::kBrickBreakdown, 15, 16, 18,
           BuilderOf<&BuildBrickBreakdown>()),
    Common(T::kHammerPuzzle, "HammerPuzzle", L::Puzzle, M::kHammerPuzzle, 29, 30, 32,
           BuilderOf<&BuildHammerPuzzle>()),
    Common(T::kMovePuzzle, "MovePuzzle", L::Puzzle, M::kMovePuzzle, 15, 16, 18, BuilderOf<&BuildMovePuzzle>()),
    Common(T::kPairingGame, "PairingGame", L::Puzzle, M::kPairingGame, 51, 52, 54, BuilderOf<&BuildPairingGame>()),
    Common(T::kSequenceGame, "SequenceGame", L::Puzzle, M::kSequenceGame, 15, 16, 18,
           BuilderOf<&BuildSequenceGame>()),
    Common(T::kTeleporter, "Teleporter", L::HeadOnly, M::kTeleporter, 15, 16, 18, BuilderOf<&BuildTeleporter>()),
    Common(T::kSwitchLever, "SwitchLever", L::Switch, M::kSwitchLever, 17, 18, 20, BuilderOf<&BuildSwitchLever>()),
    Common(T::kSwitchButton, "SwitchButton", L::Switch, M::kSwitchButton, 17, 18, 20,
           BuilderOf<&BuildSwitchButton>()),
    Common(T::kHelpKiosk, "HelpKiosk", L::HelpKiosk, M::kHelpKiosk, 15, 16, 18, BuilderOf<&BuildHelpKiosk>()),
    Common(T::kJumpPlatformRound, "JumpPlatformRound", L::JumpRound, M::kJumpPlatformRound, 15, 16, 18,
           BuilderOf<&BuildJumpPlatformRound>()),
    Common(T::kJumpPlatformSquare, "JumpPlatformSquare", L::JumpSquare, M::kJumpPlatformSquare, 15, 16, 18,
           BuilderOf<&BuildJumpPlatformSquare>()),
    // Its x nudges, turns, steps and flag (15231 to 15238) were not routed: the
    // whole-text run ended at the z nudges.
    Common(T::kJumpPlatformRectangle, "JumpPlatformRectangle", L::JumpRectangle, M::kJumpPlatformRectangle, 15, 16,
           18, BuilderOf<&BuildJumpPlatformRectangle>()),
    Common(T::kJumpPlatformFan, "JumpPlatformFan", L::JumpFan, M::kJumpPlatformFan, 15, 16, 18,
           BuilderOf<&BuildJumpPlatformFan>()),
    Common(T::kHealthPowerUp, "HealthPowerUp", L::HeadOnly, M::kHealthPowerUp, 15, 16, 18,
           BuilderOf<&BuildHealthPowerUp>()),
    Common(T::kTimePowerUp, "TimePowerUp", L::Value, M::kTimePowerUp, 15, 16, 18, BuilderOf<&BuildValuePowerUp>()),
    Common(T::kPointsPowerUp, "PointsPowerUp", L::Value, M::kPointsPowerUp, 15, 16, 18,
           BuilderOf<&BuildValuePowerUp>()),
    Common(T::kBoomGate, "BoomGate", L::HeadOnly, M::kBoomGate, 15, 16, 18, BuilderOf<&BuildBoomGate>()),

    Piece(T::kSceneryRockSmlEnd, "SceneryRockSmlEnd", L::Rock, M::kSceneryRockSmlEnd, BuilderOf<&BuildSceneryRock>()),
    Piece(T::kSceneryRockSmlL, "SceneryRockSmlL", L::Rock, M::kSceneryRockSmlL, BuilderOf<&BuildSceneryRock>()),
    Piece(T::kSceneryRockSmlDS, "SceneryRockSmlDS", L::Rock, M::kSceneryRockSmlDS, BuilderOf<&BuildSceneryRock>()),
    Piece(T::kSceneryRockSmlSS, "SceneryRockSmlSS", L::Rock, M::kSceneryRockSmlSS, BuilderOf<&BuildSceneryRock>()),
    Piece(T::kSceneryRockSmlCurve, "SceneryRockSmlCurve", L::Rock, M::kSceneryRockSmlCurve, BuilderOf<&BuildSceneryRock>()),
    Piece(T::kSceneryRockSmlLCurve, "SceneryRockSmlLCurve", L::Rock, M::kSceneryRockSmlLCurve, BuilderOf<&BuildSceneryRock>()),
    Piece(T::kSceneryRockSmlCurveInner, "SceneryRockSmlCurveInner", L::Rock, M::kSceneryRockSmlCurveInner, BuilderOf<&BuildSceneryRock>()),
    Piece(T::kSceneryRockSmlLCurveInner, "SceneryRockSmlLCurveInner", L::Rock, M::kSceneryRockSmlLCurveInner, BuilderOf<&BuildSceneryRock>()),
    Piece(T::kSceneryRockLrgEnd, "SceneryRockLrgEnd", L::Rock, M::kSceneryRockLrgEnd, BuilderOf<&BuildSceneryRock>()),
    Piece(T::kSceneryRockLrgL, "SceneryRockLrgL", L::Rock, M::kSceneryRockLrgL, BuilderOf<&BuildSceneryRock>()),
    Piece(T::kSceneryRockLrgDS, "SceneryRockLrgDS", L::Rock, M::kSceneryRockLrgDS, BuilderOf<&BuildSceneryRock>()),
    Piece(T::kSceneryRockLrgSS, "SceneryRockLrgSS", L::Rock, M::kSceneryRockLrgSS, BuilderOf<&BuildSceneryRock>()),
    Piece(T::kSceneryRockLrgCurve, "SceneryRockLrgCurve", L::Rock, M::kSceneryRockLrgCurve, BuilderOf<&BuildSceneryRock>()),
    Piece(T::kSceneryRockLrgLCurve, "SceneryRockLrgLCurve", L::Rock, M::kSceneryRockLrgLCurve, BuilderOf<&BuildSceneryRock>()),
    Piece(T::kSceneryRockLrgCurveInner, "SceneryRockLrgCurveInner", L::Rock, M::kSceneryRockLrgCurveInner, BuilderOf<&BuildSceneryRock>()),
    Piece(T::kSceneryRockLrgLCurveInner, "SceneryRockLrgLCurveInner", L::Rock, M::kSceneryRockLrgLCurveInner, BuilderOf<&BuildSceneryRock>()),
    Piece(T::kSceneryBench, "SceneryBench", L::HeadOnly, M::kSceneryBench, BuilderOf<&BuildSceneryProp>()),
    Piece(T::kSceneryBox, "SceneryBox", L::HeadOnly, M::kSceneryBox, BuilderOf<&BuildSceneryProp>()),
    Piece(T::kScenerySpike, "ScenerySpike", L::SpikeProp, M::kScenerySpike, BuilderOf<&BuildScenerySpike>()),
    SceneryTree(),
};

}  // namespace

std::span<const LevelClass> LevelClassTable::All()
{
    return kClasses;
}

MessageBlock LevelClassTable::BlockOf(int32_t typeId)
{
    const auto found = std::find_if(std::begin(kClasses), std::end(kClasses),
        [typeId](const LevelClass& row) { return row.typeId == typeId; });
    return found == std::end(kClasses) ? MessageBlock(0, 0, -1) : found->block;
}

void RegisterLevelClasses()
{
    LevelClassRegistry::Register(kClasses);
}
