/*
 * Keeps the players' sorted order as a list of slots and answers Qt by looking each name up in the
 * borrowed roster. Fill sorts all slots at once, while Insert finds one place by binary search.
 * Both use SortsBefore, and the search is right only while the rows are still in that order.
 */
#include "Launcher/window/PlayerListModel.h"

#include "Launcher/PlayerRoster.h"
#include "Launcher/window/PlayerLists.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {

// Qt's case folding of each Latin-1 character: names compared through it sort as
// QString::compare with Qt::CaseInsensitive sorts them, without a QString of each.
const std::array<char16_t, 256>& FoldedLatin1()
{
    static const std::array<char16_t, 256> table = [] {
        // The entries are char16_t because a fold can leave Latin-1: the micro sign 0xB5 becomes
        // U+03BC.
        std::array<char16_t, 256> folded{};
        for (size_t c = 0; c < folded.size(); ++c)
            folded[c] = QChar(static_cast<char16_t>(c)).toCaseFolded().unicode();
        return folded;
    }();
    return table;
}

}  // namespace

// Folded characters decide first, then length, then the raw codes: "anna" comes before "Bob", "Bo"
// before "bob", and "Bob" before "bob" since 0x42 is less than 0x62.
bool PlayerListModel::SortsBefore(std::string_view a, std::string_view b)
{
    const std::array<char16_t, 256>& fold = FoldedLatin1();
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        // A plain char above 0x7F may be negative, so it goes through unsigned char to stay within
        // the table.
        const char16_t x = fold[static_cast<unsigned char>(a[i])];
        const char16_t y = fold[static_cast<unsigned char>(b[i])];
        if (x != y)
            return x < y;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    // Alike but for case: the character codes decide, as a case-sensitive compare does.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

void PlayerListModel::Fill(const PlayerRoster& roster)
{
    beginResetModel();
    m_roster = &roster;
    m_slots.resize(roster.Count());
    std::iota(m_slots.begin(), m_slots.end(), size_t{0});
    // Equal names keep the file's order, as Insert places a name after its equals.
    std::stable_sort(m_slots.begin(), m_slots.end(),
                     [this](size_t a, size_t b) { return SortsBefore(NameOf(a), NameOf(b)); });
    endResetModel();
}

int PlayerListModel::Insert(size_t slot)
{
    const std::string_view name = NameOf(slot);
    const auto place = std::upper_bound(m_slots.begin(), m_slots.end(), name, [this](std::string_view n, size_t s) {
        return SortsBefore(n, NameOf(s));
    });
    const int row = static_cast<int>(place - m_slots.begin());
    // Announced before the vector grows, so that each list can move its current index along with
    // its entry.
    beginInsertRows(QModelIndex(), row, row);
    m_slots.insert(place, slot);
    endInsertRows();
    return row;
}

int PlayerListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_slots.size());
}

QVariant PlayerListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || static_cast<size_t>(index.row()) >= m_slots.size())
        return {};
    const size_t slot = m_slots[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return PlayerLists::Display(NameOf(slot));
    case kSlotRole:
        // The same type that PlayerLists::SelectSlot searches for.
        return QVariant::fromValue<qulonglong>(slot);
    }
    return {};
}

std::string_view PlayerListModel::NameOf(size_t slot) const
{
    // Empty before the first Fill and for a slot without a player. The view points into the
    // roster's record and holds only while that record stays put.
    const PlayerRecord* player = m_roster ? m_roster->Slot(slot) : nullptr;
    return player ? std::string_view(player->name) : std::string_view();
}
