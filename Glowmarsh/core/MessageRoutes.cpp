#include "Glowmarsh/core/MessageRoutes.h"

#include <array>

#include "Glowmarsh/core/MessageIds.h"

namespace {

using namespace MessageIds;

struct IdRange {
    int32_t first = 0;
    int32_t last = -1;  // an empty range by default
    constexpr bool Holds(int32_t id) const { return id >= first && id <= last; }
};

constexpr int32_t kNoBase = -1;

// One class's routes. Up to three ranges of each kind are enough for every class.
struct ClassRoutes {
    std::string_view className;
    int32_t base = kNoBase;
    std::array<IdRange, 3> wholeText{};
    std::array<IdRange, 3> firstToken{};
    IdRange wholeThenFirst{};
    bool dropMissingWholeText = false;
};

// The common shape: B+1 .. B+lastWhole by whole text, then a first-token range.
constexpr ClassRoutes Block(std::string_view name, int32_t base, int32_t lastWhole, int32_t firstTokenFrom,
                            int32_t firstTokenTo)
{
    ClassRoutes routes;
    routes.className = name;
    routes.base = base;
    routes.wholeText[0] = {base + 1, base + lastWhole};
    routes.firstToken[0] = {base + firstTokenFrom, base + firstTokenTo};
    return routes;
}

// Scenery, open-area pieces and props: B+1 .. B+15 by whole text, B+16 .. B+18 by token.
constexpr ClassRoutes Piece(std::string_view name, int32_t base)
{
    return Block(name, base, 15, 16, 18);
}

constexpr ClassRoutes Hero()
{
    ClassRoutes r;
    r.className = "Hero";
    r.base = kHero;
    r.wholeText = {IdRange{10301, 10335}, IdRange{10345, 10348}, IdRange{10365, 10366}};
    r.firstToken = {IdRange{10336, 10344}, IdRange{10349, 10362}, IdRange{10367, 10395}};
    return r;
}

// Its move-to id 11644 is handled by the class but was missing from the table.
constexpr ClassRoutes PathSlopeStart()
{
    ClassRoutes r = Block("PathSlopeStart", kPathSlopeStart, 13, 16, 16);
    r.firstToken[1] = {11644, 11644};
    return r;
}

constexpr ClassRoutes PathLevelEnd()
{
    ClassRoutes r = Block("PathLevelEnd", kPathLevelEnd, 13, 14, 16);
    r.wholeText[1] = {11837, 11837};
    return r;
}

constexpr ClassRoutes HoverSpikes()
{
    ClassRoutes r;
    r.className = "HoverSpikesObstacle";
    r.wholeText[0] = {13971, 13989};
    r.firstToken[0] = {13990, 13992};
    return r;
}

constexpr ClassRoutes Checkpoint()
{
    ClassRoutes r;
    r.className = "Checkpoint";
    r.base = kCheckpoint;
    r.wholeText[0] = {60401, 60426};
    r.wholeThenFirst = {60415, 60417};
    return r;
}

// Enable and disable (60525, 60526) are handled by the class but were not routed.
constexpr ClassRoutes ActivationZone()
{
    ClassRoutes r = Block("ActivationZone", kActivationZone, 13, 15, 17);
    r.wholeText[1] = {60525, 60526};
    return r;
}

// The move-to 60565 carries "name x y z ms", which no whole-text lookup can find, and
// enable / disable (60575, 60576) were not routed: a script could never arm an exit.
constexpr ClassRoutes LevelExitTrigger()
{
    ClassRoutes r;
    r.className = "LevelExitTrigger";
    r.base = kLevelExitTrigger;
    r.wholeText = {IdRange{60551, 60567}, IdRange{60575, 60576}, IdRange{}};
    r.wholeThenFirst = {60565, 60565};
    return r;
}

constexpr ClassRoutes SceneryTree()
{
    ClassRoutes r = Piece("SceneryTree", kSceneryTree);
    r.dropMissingWholeText = true;
    return r;
}

constexpr ClassRoutes kTable[] = {
    Hero(),
    Block("GeneralWumpet", kGeneralWumpet, 13, 40, 47),
    Block("LackeyWumpet", kLackeyWumpet, 13, 40, 47),
    Block("YaamanWumpet", kYaamanWumpet, 13, 40, 47),
    Block("GreenWumpet", kGreenWumpet, 13, 40, 47),
    Block("PathCurve", kPathCurve, 13, 14, 16),
    Block("PathDecline", kPathDecline, 13, 14, 16),
    Block("PathDeadEnd", kPathDeadEnd, 13, 14, 16),
    Block("PathBrokenEntry", kPathBrokenEntry, 13, 14, 16),
    Block("PathFourIntersection", kPathFourIntersection, 13, 14, 14),
    Block("PathPlankBreak", kPathPlankBreak, 14, 15, 17),
    Block("Prison", kPrison, 16, 17, 19),
    Block("PathStraight", kPathStraight, 13, 14, 16),
    Block("PathTIntersection", kPathTIntersection, 13, 14, 16),
    PathSlopeStart(),
    Block("PathSlope", kPathSlope, 13, 14, 16),
    Block("PathSlopeEnd", kPathSlopeEnd, 13, 14, 16),
    Block("PathLevelStart", kPathLevelStart, 13, 14, 14),
    PathLevelEnd(),
    Block("BatAttack", kBatAttack, 25, 26, 28),
    Block("BlackPowderBomb", kBlackPowderBomb, 29, 30, 32),
    Block("CavernCrossbow", kCavernCrossbow, 28, 29, 31),
    Block("FireObstacle", kFireObstacle, 33, 34, 36),
    Block("RockDodgeSlope", kRockDodgeSlope, 19, 20, 20),
    Block("RockStompObstacle", kRockStompObstacle, 34, 35, 35),
    Block("RotatingWalkway", kRotatingWalkway, 22, 23, 25),
    Block("SpikesObstacle", kSpikesObstacle, 19, 20, 22),
    Block("HoverFireObstacle", kHoverFireObstacle, 22, 23, 25),
    Block("HoverHammerObstacle", kHoverHammerObstacle, 15, 16, 18),
    Block("HoverRockStompObstacle", kHoverRockStompObstacle, 15, 18, 20),
    HoverSpikes(),
    Block("BrickBreakdown", kBrickBreakdown, 15, 16, 18),
    Block("HammerPuzzle", kHammerPuzzle, 29, 30, 32),
    Block("MovePuzzle", kMovePuzzle, 15, 16, 18),
    Block("PairingGame", kPairingGame, 51, 52, 54),
    Block("SequenceGame", kSequenceGame, 15, 16, 18),
    Block("Teleporter", kTeleporter, 15, 16, 18),
    Block("SwitchLever", kSwitchLever, 17, 18, 20),
    Block("SwitchButton", kSwitchButton, 17, 18, 20),
    Block("HelpKiosk", kHelpKiosk, 15, 16, 18),
    Block("JumpPlatformRound", kJumpPlatformRound, 15, 16, 18),
    Block("JumpPlatformSquare", kJumpPlatformSquare, 15, 16, 18),
    Block("JumpPlatformRectangle", kJumpPlatformRectangle, 5, 16, 18),
    Block("JumpPlatformFan", kJumpPlatformFan, 15, 16, 18),
    Block("HealthPowerUp", kHealthPowerUp, 15, 16, 18),
    Block("TimePowerUp", kTimePowerUp, 15, 16, 18),
    Block("PointsPowerUp", kPointsPowerUp, 15, 16, 18),
    Piece("SceneryRockSmlEnd", kSceneryRockSmlEnd),
    Piece("SceneryRockSmlL", kSceneryRockSmlL),
    Piece("SceneryRockSmlDS", kSceneryRockSmlDS),
    Piece("SceneryRockSmlSS", kSceneryRockSmlSS),
    Piece("SceneryRockSmlCurve", kSceneryRockSmlCurve),
    Piece("SceneryRockSmlLCurve", kSceneryRockSmlLCurve),
    Piece("SceneryRockSmlCurveInner", kSceneryRockSmlCurveInner),
    Piece("SceneryRockSmlLCurveInner", kSceneryRockSmlLCurveInner),
    Piece("SceneryRockLrgEnd", kSceneryRockLrgEnd),
    Piece("SceneryRockLrgL", kSceneryRockLrgL),
    Piece("SceneryRockLrgDS", kSceneryRockLrgDS),
    Piece("SceneryRockLrgSS", kSceneryRockLrgSS),
    Piece("SceneryRockLrgCurve", kSceneryRockLrgCurve),
    Piece("SceneryRockLrgLCurve", kSceneryRockLrgLCurve),
    Piece("SceneryRockLrgCurveInner", kSceneryRockLrgCurveInner),
    Piece("SceneryRockLrgLCurveInner", kSceneryRockLrgLCurveInner),
    Piece("OapCap", kOapCap),
    Piece("OapCurve", kOapCurve),
    Piece("OapEdging", kOapEdging),
    Piece("OapEntry", kOapEntry),
    Piece("OapMain", kOapMain),
    Piece("OapWiden", kOapWiden),
    Piece("SceneryBench", kSceneryBench),
    Piece("SceneryBox", kSceneryBox),
    Piece("ScenerySpike", kScenerySpike),
    SceneryTree(),
    Block("BoomGate", kBoomGate, 15, 16, 18),
    Block("MessageTrigger", kMessageTrigger, 26, 45, 47),
    Block("HelpMessageTrigger", kHelpMessageTrigger, 26, 45, 47),
    Block("CineCamera", kCineCamera, 1, 2, 2),
    Block("SoundTrigger", kSoundTrigger, 26, 45, 47),
    Checkpoint(),
    Block("MessageBroadcaster", kMessageBroadcaster, 15, 20, 22),
    ActivationZone(),
    LevelExitTrigger(),
};

bool AnyHolds(const std::array<IdRange, 3>& ranges, int32_t id)
{
    for (const IdRange& range : ranges)
        if (range.Holds(id))
            return true;
    return false;
}

}  // namespace

MessageRoutes::Route MessageRoutes::Find(int32_t id)
{
    if (id == kReset || id == kBroadcast)
        return {Kind::Broadcast, false, {}};
    for (const ClassRoutes& routes : kTable) {
        if (id == routes.base)
            return {Kind::Base, false, routes.className};
        // Checked before the whole-text ranges that enclose it.
        if (routes.wholeThenFirst.Holds(id))
            return {Kind::WholeThenFirst, false, routes.className};
        if (AnyHolds(routes.wholeText, id))
            return {Kind::WholeText, routes.dropMissingWholeText, routes.className};
        if (AnyHolds(routes.firstToken, id))
            return {Kind::FirstToken, false, routes.className};
    }
    return {};
}
