#pragma once
#include <array>
#include <cstddef>

// Presses not yet read, for keys and buttons the game reads once a frame: one that went
// down and up again between two reads (a quick tap, a trackpad's tap-to-click) still
// reads as down at the next read, once. The owner notes each press as its event comes
// and forgets them all once a read has taken them.
template <size_t Count>
class PressLatch {
public:
    void Press(size_t index)
    {
        if (index < Count)
            m_unread[index] = true;
    }
    bool IsUnread(size_t index) const { return index < Count && m_unread[index]; }
    void Forget() { m_unread.fill(false); }

private:
    std::array<bool, Count> m_unread{};
};
