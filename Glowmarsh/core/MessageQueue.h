#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "Glowmarsh/core/GameMessage.h"
#include "torvStatic/Runtime/Stopwatch.h"

// A fixed number of timed message slots: an object's 16, the manager's 256.
//
// A post takes the highest-numbered free slot (an empty queue fills from the top down)
// and a walk hands due messages over from slot 0 upwards, reading the clock anew for
// each slot. A slot is freed only when the handler consumes its message; otherwise the
// message is offered again at the next walk. A handler may post into the same queue
// during the walk: a message landing in a higher slot and already due is handled in
// the same walk.
template <size_t N>
class MessageQueue final {
public:
    static constexpr size_t kSlots = N;

    // False when every slot is taken; the message is then not stored.
    bool Post(const GameMessage& message)
    {
        for (size_t i = N; i-- > 0;) {
            if (m_slots[i].inUse)
                continue;
            m_slots[i] = message;
            m_slots[i].inUse = 1;
            if (++m_nextStamp == 0)  // 0 marks a free slot
                ++m_nextStamp;
            m_stamps[i] = m_nextStamp;
            return true;
        }
        return false;
    }

    // handler(const GameMessage&, size_t slot) -> bool consumed.
    template <typename Handler>
    void Process(const Stopwatch& clock, Handler&& handler)
    {
        for (size_t i = 0; i < N; ++i) {
            if (!m_slots[i].inUse || clock.ElapsedMs() < m_slots[i].dueMs)
                continue;
            const GameMessage copy = m_slots[i];
            const uint32_t stamp = m_stamps[i];
            // The handler may have cleared the queue and refilled this very slot; the
            // newcomer must survive the consumption of the message handed out.
            if (handler(copy, i) && m_stamps[i] == stamp && m_slots[i].inUse)
                Free(i);
        }
    }

    void Clear()
    {
        for (size_t i = 0; i < N; ++i)
            Free(i);
    }

    void Free(size_t slot) { m_slots[slot] = GameMessage{}; m_stamps[slot] = 0; }
    const GameMessage& Slot(size_t slot) const { return m_slots[slot]; }
    size_t Count() const
    {
        size_t used = 0;
        for (const GameMessage& m : m_slots)
            used += m.inUse ? 1 : 0;
        return used;
    }
    size_t FreeSlots() const { return N - Count(); }
    bool IsFull() const { return Count() == N; }

private:
    std::array<GameMessage, N> m_slots{};
    std::array<uint32_t, N> m_stamps{};  // which post a slot holds; 0 when free
    uint32_t m_nextStamp = 0;
};
