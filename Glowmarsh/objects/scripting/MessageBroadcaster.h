#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/core/MessageQueue.h"

// Posts its stored list of messages, each after its own delay, when it is asked to
// with 60464 and its name (type 909, block 60450-60472). The messages wait in its own
// 128-slot queue until due and then go to the manager, whose router finds each
// addressee by the entry's text: the entry's target name is kept but not sent.
class MessageBroadcaster final : public GameObject {
public:
    static constexpr size_t kMaxEntries = 64;
    static constexpr size_t kQueueSlots = 128;
    static constexpr size_t kTargetCapacity = 127;
    static constexpr int32_t kOnState = 15090;
    static constexpr int32_t kDefaultState = 15091;
    static constexpr int32_t kFireId = 60464;

    struct Entry {
        std::string target;  // stored, never sent
        int32_t id = 0;
        std::string text;    // cut to a message text's 55 characters
        float delayMs = 0.0f;
    };

    // 0 or less gives no entries; more than 64 keeps 64.
    void SetEntryCount(int32_t count);
    // Entries beyond the count's 64 are ignored.
    void SetEntry(int32_t index, std::string_view target, int32_t id, std::string_view text, float delayMs);

    int32_t EntryCount() const { return m_count; }
    const Entry& EntryAt(size_t index) const { return m_entries.at(index); }
    int32_t State() const { return m_state; }
    bool Flag() const { return m_flag; }
    bool IsFirePending() const { return m_firePending; }
    const MessageQueue<kQueueSlots>& OwnQueue() const { return m_queue; }

    // The next update after 60464: every entry, in order, due its delay from now on
    // the game clock.
    void Update(const EngineServices& services) override;
    bool HandleMessage(const GameMessage& message) override;
    // Its own 128 slots in place of the 16 every object has.
    bool PostMessage(const GameMessage& message) override;
    void ProcessMessages(const Stopwatch& gameClock) override;
    void ClearMessages() override;

private:
    bool Named(const GameMessage& message) const;

    std::array<Entry, kMaxEntries> m_entries{};
    int32_t m_count = 0;
    bool m_firePending = false;
    int32_t m_state = kDefaultState;
    bool m_flag = false;
    MessageQueue<kQueueSlots> m_queue;
};
