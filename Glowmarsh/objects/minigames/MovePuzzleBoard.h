#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "torvStatic/Runtime/Stopwatch.h"

// The move puzzle's difficulty: the clock, how hard the picture is shuffled, how long
// the solved picture shows and how often the player may look at it.
struct MovePuzzleRules {
    int32_t timeLimitMs = 360000;
    int32_t bonusThresholdMs = 270000;
    uint32_t swapTotal = 6;  // counts the shuffle's start, so one more than the swaps made
    uint32_t swapIntervalMs = 400;
    float previewMs = 4000.0f;
    float viewMs = 7500.0f;
    int8_t views = 99;
    int32_t timeRate = 10;   // points per whole second left
    int32_t bonusRate = 20;  // points per bonus second

    // Levels 1 to 3; any other level gives none (the puzzle keeps what it has).
    static std::optional<MovePuzzleRules> ForLevel(int level);
};

// The controls one frame of play reads, as the puzzle's object found them.
struct MovePuzzleControls {
    bool right = false;
    bool left = false;
    bool forward = false;
    bool backward = false;
    bool jump = false;
    bool cam = false;
};

// What one frame of play asks of the object: its sounds, and the fade with the views
// text that both ends of a solution view show.
struct MovePuzzleEffects {
    int clicks = 0;
    bool pulled = false;
    bool pushed = false;
    bool viewStarted = false;
    bool viewEnded = false;
    bool noViewLeft = false;
};

// The move puzzle's board: a picture of 30 pieces in 6 columns of 5, in a frame with a
// spare sixth row. Each column is a stack: pulling a piece out drops the ones above it
// and the player carries it along the spare row to push it onto any column with room.
// A few times the solved picture may be looked at. Won when every piece is home. The
// shuffle draws with std::rand(), so a seeded run replays; the clocks are stopwatches
// on the program's timer.
class MovePuzzleBoard final {
public:
    static constexpr int kColumns = 6;
    static constexpr int kRows = 6;
    static constexpr int kPictureRows = 5;
    static constexpr int kCells = kColumns * kRows;
    static constexpr int kPieces = kColumns * kPictureRows;
    static constexpr uint8_t kNone = 255;
    static constexpr double kInputCooldownMs = 200.0;
    static constexpr double kViewCooldownMs = 500.0;
    static constexpr double kViewCloseMs = 1000.0;
    // The grid's origin in the object's local frame.
    static constexpr float kGridX = -3.1125f;
    static constexpr float kGridY = 1.1875f;
    static constexpr float kGridZ = -1.8f;

    using Arrangement = std::array<uint8_t, kCells>;

    MovePuzzleBoard();

    // Levels 1 to 3; any other level keeps the rules there are (level 1's from the start,
    // so a shuffle always ends).
    bool SetLevel(int level);
    int Level() const { return m_level; }
    const MovePuzzleRules& Rules() const { return m_rules; }

    // Every piece home, the cursor on the first cell, nothing carried, no solution shown,
    // the shuffle to run again. The views left stay.
    void Reset();

    // One frame of the shuffle: the first call starts its clock, each later one past the
    // interval swaps two of the picture's cells.
    void ShuffleStep();
    bool ShuffleDone() const { return m_swapCount >= m_rules.swapTotal; }
    uint32_t SwapCount() const { return m_swapCount; }

    // One frame of play (carrying or not): the cursor, pull or push, the solution view.
    MovePuzzleEffects Play(const MovePuzzleControls& controls);
    // The end of a solution view shown, tested once a frame whatever the puzzle is doing
    // (Play tests it itself): after its time, or with Cam held past a second since the
    // last action, the board shown before it comes back. True when it ended.
    bool EndSolutionView(bool cam);
    // The win test: every cell as at home, while the solution is not shown.
    bool IsSolved() const;

    const Arrangement& Current() const { return m_current; }
    const Arrangement& Home() const { return m_home; }
    uint8_t CellOf(int piece) const { return m_cellOf[static_cast<size_t>(piece)]; }
    int Cursor() const { return m_cursor; }
    bool Carrying() const { return m_carrying; }
    uint8_t Held() const { return m_held; }
    int ViewsLeft() const { return m_viewsLeft; }
    bool SolutionShown() const { return m_shown; }

    // Since the player's last action (a move, pull, push or view) or the board's start.
    double InputElapsedMs() const { return m_inputClock.ElapsedMs(); }
    // The pause: every clock of the board stops and goes on.
    void PauseClocks(bool paused);

    // A cell's place in the grid frame.
    static float CellX(int cell);
    static float CellY(int cell);

private:
    void RebuildMap();
    void MoveCursor(const MovePuzzleControls& controls, MovePuzzleEffects& effects);
    void MoveCarried(const MovePuzzleControls& controls, MovePuzzleEffects& effects);
    void Pull(MovePuzzleEffects& effects);
    void Push(MovePuzzleEffects& effects);
    void StartSolutionView(bool cam, MovePuzzleEffects& effects);

    MovePuzzleRules m_rules;
    int m_level = 1;
    Arrangement m_home{};
    Arrangement m_current{};
    Arrangement m_saved{};
    Arrangement m_cellOf{};
    int m_cursor = 0;
    uint8_t m_held = kNone;
    bool m_carrying = false;
    uint32_t m_swapCount = 0;
    int32_t m_shuffleStartMs = 0;
    int m_viewsLeft = 99;
    bool m_shown = false;
    Stopwatch m_shuffleClock;
    Stopwatch m_solutionClock;
    Stopwatch m_inputClock;
};
