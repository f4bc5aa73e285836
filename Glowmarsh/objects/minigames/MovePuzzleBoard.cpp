/*
 * Keeps the picture as piece numbers in a flat array of cells, column plus six times row with row
 * 0 at the bottom, and plays the shuffle and the player's moves on it. ShuffleStep runs once a
 * frame until ShuffleDone, then Play takes over: cursor first, then pull or push, then the
 * solution view. No column has a gap below a piece: the shuffle swaps filled cells, a pull closes
 * its gap and a push fills the lowest empty cell. Each change to m_current is followed by
 * RebuildMap so that CellOf agrees.
 */
#include "Glowmarsh/objects/minigames/MovePuzzleBoard.h"

#include <cstdlib>
#include <utility>

#include "Glowmarsh/objects/minigames/DifficultyRows.h"
#include "Glowmarsh/objects/piece/PieceClocks.h"

namespace {

constexpr float kColumnX[MovePuzzleBoard::kColumns] = {0.0f, 1.2375f, 2.4875f, 3.7375f, 4.9875f, 6.225f};
constexpr float kRowY[MovePuzzleBoard::kRows] = {0.0f, 1.175f, 2.35f, 3.525f, 4.7f, 5.875f};
constexpr int kSpareRow = MovePuzzleBoard::kCells - MovePuzzleBoard::kColumns;  // the first cell of row 5
constexpr int kLastCell = MovePuzzleBoard::kCells - 1;
// At the hardest level the cursor keeps to the bottom row and wraps.
constexpr int kBottomRowLevel = 3;

// Levels 1, 2 and 3 (level 1's equal the rules a board starts with); the points
// per second stay at their defaults.
constexpr MovePuzzleRules kLevelRules[] = {
    {.timeLimitMs = 360000, .bonusThresholdMs = 270000, .swapTotal = 6, .swapIntervalMs = 400,
     .previewMs = 4000.0f, .viewMs = 7500.0f, .views = 99},
    {.timeLimitMs = 480000, .bonusThresholdMs = 360000, .swapTotal = 11, .swapIntervalMs = 200,
     .previewMs = 3000.0f, .viewMs = 5500.0f, .views = 20},
    {.timeLimitMs = 600000, .bonusThresholdMs = 450000, .swapTotal = 21, .swapIntervalMs = 100,
     .previewMs = 2000.0f, .viewMs = 4500.0f, .views = 10},
};

}  // namespace

std::optional<MovePuzzleRules> MovePuzzleRules::ForLevel(int level)
{
    return DifficultyRow(kLevelRules, level);
}

MovePuzzleBoard::MovePuzzleBoard()
{
    m_viewsLeft = m_rules.views;
    m_inputClock.Start();
    Reset();
}

// Refills the views along with the rules but leaves the cells, the cursor and the shuffle count
// alone. For an unknown level it returns before anything has changed.
bool MovePuzzleBoard::SetLevel(int level)
{
    const std::optional<MovePuzzleRules> rules = MovePuzzleRules::ForLevel(level);
    if (!rules)
        return false;
    m_level = level;
    m_rules = *rules;
    m_viewsLeft = rules->views;
    return true;
}

// Example: cell 8 is column 8 % 6 = 2 and row 8 / 6 = 1, so it lies at x 2.4875 and, by CellY, y
// 1.175.
float MovePuzzleBoard::CellX(int cell)
{
    return kColumnX[cell % kColumns];
}

float MovePuzzleBoard::CellY(int cell)
{
    return kRowY[cell / kColumns];
}

void MovePuzzleBoard::Reset()
{
    // A piece's number is its home cell: cells 0 to 29 hold their own numbers, and 30 to 35 start
    // empty.
    for (int cell = 0; cell < kCells; ++cell)
        m_home[static_cast<size_t>(cell)] = cell < kPieces ? static_cast<uint8_t>(cell) : kNone;
    m_current = m_home;
    RebuildMap();
    m_cursor = 0;
    m_carrying = false;
    m_held = kNone;
    m_swapCount = 0;
    // A view still shown when the board starts afresh (a time-out in the middle of one,
    // restarted at once) would otherwise end over the new board and put the old one back.
    m_shown = false;
}

