/*
 * Ties several combo boxes to one model and moves their selections together by row index. A slot
 * is turned into a row by searching the first list, which serves for all since they share the
 * rows.
 */
#include "Launcher/window/PlayerLists.h"

#include "Launcher/PlayerRoster.h"

#include <QComboBox>
#include <QListView>

void PlayerLists::Add(QComboBox* list)
{
    list->setModel(&m_model);
    // The lists have fixed places: a size measured over every name would take long for
    // a large player file, and so would the drop-down measuring each row.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (auto* rows = qobject_cast<QListView*>(list->view()))
        rows->setUniformItemSizes(true);
    m_lists.push_back(list);
}

void PlayerLists::Fill(const PlayerRoster& roster)
{
    m_model.Fill(roster);
    SelectIndex(0);
}

void PlayerLists::AddNewPlayers(const PlayerRoster& roster)
{
    if (Count() == 0) {
        Fill(roster);
        return;
    }
    // Slots run from 0 without gaps, so the row count is the first slot not yet listed: with 3
    // rows and 5 players, slots 3 and 4 are inserted.
    for (size_t slot = Count(); slot < roster.Count(); ++slot)
        m_model.Insert(slot);
}

void PlayerLists::MirrorFrom(const QComboBox& from)
{
    SelectIndex(from.currentIndex());
}

void PlayerLists::SelectIndex(int index)
{
    // An index past the end becomes -1, which shows no entry.
    for (QComboBox* list : m_lists)
        list->setCurrentIndex(index < list->count() ? index : -1);
}

void PlayerLists::SelectSlot(size_t slot)
{
    if (m_lists.empty())
        return;
    const int index = m_lists.front()->findData(QVariant::fromValue<qulonglong>(slot), PlayerListModel::kSlotRole);
    if (index >= 0)
        SelectIndex(index);
}

std::optional<size_t> PlayerLists::SelectedSlot(const QComboBox& list)
{
    const QVariant slot = list.currentData();
    if (!slot.isValid())
        return std::nullopt;
    return static_cast<size_t>(slot.toULongLong());
}

bool PlayerLists::IsEmpty() const
{
    return m_lists.empty() || m_lists.front()->count() == 0;
}
