#pragma once
#include <array>
#include <cstdint>
#include <cstddef>

class InGameGUI;

// The hero's four power-up slots and the health item that runs from slot 1: counts
// (0-99; slot 4 holds at most 1), whether each slot's widget shows, the marks of what
// the HUD has not shown yet, and the item in use, which gives back 12.5 health a
// second until it has given 50.
class HeroPowerUps final {
public:
    static constexpr int32_t kMaxCount = 99;
    static constexpr float kRestorePerSecond = 12.5f;
    static constexpr float kRestoreTotal = 50.0f;

    // The level header's counts: a count shows its slot (slot 4 never shows by it).
    void SetCount(int slot, int8_t count);
    // One more: slot 1 also shows; slot 4 holds one at most.
    void Add(int slot);
    // One less, never below 0; nothing else changes.
    void Remove(int slot);
    int32_t Count(int slot) const { return Slot(slot).count; }
    bool IsEnabled(int slot) const { return Slot(slot).enabled; }

    // The health item key: false while an item runs or slot 1 is off. Takes one item
    // (the slot goes off with the last) and starts it.
    bool UseHealthItem();
    bool IsItemInUse() const { return m_itemInUse > 0; }
    // A frame of the running item: the health it gives back this frame (0 when none).
    float Restore(float fps);
    float Restored() const { return m_restored; }

    // Everything the HUD has not shown, and the run mode on the PU1 widget.
    void FeedHud(InGameGUI& hud, bool runMode);

private:
    struct SlotState {
        bool enabled = false;
        bool shownChanged = false;
        bool countChanged = false;
        int32_t count = 0;
    };
    SlotState& Slot(int slot) { return m_slots[static_cast<size_t>(slot - 1) & 3]; }
    const SlotState& Slot(int slot) const { return m_slots[static_cast<size_t>(slot - 1) & 3]; }

    std::array<SlotState, 4> m_slots{{{false, false, false, 2}, {false, false, false, 2},
                                      {false, false, false, 2}, {false, false, false, 1}}};
    int32_t m_itemInUse = 0;
    float m_restored = 0.0f;
};
