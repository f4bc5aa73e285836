#pragma once
#include <array>
#include <cstdint>
#include <optional>

// The pairing game's board without its models: 32 tiles in 8 columns and 4 rows, each
// holding one of the pictures 1 to 25, dealt with the C library's rand() as pairs (or,
// at difficulty 1, as fours); the two picks of a turn, the matched tiles, and the
// selector the player steers. Tiles are numbered 1 to 32: the left half (columns 0-3)
// row by row, then the right half.
class PairingBoard final {
public:
    static constexpr int kColumns = 8;
    static constexpr int kRows = 4;
    static constexpr int kTiles = 32;
    static constexpr int kPictures = 26;  // 0-25; 0 marks an empty tile and is never dealt

    // The two kinds of tile in a checker pattern; the kind picks a tile's key frames.
    enum class DoorKind : uint8_t { A, B };
    // What comparing the two picks found.
    enum class Verdict : uint8_t { Match, LastMatch, Mismatch };
    struct Comparison {
        Verdict verdict;
        int first;   // the picks compared, in pick order
        int second;
    };
    struct Pair {
        int lower;  // tile numbers, the lower first
        int higher;
    };

    static int TileAt(int column, int row);
    static DoorKind KindOf(int tile);
    static int ColumnOf(int tile);
    static int RowOf(int tile);

    // Empties the board and deals it again: eight pictures four times each at
    // difficulty 1, sixteen pictures twice each at any other.
    void Deal(int difficulty);
    int Picture(int tile) const { return m_pictures[Index(tile)]; }
    bool IsMatched(int tile) const { return m_matched[Index(tile)]; }
    int MatchedCount() const;

    // Takes the tile as the next pick; false (and nothing changes) when it is already
    // one of the picks or matched, or both picks are taken.
    bool Open(int tile);
    int FirstPick() const { return m_first; }
    int SecondPick() const { return m_second; }
    bool BothPicked() const { return m_first != 0 && m_second != 0; }
    bool PickFree() const { return m_first == 0 || m_second == 0; }
    // Compares the two picks, marks a match and clears the picks for the next turn.
    // Nothing while a pick is free.
    std::optional<Comparison> Compare();
    // Unmatches a matched pair drawn with rand() (a matched tile and the lowest other
    // tile of its picture); nothing while no pair is matched.
    std::optional<Pair> Unmatch();

    // The selector: moved one cell, held inside the board.
    enum class Step : uint8_t { Right, Left, Up, Down };
    void MoveSelector(Step step);
    int SelectorColumn() const { return m_column; }
    int SelectorRow() const { return m_row; }
    int SelectedTile() const { return TileAt(m_column, m_row); }

private:
    static int Index(int tile) { return tile - 1; }
    bool Holds(int picture) const;
    std::optional<int> PartnerOf(int index) const;

    std::array<int8_t, kTiles> m_pictures{};
    std::array<bool, kTiles> m_matched{};
    int m_first = 0;
    int m_second = 0;
    bool m_secondNext = false;  // the pick toggle
    int m_column = 0;
    int m_row = 0;
};