// Inverts m_current into a table from piece to cell. A piece in no cell, such as the carried one,
// is left at kNone. The test against kPieces keeps the empty mark 255 from being used as an index.
void MovePuzzleBoard::RebuildMap()
{
    m_cellOf.fill(kNone);
    for (int cell = 0; cell < kCells; ++cell) {
        const uint8_t piece = m_current[static_cast<size_t>(cell)];
        if (piece < kPieces)
            m_cellOf[piece] = static_cast<uint8_t>(cell);
    }
}

void MovePuzzleBoard::ShuffleStep()
{
    // The first call counts as one without swapping, so level 1's total of 6 gives five swaps.
    if (m_swapCount == 0) {
        m_shuffleClock.Restart();
        m_shuffleStartMs = static_cast<int32_t>(m_shuffleClock.ElapsedMs());
        m_swapCount = 1;
        return;
    }
    if (m_shuffleClock.ElapsedMs() <= static_cast<double>(m_shuffleStartMs) + m_rules.swapIntervalMs)
        return;
    m_shuffleClock.Restart();
    // Both draws fall in 0 to 29, so the spare row stays empty. They may be equal; such a swap
    // changes nothing but still counts.
    const int a = std::abs(std::rand() % kPieces);
    const int b = std::abs(std::rand() % kPieces);
    std::swap(m_current[static_cast<size_t>(a)], m_current[static_cast<size_t>(b)]);
    RebuildMap();
    ++m_swapCount;
}

MovePuzzleEffects MovePuzzleBoard::Play(const MovePuzzleControls& controls)
{
    MovePuzzleEffects effects;
    // A cursor move restarts the input clock, so a jump in the same frame fails the cooldown test.
    // A pull or push holds off Cam in the same way.
    if (m_carrying) {
        MoveCarried(controls, effects);
        if (controls.jump && m_inputClock.ElapsedMs() > kInputCooldownMs && !m_shown)
            Push(effects);
    } else {
        MoveCursor(controls, effects);
        if (controls.jump && m_inputClock.ElapsedMs() > kInputCooldownMs && !m_shown)
            Pull(effects);
    }
    StartSolutionView(controls.cam, effects);
    effects.viewEnded = EndSolutionView(controls.cam);
    return effects;
}

void MovePuzzleBoard::MoveCursor(const MovePuzzleControls& controls, MovePuzzleEffects& effects)
{
    if (m_inputClock.ElapsedMs() > kInputCooldownMs && !m_shown) {
        const bool bottomRow = m_level == kBottomRowLevel;
        // The cooldown is tested once for the whole block, so directions held together add up:
        // right and forward from cell 0 lead to cell 7 with two clicks.
        const auto move = [this, &effects](bool down, int by) {
            if (!down)
                return;
            m_cursor += by;
            m_inputClock.Restart();
            ++effects.clicks;
        };
        move(controls.right, 1);
        if (bottomRow && m_cursor > kColumns - 1)
            m_cursor = 0;
        move(controls.left, -1);
        if (bottomRow && m_cursor < 0)
            m_cursor = kColumns - 1;
        if (!bottomRow) {
            move(controls.forward, kColumns);
            move(controls.backward, -kColumns);
        }
    }
    if (m_cursor < 0)
        m_cursor = 0;
    // Forward from cell 33 gives 39 and ends on 35, so the clamp can change the column as well as
    // the row.
    if (m_cursor > kLastCell)
        m_cursor = kLastCell;
}

