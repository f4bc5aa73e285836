#pragma once
#include <QAbstractListModel>

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

class PlayerRoster;

// The rows of the window's player lists: one per player of the table, sorted by name
// without regard to case, then with it, equal names in the order they were added. All
// the lists share this one model, and a row keeps only its player's slot: the name is
// read from the table when the row is drawn. A file of hundreds of thousands of players
// so makes neither an item per player and list nor a copy of its names.
class PlayerListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlayerListModel)

public:
    // Each row's player slot, as the lists' entries carry it (QComboBox::currentData).
    static constexpr int kSlotRole = Qt::UserRole;

    using QAbstractListModel::QAbstractListModel;

    // Every player of `roster`, which must outlive the model or the next Fill.
    void Fill(const PlayerRoster& roster);
    // The player of `slot`, after every row whose name sorts before or equal to its
    // name. Returns its row.
    int Insert(size_t slot);

    // Whether `a` comes before `b` in the lists, on Latin-1 names as the file holds them.
    static bool SortsBefore(std::string_view a, std::string_view b);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::string_view NameOf(size_t slot) const;

    const PlayerRoster* m_roster = nullptr;  // borrowed from the window
    std::vector<size_t> m_slots;             // the slot of each row, in row order
};
