#include "Launcher/window/PlayerLists.h"

#include "Launcher/PlayerRoster.h"

#include <QComboBox>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

bool SortsBefore(const QString& a, const QString& b)
{
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

int SortedPlace(const QComboBox& list, const QString& text)
{
    int place = 0;
    while (place < list.count() && !SortsBefore(text, list.itemText(place)))
        ++place;
    return place;
}

}  // namespace

void PlayerLists::Fill(const PlayerRoster& roster)
{
    // Sorted once and appended in order: placing each name by a walk down the list
    // would take minutes for a file of tens of thousands of players. Equal names keep
    // the file's order, as Insert places a name after its equals.
    std::vector<std::pair<QString, size_t>> entries;
    entries.reserve(roster.Count());
    for (size_t slot = 0; slot < roster.Count(); ++slot)
        entries.emplace_back(Display(roster.Slot(slot)->name), slot);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return SortsBefore(a.first, b.first); });
    for (QComboBox* list : m_lists) {
        list->clear();
        for (const auto& [name, slot] : entries)
            list->addItem(name, QVariant::fromValue<qulonglong>(slot));
    }
    SelectIndex(0);
}

void PlayerLists::Insert(const std::string& name, size_t slot)
{
    const QString text = Display(name);
    for (QComboBox* list : m_lists) {
        const int place = SortedPlace(*list, text);
        list->insertItem(place, text, QVariant::fromValue<qulonglong>(slot));
        list->setCurrentIndex(place);
    }
}

void PlayerLists::MirrorFrom(const QComboBox& from)
{
    SelectIndex(from.currentIndex());
}

void PlayerLists::SelectIndex(int index)
{
    for (QComboBox* list : m_lists)
        list->setCurrentIndex(index < list->count() ? index : -1);
}

void PlayerLists::SelectSlot(size_t slot)
{
    if (m_lists.empty())
        return;
    const int index = m_lists.front()->findData(QVariant::fromValue<qulonglong>(slot));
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