void MovePuzzleBoard::MoveCarried(const MovePuzzleControls& controls, MovePuzzleEffects& effects)
{
    if (m_inputClock.ElapsedMs() > kInputCooldownMs && !m_shown) {
        for (const auto& [down, by] : {std::pair{controls.right, 1}, std::pair{controls.left, -1}}) {
            if (!down)
                continue;
            m_cursor += by;
            m_inputClock.Restart();
            ++effects.clicks;
        }
    }
    // Left from 30 gives 29 and wraps to 35; right from 35 gives 36 and wraps to 30.
    if (m_cursor < kSpareRow)
        m_cursor = kLastCell;
    if (m_cursor > kLastCell)
        m_cursor = kSpareRow;
}

void MovePuzzleBoard::Pull(MovePuzzleEffects& effects)
{
    const uint8_t piece = m_current[static_cast<size_t>(m_cursor)];
    if (piece == kNone)
        return;
    m_held = piece;
    const int column = m_cursor % kColumns;
    // Example: a pull at cell 8 copies cells 14, 20, 26 and 32 one row down each, then clears 32.
    // Without the clearing, a piece on top of a full column would stand there twice.
    for (int row = m_cursor / kColumns; row < kRows - 1; ++row)
        m_current[static_cast<size_t>(kColumns * row + column)] = m_current[static_cast<size_t>(kColumns * (row + 1) + column)];
    m_current[static_cast<size_t>(kSpareRow + column)] = kNone;
    RebuildMap();
    m_carrying = true;
    m_cursor = kSpareRow;
    m_inputClock.Restart();
    effects.pulled = true;
}

void MovePuzzleBoard::Push(MovePuzzleEffects& effects)
{
    const int column = m_cursor % kColumns;
    // A push onto a full column also restarts the clock and reports `pushed`, but the piece stays
    // in hand.
    m_inputClock.Restart();
    effects.pushed = true;
    if (m_current[static_cast<size_t>(kSpareRow + column)] != kNone)
        return;
    // The spare cell was just found empty, so the search stops at row 5 at the latest.
    int row = 0;
    while (m_current[static_cast<size_t>(kColumns * row + column)] != kNone)
        ++row;
    m_current[static_cast<size_t>(kColumns * row + column)] = m_held;
    RebuildMap();
    m_carrying = false;
    m_cursor = 0;
}

void MovePuzzleBoard::StartSolutionView(bool cam, MovePuzzleEffects& effects)
{
    if (!cam || m_inputClock.ElapsedMs() <= kViewCooldownMs || m_shown)
        return;
    if (m_viewsLeft > 0) {
        // The board must be saved before the solution overwrites it. m_held and m_carrying are not
        // touched, so a piece in hand is still carried after the view.
        m_saved = m_current;
        m_current = m_home;
        RebuildMap();
        m_shown = true;
        m_solutionClock.Start();
        --m_viewsLeft;
        effects.viewStarted = true;
    } else {
        effects.noViewLeft = true;
    }
    // Restarted for a refusal too, so holding Cam with no views left reports it about every half
    // second, not every frame. After a start it also stops the same press from closing the view in
    // the EndSolutionView that Play calls next.
    m_inputClock.Restart();
}

bool MovePuzzleBoard::EndSolutionView(bool cam)
{
    if (!m_shown)
        return false;
    const bool closed = cam && m_inputClock.ElapsedMs() > kViewCloseMs;
    if (!closed && m_solutionClock.ElapsedMs() <= m_rules.viewMs)
        return false;
    m_current = m_saved;
    RebuildMap();
    m_shown = false;
    // A Cam still held has to wait out kViewCooldownMs before it can open another view.
    m_inputClock.Restart();
    return true;
}

void MovePuzzleBoard::PauseClocks(bool paused)
{
    PieceClocks::Pause({&m_shuffleClock, &m_solutionClock, &m_inputClock}, paused);
}

bool MovePuzzleBoard::IsSolved() const
{
    // A view copies m_home into m_current, so without the m_shown test looking at the solution
    // would win.
    return !m_shown && m_current == m_home;
}
