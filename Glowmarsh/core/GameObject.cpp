/*
 * Supplies the default behaviour that level objects share: a message queue with its full-queue
 * notice, the name, quarter turns and the link to the manager. A post made through PostMessageAt
 * or PostMessage ends in NotePost; ProcessMessages later offers the due messages to HandleMessage,
 * whose answer decides whether a message leaves the queue.
 */
#include "Glowmarsh/core/GameObject.h"

#include "Glowmarsh/core/GameObjectManager.h"
#include "Platform/MessageBox.h"

bool GameObject::Collide(Vector3& /*heroPosition*/, SoundManager& /*sounds*/)
{
    return false;
}

bool GameObject::PostMessage(const GameMessage& message)
{
    return NotePost(m_queue.Post(message));
}

bool GameObject::NotePost(bool stored)
{
    if (stored) {
        m_fullReported = false;
        return true;
    }
    if (!m_fullReported) {
        m_fullReported = true;
        MessageBox::Show(m_name, kQueueFullText, MessageBox::Icon::None);
    }
    return false;
}

void GameObject::ProcessMessages(const Stopwatch& gameClock)
{
    m_queue.Process(gameClock, [this](const GameMessage& message, size_t) { return HandleMessage(message); });
}

void GameObject::ClearMessages()
{
    m_queue.Clear();
}

bool GameObject::PostMessageAt(int32_t id, float dueMs, std::string_view text)
{
    return PostMessage(GameMessage::Make(id, dueMs, text));
}

bool GameObject::HandleMessage(const GameMessage& /*message*/)
{
    // Consumes every message unread; an override that returns false keeps the message queued for a
    // later pass.
    return true;
}

void GameObject::SetName(std::string_view name)
{
    // A name from a fixed-width field ends at its first NUL.
    name = name.substr(0, name.find('\0'));
    m_name.assign(name.substr(0, kNameCapacity));
}

void GameObject::TurnQuarter()
{
    m_heading += 90.0f;
    // 270 + 90 gives 360 and wraps to 0, while 280 + 90 stays at 370.
    if (m_heading == 360.0f)
        m_heading = 0.0f;
}

void GameObject::TurnQuarterBack()
{
    m_heading -= 90.0f;
    if (m_heading == -90.0f)
        m_heading = 270.0f;
}

void GameObject::SetManager(GameObjectManager* manager)
{
    if (manager)
        m_manager = manager;
}

bool GameObject::ForwardToManager(const GameMessage& message) const
{
    return m_manager ? m_manager->PostMessage(message) : false;
}
