#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// The difficulty of the brick breakdown: the clock, how often a brick drops by itself and
// how many layers the board starts with.
struct BrickBreakdownRules {
    int32_t timeLimitMs = 180000;
    int32_t bonusThresholdMs = 120000;
    float dropIntervalMs = 10000.0f;
    int8_t startingLayers = 3;
    int32_t timeRate = 10;   // points per whole second left
    int32_t bonusRate = 20;  // points per bonus second

    // Levels 1 to 3; any other level gives none (the game keeps what it has).
    static std::optional<BrickBreakdownRules> ForLevel(int level);
};

// The brick breakdown's board: 4 x 4 columns up to ten bricks high, a trolley over them
// holding one brick, and at most one brick falling. A released brick that lands on a
// brick of the same kind turned the same way takes both away; any other landing stacks
// it. The board is won when every column is empty. All positions are in the game's
// local frame, before its heading. Bricks are drawn with std::rand(), in a fixed order
// of draws, so a seeded run replays.
class BrickBreakdownBoard final {
public:
    static constexpr int kAcross = 4;
    static constexpr int kDepth = 4;
    static constexpr int kLevels = 10;
    static constexpr int kColumns = kAcross * kDepth;
    static constexpr int kCells = kColumns * kLevels;
    static constexpr int kKinds = 10;
    static constexpr int8_t kEmpty = 99;
    static constexpr float kCellStep = 1.25f;
    static constexpr float kLevelHeight = 0.625f;
    static constexpr float kReleaseHeight = 7.0625f;
    static constexpr float kFallAcceleration = 0.001f;  // per play frame, squared
    static constexpr int32_t kHeldStartRotation = 180;

    struct Cell {
        int8_t kind = kEmpty;
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        float rotation = 0.0f;
        float shown = 0.0f;  // what drawing tests, not the kind
    };

    struct FallingBrick {
        bool active = false;
        float x = 0.0f;
        float y = 0.0f;
        float lane = 0.0f;  // depth from the board's centre line; drawn at lane - 12.5
        int8_t kind = kEmpty;
        float rotation = 0.0f;
        float speed = 0.0f;
        int column = 0;  // the column under the trolley at the release
    };

    // What one fall step did. Every landing plays the landing sound; cell is the cell
    // that changed (retexture it when it now holds a brick). Lost: the column filled up
    // under the falling brick (timed drops), which has no cell left and is discarded.
    enum class Fall : uint8_t { Idle, Falling, Floor, Stacked, Matched, Lost };
    struct FallResult {
        Fall what = Fall::Idle;
        int cell = -1;
        bool heldChanged = false;  // a new held kind was drawn
    };

    enum class Step : uint8_t { Forward, Backward, Left, Right };

    BrickBreakdownBoard();

    // The held brick's top face shows its rotation: the (u, v) of the face's six corners
    // (two triangles) for a rotation of 0, 90, 180 or 270 degrees; any other value gives 0's.
    using FaceCoordinates = std::array<float, 12>;
    static const FaceCoordinates& TopFaceCoordinates(int32_t rotation);

    static constexpr int CellIndex(int across, int depth, int level) { return across + kAcross * depth + kColumns * level; }
    static constexpr int ColumnOf(int across, int depth) { return across + kAcross * depth; }

    // Every cell empty and hidden; the falling brick gone, the trolley back at 0, 0. The
    // held rotation stays.
    void Clear();
    // One layer: one brick on top of every column, columns 0 to 15, each drawing its kind
    // then its rotation. A full column draws and keeps nothing.
    void Deal();
    // The timed drop: a brick on the lowest column (empty columns first, the lower column
    // number on a tie), drawing kind then rotation. The cell it filled, or none when every
    // column is full. The column tops are left for the next landing or deal.
    std::optional<int> Drop();
    // A kind equal to the top of at least one column, drawn until one matches. Nothing
    // while the board is empty.
    bool ChooseHeldKind();
    // Starts a board: one deal per layer, then the held kind.
    void Start(int layers);

    void StepTrolley(Step step);
    // The held brick a quarter turn: 180, 90, 0, 270, 180.
    void TurnHeld();
    // Lets the held brick fall: refused while one falls or when the column under the
    // trolley is full.
    bool Release();
    // One play frame of the falling brick.
    FallResult FallStep();
    bool IsWon() const;

    const Cell& At(int index) const { return m_cells[static_cast<size_t>(index)]; }
    int8_t Top(int column) const { return m_tops[static_cast<size_t>(column)]; }
    int Height(int column) const;  // bricks in the column
    int Across() const { return m_across; }
    int Depth() const { return m_depth; }
    int TrolleyColumn() const { return ColumnOf(m_across, m_depth); }
    int8_t HeldKind() const { return m_heldKind; }
    int32_t HeldRotation() const { return m_heldRotation; }
    const FallingBrick& Falling() const { return m_falling; }

private:
    // The index of the column's topmost brick; c - 16 for an empty column, so that the
    // index plus 16 is always its next free cell.
    int TopIndex(int column) const;
    void RecomputeTops();
    void Place(int index, int8_t kind, float rotation);
    void Empty(int index);
    FallResult Land(Fall what, int cell);

    std::array<Cell, kCells> m_cells{};
    std::array<int8_t, kColumns> m_tops{};
    int m_across = 0;
    int m_depth = 0;
    int8_t m_heldKind = 0;
    int32_t m_heldRotation = kHeldStartRotation;
    FallingBrick m_falling;
};
