/*
 * Turns the mini-game records of a level into live objects, one builder per class. A builder
 * creates the object from the record's head, sets the values its class takes, loads its content,
 * places it and hands ownership to the caller as a GameObject. The setters run before Load because
 * Load may read them: MovePuzzle passes its end caps on to its view there. Placing follows Load
 * because loading can put a turned part back to heading 0, as MovePuzzle does with its start box.
 * The helpers in the unnamed namespace hold the steps that puzzle records share.
 */
#include "Glowmarsh/objects/minigames/MiniGameBuilders.h"

#include <cstdint>

#include "Glowmarsh/level/LevelBuildContext.h"
#include "Glowmarsh/level/LevelRecords.h"
#include "Glowmarsh/level/RecordTime.h"
#include "Glowmarsh/objects/minigames/BatAttack.h"
#include "Glowmarsh/objects/minigames/BrickBreakdown.h"
#include "Glowmarsh/objects/minigames/HammerPuzzle.h"
#include "Glowmarsh/objects/minigames/HelpKiosk.h"
#include "Glowmarsh/objects/minigames/MovePuzzle.h"
#include "Glowmarsh/objects/minigames/PairingGame.h"
#include "Glowmarsh/objects/minigames/RotatingWalkway.h"
#include "Glowmarsh/objects/minigames/SequenceGame.h"

namespace {

// The completion message of a puzzle record: all of it when the tail's flag is 1,
// otherwise only that there is none.
void SetCompletion(MiniGame& game, const MessageTail& tail)
{
    // The flag is passed on in both cases, while the target, id and text keep what the game
    // already had when it is off.
    game.SetMessageOn(tail.IsOn());
    if (!tail.IsOn())
        return;
    game.SetMessageTarget(tail.target);
    game.SetMessageId(tail.id);
    game.SetMessageText(tail.text);
}

// A puzzle record's opening values the games that take them share: the spare flags, the
// end caps and the puzzle's own level (the file's difficulty is the manager's).
template <typename Game>
std::unique_ptr<Game> BeginPuzzle(const PuzzleRecord& record, const LevelBuildContext& context)
{
    auto game = BeginFromRecord<Game>(record.head, context);
    game->SetSpareFlags(record.flags[0], record.flags[1]);
    game->SetEndCaps(record.endCaps != 0);
    game->SetPuzzleLevel(static_cast<int8_t>(record.puzzleLevel));
    return game;
}

// The steps that close every puzzle builder, in the loader's order: the state, the
// completion message, the content, then the place and heading the record gives.
void FinishPuzzle(MiniGame& game, const PuzzleRecord& record, const LevelBuildContext& context)
{
    game.SetState(record.head.state);
    SetCompletion(game, record.message);
    game.Load(context.services);
    PlaceFromRecord(game, record.head, context);
}

}  // namespace

std::unique_ptr<GameObject> BuildSequenceGame(const PuzzleRecord& record, const LevelBuildContext& context)
{
    // BeginPuzzle would also pass on the spare flags, which this builder leaves out, so the end
    // caps and the level are set here one by one.
    auto game = BeginFromRecord<SequenceGame>(record.head, context);
    game->SetEndCaps(record.endCaps != 0);
    game->SetPuzzleLevel(static_cast<int8_t>(record.puzzleLevel));
    game->SetSequenceMode(record.sequenceMode);
    game->SetSequenceFile(record.sequenceFile);
    // The record counts in seconds and the game in milliseconds. Like the setters above, this has
    // to come before FinishPuzzle, which calls Load.
    game->SetTimeLimit(RecordSecondsToMs(record.timeLimitSeconds));
    FinishPuzzle(*game, record, context);
    return game;
}

std::unique_ptr<GameObject> BuildHelpKiosk(const HelpKioskRecord& record, const LevelBuildContext& context)
{
    const RecordHead& head = record.head;
    auto kiosk = BeginFromRecord<HelpKiosk>(head, context);
    kiosk->SetHelpIndex(record.helpIndex);
    kiosk->SetState(head.state);
    // The closing steps are written out because FinishPuzzle needs a PuzzleRecord and would set a
    // completion message, which the kiosk is not given.
    kiosk->Load(context.services);
    PlaceFromRecord(*kiosk, head, context);
    return kiosk;
}

std::unique_ptr<GameObject> BuildPairingGame(const PuzzleRecord& record, const LevelBuildContext& context)
{
    auto game = BeginPuzzle<PairingGame>(record, context);
    FinishPuzzle(*game, record, context);
    return game;
}

std::unique_ptr<GameObject> BuildHammerPuzzle(const PuzzleRecord& record, const LevelBuildContext& context)
{
    auto puzzle = BeginFromRecord<HammerPuzzle>(record.head, context);
    puzzle->SetEndCaps(record.endCaps != 0);
    puzzle->SetPuzzleLevel(static_cast<int8_t>(record.puzzleLevel));
    // The record's array decides how many factors are passed, so its size must stay within the
    // indices HammerPuzzle accepts.
    for (size_t i = 0; i < record.swingFactors.size(); ++i)
        puzzle->SetSwingFactor(static_cast<int>(i), record.swingFactors[i]);
    FinishPuzzle(*puzzle, record, context);
    return puzzle;
}

std::unique_ptr<GameObject> BuildBatAttack(const BatAttackRecord& record, const LevelBuildContext& context)
{
    const RecordHead& head = record.head;
    auto game = BeginFromRecord<BatAttack>(head, context);
    // The points go in exactly as the record gives them, with neither position nor heading added;
    // the game itself is placed only after Load.
    for (size_t i = 0; i < record.points.size(); ++i)
        game->SetBatPoint(i, Vector3(record.points[i].x, record.points[i].y, record.points[i].z));
    SetCompletion(*game, record.message);
    game->Load(context.services);
    PlaceFromRecord(*game, head, context);
    return game;
}

// The walkway takes the level's difficulty as its own (1-3; any other keeps 2).
std::unique_ptr<GameObject> BuildRotatingWalkway(const RotatingWalkwayRecord& record, const LevelBuildContext& context)
{
    const RecordHead& head = record.head;
    auto walkway = BeginFromRecord<RotatingWalkway>(head, context);
    walkway->SetWaveDifficulty(static_cast<int>(context.level.difficulty));
    walkway->SetSpareFlags(record.flags[0], record.flags[1]);
    walkway->SetEndCaps(record.endCaps != 0);
    walkway->SetState(head.state);
    walkway->Load(context.services);
    PlaceFromRecord(*walkway, head, context);
    // Here the message comes last, after placing, whereas FinishPuzzle sets it before Load.
    SetCompletion(*walkway, record.message);
    return walkway;
}

std::unique_ptr<GameObject> BuildBrickBreakdown(const PuzzleRecord& record, const LevelBuildContext& context)
{
    auto game = BeginPuzzle<BrickBreakdown>(record, context);
    FinishPuzzle(*game, record, context);
    return game;
}

std::unique_ptr<GameObject> BuildMovePuzzle(const PuzzleRecord& record, const LevelBuildContext& context)
{
    auto game = BeginPuzzle<MovePuzzle>(record, context);
    // The picture has to be known before FinishPuzzle loads the view. An empty name in the record
    // changes nothing.
    game->SetPicture(record.pictureFile, context.services);
    FinishPuzzle(*game, record, context);
    return game;
}
