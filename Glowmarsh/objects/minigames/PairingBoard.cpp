/*
 * Deals pictures in equal numbers onto a grid of tiles, takes the player's two picks and compares
 * them. Tiles are numbered from 1, the left half before the right, while the arrays count from 0.
 * A 0 in m_pictures means an empty tile, and a 0 in m_first or m_second means no pick. Open fills
 * the two picks, and further picks are refused until Compare has judged and cleared them. Unmatch
 * takes back a match at random.
 */
#include "Glowmarsh/objects/minigames/PairingBoard.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kHalfColumns = 4;
constexpr int kHalfTiles = 16;
constexpr int kPictureDraw = 37;  // a draw of 0-36 less 11, drawn again while negative
constexpr int kPictureShift = 11;

// Example: a draw of 30 gives picture 19, while a draw of 5 gives -6 and is repeated. Results run
// from 0 to 25.
int DrawPicture()
{
    int picture = 0;
    do
        picture = std::abs(std::rand() % kPictureDraw) - kPictureShift;
    while (picture < 0);
    return picture;
}

}  // namespace

// Example: column 5, row 2 is in the right half and gives 16 + 8 + 1 + 1 = tile 26. ColumnOf and
// RowOf undo this.
int PairingBoard::TileAt(int column, int row)
{
    if (column < kHalfColumns)
        return kHalfColumns * row + column + 1;
    return kHalfTiles + kHalfColumns * row + (column - kHalfColumns) + 1;
}

int PairingBoard::ColumnOf(int tile)
{
    const int i = Index(tile);
    return (i % kHalfColumns) + (i >= kHalfTiles ? kHalfColumns : 0);
}

int PairingBoard::RowOf(int tile)
{
    return (Index(tile) % kHalfTiles) / kHalfColumns;
}

PairingBoard::DoorKind PairingBoard::KindOf(int tile)
{
    // Kinds alternate like a chessboard: tile 1 at column 0, row 0 is A, while tile 2 beside it
    // and tile 5 in the next row are B.
    return (ColumnOf(tile) + RowOf(tile)) % 2 == 0 ? DoorKind::A : DoorKind::B;
}

void PairingBoard::Deal(int difficulty)
{
    m_pictures.fill(0);
    m_matched.fill(false);
    m_first = m_second = 0;
    m_secondNext = false;
    const int kinds = difficulty == 1 ? 8 : 16;
    // Difficulty 1 uses half as many pictures, so each goes on twice as many tiles.
    const int copies = kTiles / kinds;
    // The slot is kept from one placement to the next and drawn again only while the
    // tile there is taken. While any tile is empty picture 0 counts as present, so it
    // is never dealt.
    int slot = std::abs(std::rand() % kTiles);
    int picture = DrawPicture();
    for (int placed = 0; placed < kinds;) {
        // A picture just placed is found here on the next pass, which is what makes the loop draw
        // a new one. Pictures 1 to 25 are enough for 16 kinds, so the loop ends.
        if (Holds(picture)) {
            picture = DrawPicture();
            continue;
        }
        for (int copy = 0; copy < copies; ++copy) {
            while (m_pictures[slot] != 0)
                slot = std::abs(std::rand() % kTiles);
            m_pictures[slot] = static_cast<int8_t>(picture);
        }
        ++placed;
    }
}

bool PairingBoard::Holds(int picture) const
{
    return std::find(m_pictures.begin(), m_pictures.end(), picture) != m_pictures.end();
}

int PairingBoard::MatchedCount() const
{
    return static_cast<int>(std::count(m_matched.begin(), m_matched.end(), true));
}

bool PairingBoard::Open(int tile)
{
    // The range is tested first because IsMatched looks the tile up.
    if (tile < 1 || tile > kTiles || tile == m_first || tile == m_second || IsMatched(tile) || BothPicked())
        return false;
    if (m_secondNext)
        m_second = tile;
    else
        m_first = tile;
    m_secondNext = !m_secondNext;
    return true;
}

std::optional<PairingBoard::Comparison> PairingBoard::Compare()
{
    if (!BothPicked())
        return std::nullopt;
    Comparison result{Verdict::Mismatch, m_first, m_second};
    if (Picture(m_first) == Picture(m_second)) {
        // Both tiles are marked before the count, so the pair that completes the board gives
        // LastMatch.
        m_matched[Index(m_first)] = m_matched[Index(m_second)] = true;
        result.verdict = MatchedCount() == kTiles ? Verdict::LastMatch : Verdict::Match;
    }
    m_first = m_second = 0;
    m_secondNext = false;
    return result;
}

// Works on array indexes, not tile numbers. A partner at index 0 still counts as found, since the
// optional is tested for having a value.
std::optional<int> PairingBoard::PartnerOf(int index) const
{
    for (int j = 0; j < kTiles; ++j)
        if (j != index && m_pictures[j] == m_pictures[index])
            return j;
    return std::nullopt;
}

std::optional<PairingBoard::Pair> PairingBoard::Unmatch()
{
    // Every matched tile has a partner of its picture, so the draw ends.
    const bool anyPartnered = [this] {
        for (int i = 0; i < kTiles; ++i)
            if (m_matched[i] && PartnerOf(i))
                return true;
        return false;
    }();
    // Without this exit the loop below would draw forever on a board with nothing matched.
    if (!anyPartnered)
        return std::nullopt;
    for (;;) {
        const int i = std::rand() % kTiles;
        if (!m_matched[i])
            continue;
        const std::optional<int> j = PartnerOf(i);
        if (!j)
            continue;
        m_matched[i] = m_matched[*j] = false;
        // Back to tile numbers, the smaller first: indexes 9 and 4 give the pair 5 and 10.
        return Pair{std::min(i, *j) + 1, std::max(i, *j) + 1};
    }
}

void PairingBoard::MoveSelector(Step step)
{
    // The selector stops at the edges and does not wrap; row 0 is the top.
    switch (step) {
    case Step::Right: m_column = std::min(m_column + 1, kColumns - 1); break;
    case Step::Left: m_column = std::max(m_column - 1, 0); break;
    case Step::Up: m_row = std::max(m_row - 1, 0); break;
    case Step::Down: m_row = std::min(m_row + 1, kRows - 1); break;
    }
}
