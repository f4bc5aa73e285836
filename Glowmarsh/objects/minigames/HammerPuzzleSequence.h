#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "Glowmarsh/objects/minigames/HammerPuzzleGeometry.h"

// How long the hammer puzzle's sequences are at one difficulty, stage by stage, and how
// long each shown step lasts.
struct HammerPuzzleLevel {
    std::array<int, 3> lengths{4, 5, 6};
    float stepMs = 1500.0f;

    // Levels 1 to 3; any other level gives none (the puzzle keeps what it has).
    static std::optional<HammerPuzzleLevel> ForLevel(int level);
};

// The memory game of the hammer puzzle: three stages, each a sequence of button colours
// shown to the player and then pressed back in order. A wrong press shows the same
// sequence again; a right one moves to the next stage with a new, longer sequence. The
// colours are drawn with std::rand(), so a seeded run replays.
class HammerPuzzleSequence final {
public:
    static constexpr int kCapacity = 10;
    static constexpr int kStages = 3;
    static constexpr int32_t kNone = -1;

    enum class Verdict : uint8_t { Pending, Wrong, Right };

    // 1, 2 or 3; any other value is ignored.
    bool SetDifficulty(int level);
    int Difficulty() const { return m_difficulty; }
    float StepMs() const { return m_level.stepMs; }

    // Stage 0 with a new sequence and no entries.
    void Start();
    // Every entry none, then one drawn colour per step of the current length.
    void MakeSequence();
    void ClearEntries();
    // A press taken into the entries; refused once the entries hold the whole length.
    bool Enter(HammerColour colour);
    // The last entry against the sequence at its place: Wrong when they differ, Right
    // when the whole length is entered, else Pending.
    Verdict Judge() const;
    // The next stage with its new sequence; false after the third (the puzzle is solved).
    bool NextStage();

    int Stage() const { return m_stage; }
    int Length() const { return m_length; }
    int Count() const { return m_count; }
    int32_t At(int step) const { return m_sequence[static_cast<size_t>(step)]; }
    int32_t EntryAt(int step) const { return m_entries[static_cast<size_t>(step)]; }

private:
    HammerPuzzleLevel m_level;
    int m_difficulty = 2;
    int m_stage = 0;
    int m_length = 4;
    int m_count = 0;
    std::array<int32_t, kCapacity> m_sequence{};
    std::array<int32_t, kCapacity> m_entries{};
};
