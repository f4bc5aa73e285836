#pragma once
#include "Launcher/window/PlayerListModel.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PlayerRoster;
class QComboBox;

// The player lists of the main window's pages. They always hold the same names, one
// per player, in the same order (sorted without regard to case, then with it), so one
// index means the same player in every list: they show one shared model. Each entry
// carries its player's slot, so two players of names alike in all but case are never
// mixed up.
class PlayerLists final {
public:
    // Shows the shared model in `list` (which must not outlive this).
    void Add(QComboBox* list);

    // Every player of the table, the first entry selected.
    void Fill(const PlayerRoster& roster);
    // The players the table given to Fill has gained since (players are only ever
    // added), each in its sorted place; each list keeps the entry it shows.
    void AddNewPlayers(const PlayerRoster& roster);
    // Gives every list the index `from` shows.
    void MirrorFrom(const QComboBox& from);
    void SelectIndex(int index);
    // Selects the player of `slot` in every list; nothing changes when no entry has it.
    void SelectSlot(size_t slot);
    // The slot of the entry `list` shows.
    static std::optional<size_t> SelectedSlot(const QComboBox& list);
    bool IsEmpty() const;
    // The players the lists hold.
    size_t Count() const { return static_cast<size_t>(m_model.rowCount()); }

    static QString Display(std::string_view name) { return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())); }

private:
    PlayerListModel m_model;
    std::vector<QComboBox*> m_lists;
};
