#include "Glowmarsh/core/GameObjectManager.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

#include "Glowmarsh/core/GameClassRegistry.h"
#include "Glowmarsh/core/HeroContact.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/core/MessageRoutes.h"
#include "Glowmarsh/core/MessageText.h"
#include "Platform/MessageBox.h"
#include "Base/AsciiCase.h"
#include "torvStatic/EngineServices.h"

namespace {

void LogDropped(const GameMessage& message, const char* why)
{
    const std::string text(message.Text());
    std::fprintf(stderr, "GameObjectManager: message %d \"%s\" %s; dropped\n", message.id, text.c_str(), why);
}

}  // namespace

bool GameObjectManager::IsAcceptedType(int32_t typeId)
{
    return GameClassRegistry::Find(typeId) != nullptr;
}

int32_t GameObjectManager::AddObject(std::string_view name, std::unique_ptr<GameObject>& object, int32_t typeId)
{
    if (!object || !IsAcceptedType(typeId))
        return 0;
    Node node;
    node.key = ++m_lastKey;
    node.name.assign(name.substr(0, std::min(name.find('\0'), kNodeNameCapacity)));
    node.typeId = typeId;
    object->SetTypeId(typeId);
    node.object = std::move(object);
    m_nodes.push_back(std::move(node));
    m_levelHeroKnown = false;
    return m_lastKey;
}

void GameObjectManager::RemoveObject(int32_t key, const EngineServices& services)
{
    // Keys are never handed out twice: the first node of the key is the only one.
    const auto node = std::find_if(m_nodes.begin(), m_nodes.end(), [key](const Node& n) { return n.key == key; });
    if (node != m_nodes.end())
        Remove(static_cast<size_t>(node - m_nodes.begin()), services);
}

void GameObjectManager::RemoveAll(const EngineServices& services)
{
    // From the front, each object unloaded while the ones after it are still listed;
    // the node list gives up its front in constant time, so a level of thousands of
    // objects empties in one sweep.
    while (!m_nodes.empty())
        Remove(0, services);
}

void GameObjectManager::Remove(size_t index, const EngineServices& services)
{
    std::unique_ptr<GameObject> object = std::move(m_nodes[index].object);
    object->Unload(services);
    m_nodes.erase(m_nodes.begin() + static_cast<std::ptrdiff_t>(index));
    m_levelHeroKnown = false;
    m_levelHero = nullptr;
    if (object.get() == m_hero) {
        m_hero = nullptr;
        m_heroLookedUp = false;
    }
}

GameObject* GameObjectManager::FindObject(std::string_view name) const
{
    for (const Node& node : m_nodes)
        if (EqualsIgnoreCase(node.name, name))
            return node.object.get();
    return nullptr;
}

LevelHero* GameObjectManager::FindHero()
{
    if (!m_levelHeroKnown) {
        GameObject* found = FindObject(kHeroName);
        m_levelHero = found ? found->AsHero() : nullptr;
        m_levelHeroKnown = true;
    }
    return m_levelHero;
}

void GameObjectManager::AddCountdownSeconds(int32_t seconds)
{
    // Only the classes with a countdown (prison cages, bombs) act on it.
    for (const Node& node : m_nodes)
        node.object->AddSeconds(seconds);
}

void GameObjectManager::UpdateAll(const EngineServices& services, const Frustum& frustum)
{
    if (!m_heroLookedUp) {
        m_hero = FindObject(kHeroName);
        m_heroLookedUp = true;
    }
    // By index: an object that breaks the rule and adds one must not break the walk.
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        GameObject& object = *m_nodes[i].object;
        object.Update(services);
        object.Render(services, frustum);
        object.ProcessMessages(services.gameClock);
    }
}

void GameObjectManager::CollisionPass(SoundManager& sounds)
{
    if (m_nodes.empty() || !m_hero)
        return;
    HeroContact* contact = m_hero->AsHeroContact();
    if (!contact)
        return;
    Vector3 p = m_hero->Position();

    if (!m_collisionEnabled) {
        // Objects still see the calls (sounds, prompts, triggers) but cannot move the hero.
        contact->SetMovementY(p.y);
        contact->SetGravity(false);
        contact->SetOnSurface(true);
        for (size_t i = 0; i < m_nodes.size(); ++i)
            m_nodes[i].object->Collide(p, sounds);
        return;
    }

    contact->SetGravity(true);
    bool supported = false;
    for (size_t i = 0; i < m_nodes.size(); ++i)
        if (!m_hero->IsPaused() && m_nodes[i].object->Collide(p, sounds))
            supported = true;
    Vector3 placed = m_hero->Position();
    placed.x = p.x;
    contact->SetMovementX(p.x);
    if (supported) {
        placed.y = p.y;
        contact->SetMovementY(p.y);
    }
    contact->SetOnSurface(supported);
    placed.z = p.z;
    contact->SetMovementZ(p.z);
    m_hero->SetPosition(placed);
}

