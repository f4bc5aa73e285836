#pragma once
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/objects/minigames/MovePuzzle.h"
#include "TimedPuzzleScene.h"
#include "Torv/torvStatic/View/GlTestWindow.h"
#include "torvStatic/Input/InputDevice.h"

// A move puzzle named "Picture" at the origin (heading 0: its start box at z 4.375 to
// 5.625, the frame across the path at z -1.8), the hero away from it.
class MoveScene : public TimedPuzzleScene<MovePuzzle> {
public:
    using Board = MovePuzzleBoard;

    MoveScene() : TimedPuzzleScene("MovePuzzle", "Picture", 5.0f, 60000) {}

    bool Load(const std::string& level, const std::string& picture = "Data\\\\Models\\\\Cavern\\\\Images\\\\Pic.png",
              unsigned seed = 1, bool keyFramedModels = true)
    {
        WriteModels({MiniGameContent::Move::kStatic});
        if (keyFramedModels) {
            WriteModels({MiniGameContent::Move::kContainer});
            for (const MiniGameContent::Model& piece : MiniGameContent::Move::kPieces)
                WriteModels({piece});
        }
        return LoadPuzzle(level, "    picture_file = \"" + picture + "\"\n", seed);
    }

    int Height(int column) const
    {
        int rows = 0;
        while (rows < Board::kRows && game->Board().Current()[static_cast<size_t>(Board::kColumns * rows + column)] !=
                                          Board::kNone)
            ++rows;
        return rows;
    }

    // Presses, for the next frame, the key that takes the cursor one step toward `cell`
    // (along the spare row while carrying), or Jump once it is there.
    void SteerTo(int cell)
    {
        const Board& board = game->Board();
        const int cursor = board.Cursor();
        ObjectHarness& h = scene.harness;
        if (board.Carrying()) {
            h.Press(cursor % Board::kColumns < cell % Board::kColumns ? InputDevice::kActionTurnRight
                    : cursor % Board::kColumns > cell % Board::kColumns ? InputDevice::kActionTurnLeft
                                                                        : InputDevice::kActionJump);
            return;
        }
        if (cursor / Board::kColumns < cell / Board::kColumns)
            h.Press(InputDevice::kActionForward);
        else if (cursor / Board::kColumns > cell / Board::kColumns)
            h.Press(InputDevice::kActionBackward);
        else if (cursor < cell)
            h.Press(InputDevice::kActionTurnRight);
        else if (cursor > cell)
            h.Press(InputDevice::kActionTurnLeft);
        else
            h.Press(InputDevice::kActionJump);
    }

    // A player who rebuilds the picture piece by piece, bottom row first: the column a
    // piece belongs to is cleared down to its place (the pieces above go on top of other
    // columns), then the piece is pulled from where it is and pushed onto that column.
    void PlayOneStep()
    {
        const Board& board = game->Board();
        if (board.Carrying()) {
            SteerTo(Board::kCells - Board::kColumns + m_pushColumn);
            return;
        }
        for (int piece = 0; piece < Board::kPieces; ++piece) {
            if (board.Current()[static_cast<size_t>(piece)] == piece)
                continue;
            const int column = piece % Board::kColumns, row = piece / Board::kColumns;
            const int height = Height(column);
            if (height > row) {
                m_pushColumn = (column + 1) % Board::kColumns;
                while (Height(m_pushColumn) >= Board::kRows || m_pushColumn == column)
                    m_pushColumn = (m_pushColumn + 1) % Board::kColumns;
                SteerTo(Board::kColumns * (height - 1) + column);
            } else {
                m_pushColumn = column;
                SteerTo(board.CellOf(piece));
            }
            return;
        }
    }

    bool TimeOut() { return TimedPuzzleScene::TimeOut(game->Board().Rules().timeLimitMs, 1000); }

    // Whether a piece covers the middle of cell `cell` of the frame, the puzzle drawn in
    // a GL window seen straight from the front (untextured: the test writes no pictures).
    bool PieceDrawnAt(const GlTestWindow& gl, int cell) const
    {
        const float left = -4.0f, right = 4.0f, bottom = 0.5f, top = 6.5f;
        gl.Reset();
        glDisable(GL_TEXTURE_2D);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(left, right, bottom, top, -50.0, 50.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Both calls of a frame, the plain one with the pieces among them.
        for (int pass = 0; pass < 2; ++pass)
            game->Render(scene.harness.Services(), FakeServices::UnusedFrustum());
        glEnable(GL_TEXTURE_2D);
        const float x = Board::kGridX + Board::CellX(cell), y = Board::kGridY + Board::CellY(cell);
        const int column = static_cast<int>((x - left) / (right - left) * static_cast<float>(gl.Width()));
        const int row = static_cast<int>((top - y) / (top - bottom) * static_cast<float>(gl.Height()));
        const std::array<uint8_t, 3> rgb = gl.Pixel(column, row);
        return *std::max_element(rgb.begin(), rgb.end()) > 128;
    }

private:
    int m_pushColumn = 0;
};
