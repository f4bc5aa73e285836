#pragma once
#include <string>

#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/objects/minigames/BrickBreakdown.h"
#include "TimedPuzzleScene.h"
#include "torvStatic/Input/InputDevice.h"

// A brick machine named "Bricks" at the origin (heading 0: its start box at z 4.625 to
// 5.875, the board toward -z), the hero away from it.
class BrickScene : public TimedPuzzleScene<BrickBreakdown> {
public:
    using Board = BrickBreakdownBoard;

    BrickScene() : TimedPuzzleScene("BrickBreakdown", "Bricks", 5.2f, 30000) {}

    bool Load(const std::string& level, unsigned seed = 1, bool keyFramedModels = true)
    {
        WriteModels({MiniGameContent::Brick::kEntry, MiniGameContent::Brick::kBridgeFrame, MiniGameContent::Brick::kFloor, MiniGameContent::Brick::kMachine, MiniGameContent::Brick::kBrick});
        if (keyFramedModels)
            WriteModels({MiniGameContent::Brick::kBridge, MiniGameContent::Brick::kBigTrolley, MiniGameContent::Brick::kSmallTrolley, MiniGameContent::Brick::kHolder, MiniGameContent::Brick::kHeld});
        return LoadPuzzle(level, "", seed);
    }

    // The rotation of a column's top brick.
    float TopRotation(int column) const
    {
        const Board& board = game->Board();
        return board.At(column + Board::kColumns * (board.Height(column) - 1)).rotation;
    }

    // Presses, for the next frame, what a player would: turn the held brick to the
    // rotation of a column topped by its kind, steer the trolley over that column, and
    // let the brick go. Nothing while a brick falls.
    void PlayOneStep()
    {
        const Board& board = game->Board();
        if (board.Falling().active)
            return;
        int target = -1;
        for (int column = 0; column < Board::kColumns && target < 0; ++column)
            if (board.Height(column) > 0 && board.Top(column) == board.HeldKind())
                target = column;
        if (target < 0)
            return;
        const int across = target % Board::kAcross, depth = target / Board::kAcross;
        ObjectHarness& h = scene.harness;
        if (static_cast<int32_t>(TopRotation(target)) != board.HeldRotation())
            h.Press(InputDevice::kActionCam);
        else if (board.Across() < across)
            h.Press(InputDevice::kActionTurnLeft);
        else if (board.Across() > across)
            h.Press(InputDevice::kActionTurnRight);
        else if (board.Depth() < depth)
            h.Press(InputDevice::kActionForward);
        else if (board.Depth() > depth)
            h.Press(InputDevice::kActionBackward);
        else
            h.Press(InputDevice::kActionJump);
    }

    int Bricks() const
    {
        int count = 0;
        for (int column = 0; column < Board::kColumns; ++column)
            count += game->Board().Height(column);
        return count;
    }

    bool TimeOut() { return TimedPuzzleScene::TimeOut(game->Rules().timeLimitMs, 5000); }
};
