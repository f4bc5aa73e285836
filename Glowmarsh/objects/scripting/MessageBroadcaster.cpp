/*
 * Keeps a list of messages and posts them to itself with due times when asked by name.
 * HandleMessage only marks the request in m_firePending, and the next Update turns the entries
 * into posts. ProcessMessages later hands messages from the queue back to HandleMessage, which
 * sends ids it does not know on to the manager. HandleMessage therefore serves both requests from
 * outside and the object's own entries.
 */
#include "Glowmarsh/objects/scripting/MessageBroadcaster.h"

#include <algorithm>

#include "Base/AsciiCase.h"
#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/core/TargetMessage.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/Stopwatch.h"

namespace {

constexpr int32_t kBase = MessageIds::kMessageBroadcaster;

}  // namespace

void MessageBroadcaster::SetEntryCount(int32_t count)
{
    // Update indexes m_entries by this count without a check of its own, so the range must hold
    // here: -3 becomes 0 and 100 becomes 64.
    m_count = std::clamp<int32_t>(count, 0, static_cast<int32_t>(kMaxEntries));
}

void MessageBroadcaster::SetEntry(int32_t index, std::string_view target, int32_t id, std::string_view text,
                                  float delayMs)
{
    // The limit is the array's size, not m_count, so entries may be set before or after the count.
    // One that lies past the count is stored but not posted.
    if (index < 0 || index >= static_cast<int32_t>(kMaxEntries))
        return;
    Entry& entry = m_entries[static_cast<size_t>(index)];
    entry.target.assign(TargetMessage::UpToNul(target).substr(0, kTargetCapacity));
    entry.id = id;
    entry.text.assign(TargetMessage::UpToNul(text).substr(0, GameMessage::kTextCapacity));
    entry.delayMs = delayMs;
}

void MessageBroadcaster::Update(const EngineServices& services)
{
    if (!m_firePending)
        return;
    // The clock is read once so that all entries share one base: at 10000, delays of 0 and 500
    // fall due at 10000 and 10500.
    const float now = static_cast<float>(services.gameClock.ElapsedMs());
    for (int32_t i = 0; i < m_count; ++i) {
        const Entry& entry = m_entries[static_cast<size_t>(i)];
        PostMessageAt(entry.id, now + entry.delayMs, entry.text);
    }
    // The request is a flag and not a counter, so several that arrive before one update give a
    // single round.
    m_firePending = false;
}

bool MessageBroadcaster::Named(const GameMessage& message) const
{
    return EqualsIgnoreCase(message.Text(), GetName());
}

bool MessageBroadcaster::HandleMessage(const GameMessage& message)
{
    const int32_t id = message.id;
    if (id == MessageIds::kReset || id == kBase + 1) {
        m_state = kDefaultState;
        m_flag = false;
        return true;
    }
    if (id == kBase) {
        m_state = kOnState;
        m_flag = true;
        return true;
    }
    // These two set and clear the flag alone; the state stays as it was.
    if (id == kBase + 12 || id == kBase + 13) {
        m_flag = id == kBase + 12;
        return true;
    }
    if (id == kFireId || id == kBase + 15) {
        // Posted on itself by one of its own entries, it may name another broadcaster.
        if (!Named(message))
            ForwardToManager(message);
        else if (id == kFireId)
            m_firePending = true;
        return true;
    }
    // Taken without effect, which keeps these ids from going on to the manager.
    if (id == MessageIds::kBroadcast || (id >= kBase + 2 && id <= kBase + 11) || (id >= kBase + 20 && id <= kBase + 22))
        return true;
    return ForwardToManager(message);
}

bool MessageBroadcaster::PostMessage(const GameMessage& message)
{
    return NotePost(m_queue.Post(message));
}

void MessageBroadcaster::ProcessMessages(const Stopwatch& gameClock)
{
    m_queue.Process(gameClock, [this](const GameMessage& message, size_t) { return HandleMessage(message); });
}

void MessageBroadcaster::ClearMessages()
{
    m_queue.Clear();
}
