#pragma once
#include <QString>

#include <optional>
#include <string>
#include <vector>

class PlayerRoster;
class QComboBox;

// The player lists of the main window's pages. They always hold the same names, one
// per player, in the same order (sorted without regard to case, then with it), so one
// index means the same player in every list. Each entry carries its player's slot, so
// two players of names alike in all but case are never mixed up.
class PlayerLists final {
public:
    void Add(QComboBox* list) { m_lists.push_back(list); }

    // Every player of the table, the first entry selected.
    void Fill(const PlayerRoster& roster);
    // One new player, in its sorted place, selected in every list.
    void Insert(const std::string& name, size_t slot);
    // Gives every list the index `from` shows.
    void MirrorFrom(const QComboBox& from);
    void SelectIndex(int index);
    // Selects the player of `slot` in every list; nothing changes when no entry has it.
    void SelectSlot(size_t slot);
    // The slot of the entry `list` shows.
    static std::optional<size_t> SelectedSlot(const QComboBox& list);
    bool IsEmpty() const;

    static QString Display(const std::string& name) { return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())); }

private:
    std::vector<QComboBox*> m_lists;
};