bool GameObjectManager::IsScreenHeld() const
{
    return std::any_of(m_nodes.begin(), m_nodes.end(), [](const Node& node) { return node.object->HoldsScreen(); });
}

void GameObjectManager::MapPass(Texman& textures, InputDevice& input, CameraList& cameras)
{
    if (!m_mapEnabled)
        return;
    glLineWidth(m_map.lineWidth);
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        GameObject& object = *m_nodes[i].object;
        object.SetMapScale(m_map.scale);
        object.SetMapColour(kMapColour);
        object.DrawOnMap(textures, input, cameras);
    }
}

bool GameObjectManager::PostMessage(const GameMessage& message)
{
    if (m_queue.Post(message)) {
        m_fullReported = false;
        return true;
    }
    if (!m_fullReported) {
        m_fullReported = true;
        MessageBox::Show(kQueueCaption, GameObject::kQueueFullText, MessageBox::Icon::None);
    }
    return false;
}

void GameObjectManager::ProcessMessages(const Stopwatch& gameClock)
{
    m_queue.Process(gameClock, [this](const GameMessage& message, size_t slot) {
        bool done = HandleMessage(message);
        if (!done && ++m_attempts[slot] >= kMaxRouteAttempts) {
            LogDropped(message, "found no addressee to take it");
            done = true;
        }
        if (done)
            m_attempts[slot] = 0;
        return done;
    });
}

void GameObjectManager::ClearMessages()
{
    m_queue.Clear();
    m_attempts.fill(0);
}

bool GameObjectManager::PostMessageAt(int32_t id, float dueMs, std::string_view text)
{
    return PostMessage(GameMessage::Make(id, dueMs, text));
}

bool GameObjectManager::HandleMessage(const GameMessage& message)
{
    // Routing the same message again would hand it to the same addressee, which has
    // just sent it back because it does not handle it: it would bounce every frame.
    if (message.deliveries > 0) {
        LogDropped(message, "came back from its addressee");
        return true;
    }
    GameMessage outgoing = message;
    outgoing.deliveries = 1;

    const MessageRoutes::Route route = MessageRoutes::Find(message.id);
    const std::string_view text = message.Text();
    switch (route.kind) {
    case MessageRoutes::Kind::Refused:
        return false;
    case MessageRoutes::Kind::Broadcast:
        Broadcast(outgoing);
        return true;
    case MessageRoutes::Kind::Base: {
        GameObject* addressee = FindObject(text);
        return addressee ? DeliverBase(*addressee, outgoing) : false;
    }
    case MessageRoutes::Kind::WholeText: {
        GameObject* addressee = FindObject(text);
        if (!addressee)
            return route.dropWhenMissing;
        return Deliver(*addressee, outgoing);
    }
    case MessageRoutes::Kind::FirstToken: {
        const std::string_view token = MessageText::FirstToken(text);
        GameObject* addressee = token.empty() ? nullptr : FindObject(token);
        return addressee ? Deliver(*addressee, outgoing) : false;
    }
    case MessageRoutes::Kind::WholeThenFirst: {
        GameObject* addressee = FindObject(text);
        if (!addressee) {
            const std::string_view token = MessageText::FirstToken(text);
            addressee = token.empty() ? nullptr : FindObject(token);
        }
        return addressee ? Deliver(*addressee, outgoing) : false;
    }
    }
    return false;
}

bool GameObjectManager::Deliver(GameObject& addressee, const GameMessage& message)
{
    addressee.SetManager(this);
    // A full addressee queue keeps the message here (its box has been shown) rather
    // than losing it while reporting it delivered.
    return addressee.PostMessage(message);
}

bool GameObjectManager::DeliverBase(GameObject& addressee, const GameMessage& message)
{
    // The addressee takes the on id and a reset. Without room for both, nothing is sent:
    // resetting every object again each frame while waiting would flood them.
    const size_t room = addressee.Queue().FreeSlots();
    if (room < 2) {
        if (room == 0)
            addressee.PostMessage(message);  // refused: shows the addressee's full-queue box
        return false;
    }
    // The on id goes in first: a later post takes a lower slot and a queue is walked
    // from slot 0 up, so the addressee handles its reset before the on id. Posted the
    // other way round, the reset would switch the addressee straight off again.
    const bool delivered = Deliver(addressee, message);
    GameMessage reset = message;
    reset.id = MessageIds::kReset;
    Broadcast(reset);
    return delivered;
}

void GameObjectManager::Broadcast(const GameMessage& message)
{
    for (size_t i = 0; i < m_nodes.size(); ++i)
        m_nodes[i].object->PostMessage(message);
}
