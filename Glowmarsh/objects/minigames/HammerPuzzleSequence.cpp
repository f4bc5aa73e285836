/*
 * Keeps the colours to be remembered, the presses made so far and the stage reached. SetDifficulty
 * only stores the level; its lengths come into use with Start or NextStage, which both draw a new
 * sequence and clear the entries. After that, presses go in through Enter, and Judge is to be
 * asked after each one.
 */
#include "Glowmarsh/objects/minigames/HammerPuzzleSequence.h"

#include <cstdlib>

#include "Glowmarsh/objects/minigames/DifficultyRows.h"

namespace {

// Levels 1, 2 and 3.
constexpr HammerPuzzleLevel kLevels[] = {
    {.lengths = {2, 3, 4}, .stepMs = 2500.0f},
    {.lengths = {4, 5, 6}, .stepMs = 1500.0f},
    {.lengths = {6, 8, 9}, .stepMs = 1250.0f},
};

}  // namespace

std::optional<HammerPuzzleLevel> HammerPuzzleLevel::ForLevel(int level)
{
    return DifficultyRow(kLevels, level);
}

bool HammerPuzzleSequence::SetDifficulty(int level)
{
    const std::optional<HammerPuzzleLevel> found = HammerPuzzleLevel::ForLevel(level);
    if (!found)
        return false;
    m_level = *found;
    m_difficulty = level;
    return true;
}

void HammerPuzzleSequence::Start()
{
    m_stage = 0;
    m_length = m_level.lengths[0];
    MakeSequence();
    ClearEntries();
}

void HammerPuzzleSequence::MakeSequence()
{
    // Clearing the whole array first leaves no colours of an earlier, longer sequence behind the
    // new length.
    m_sequence.fill(kNone);
    for (int step = 0; step < m_length; ++step)
        m_sequence[static_cast<size_t>(step)] = std::rand() % kHammerColours;
}

void HammerPuzzleSequence::ClearEntries()
{
    m_entries.fill(kNone);
    m_count = 0;
}

bool HammerPuzzleSequence::Enter(HammerColour colour)
{
    if (m_count >= m_length)
        return false;
    m_entries[static_cast<size_t>(m_count)] = static_cast<int32_t>(colour);
    ++m_count;
    return true;
}

HammerPuzzleSequence::Verdict HammerPuzzleSequence::Judge() const
{
    if (m_count == 0)
        return Verdict::Pending;
    // Only the latest entry is compared, so a wrong press goes unnoticed if another is entered
    // before Judge is called.
    const int32_t entry = m_entries[static_cast<size_t>(m_count - 1)];
    const int32_t wanted = m_sequence[static_cast<size_t>(m_count - 1)];
    if (entry != wanted && entry != kNone && wanted != kNone)
        return Verdict::Wrong;
    return m_count >= m_length ? Verdict::Right : Verdict::Pending;
}

bool HammerPuzzleSequence::NextStage()
{
    // After the last stage this leaves the stage at 3, with the length, sequence and entries
    // untouched.
    ++m_stage;
    if (m_stage >= kStages)
        return false;
    m_length = m_level.lengths[static_cast<size_t>(m_stage)];
    MakeSequence();
    ClearEntries();
    return true;
}
