#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/core/MessageQueue.h"
#include "torvStatic/Maths/Vector3.h"

class CameraList;
class Frustum;
class InputDevice;
class LevelHero;
class SoundManager;
class Stopwatch;
class Texman;
struct EngineServices;

// Owns every object of the level being played, in the order they were added, and runs
// the per-frame passes over them: update / render / messages (twice a frame), the
// hero's collision against every object, and the level map. Holds a 256-slot message
// queue whose router (HandleMessage) delivers each message by its id to the object the
// text names. One manager per played level; the game flow creates and deletes it.
//
// Objects may call FindObject from inside any pass, but no pass expects objects to be
// added or removed while it runs.
class GameObjectManager final {
public:
    static constexpr size_t kQueueSlots = 256;
    static constexpr size_t kNodeNameCapacity = 259;
    static constexpr std::string_view kHeroName = "SuperWumpet";
    static constexpr std::string_view kQueueCaption = "GameObjectManager";
    // A message the router keeps refusing (no addressee of that name, no route, a full
    // addressee queue) is offered once per frame; after this many refusals, about two
    // seconds of play, it is dropped with a log line so that it cannot hold its slot
    // for the rest of the level.
    static constexpr uint16_t kMaxRouteAttempts = 120;
    static constexpr float kMapScale = 15.0f;
    static constexpr GameObject::Colour kMapColour = {0.42f, 0.266f, 0.0f, 1.0f};

    GameObjectManager() = default;
    GameObjectManager(const GameObjectManager&) = delete;
    GameObjectManager& operator=(const GameObjectManager&) = delete;

    // Takes the object and lists it under typeId; returns its key (from 1 up, never
    // reused). An unknown type id or a null object gives 0, and the object stays with
    // the caller. Writes the type id into the object.
    int32_t AddObject(std::string_view name, std::unique_ptr<GameObject>& object, int32_t typeId);
    // Unloads and deletes the objects listed under the key.
    void RemoveObject(int32_t key, const EngineServices& services);
    void RemoveAll(const EngineServices& services);
    // The first object whose listed name equals the name, ignoring ASCII letter case.
    GameObject* FindObject(std::string_view name) const;
    // The hero as the level's objects see it: the object named "SuperWumpet" when that
    // object is the hero, else null. Kept between calls and forgotten whenever an
    // object is added or removed, so an object that asks each time it needs the hero
    // never reaches one that has gone.
    LevelHero* FindHero();
    // Bonus seconds for every running countdown: the prison cages and the bombs.
    void AddCountdownSeconds(int32_t seconds);

    // One object pass: Update, Render and ProcessMessages of each object in turn. The
    // first pass looks the hero up by its name.
    void UpdateAll(const EngineServices& services, const Frustum& frustum);
    // The hero against every object, once per frame after the two object passes.
    void CollisionPass(SoundManager& sounds);
    void SetCollisionEnabled(bool enabled) { m_collisionEnabled = enabled; }
    bool IsCollisionEnabled() const { return m_collisionEnabled; }
    // Draws every object's map outline; nothing while the map is not enabled.
    void MapPass(Texman& textures, InputDevice& input, CameraList& cameras);
    void SetMapEnabled(bool enabled) { m_mapEnabled = enabled; }
    bool IsMapEnabled() const { return m_mapEnabled; }
    // Whether any object holds the screen now (a mini-game being played).
    bool IsScreenHeld() const;

    // The queue, as an object's, with the caption "GameObjectManager" on its box.
    bool PostMessage(const GameMessage& message);
    // Once per frame: hands every due message to the router.
    void ProcessMessages(const Stopwatch& gameClock);
    void ClearMessages();
    bool PostMessageAt(int32_t id, float dueMs, std::string_view text);
    // The router. True when the message is delivered or dropped for good; false keeps
    // it for the next frame.
    bool HandleMessage(const GameMessage& message);

    // The map view, written by the hero's map key and the game flow's map view and read
    // by the objects' DrawOnMap (the scale through each object's map scale).
    struct MapView {
        float scale = kMapScale;
        Vector3 offset{0.0f, -0.5f, 0.5f};
        float angle = 0.0f;      // degrees about the vertical axis
        float lineWidth = 1.0f;  // set when the map opens
    };
    MapView& Map() { return m_map; }
    const MapView& Map() const { return m_map; }

    size_t ObjectCount() const { return m_nodes.size(); }
    GameObject* ObjectAt(size_t index) const { return m_nodes[index].object.get(); }
    int32_t KeyAt(size_t index) const { return m_nodes[index].key; }
    GameObject* Hero() const { return m_hero; }
    const MessageQueue<kQueueSlots>& Queue() const { return m_queue; }

private:
    struct Node {
        int32_t key = 0;
        std::string name;
        int32_t typeId = 0;
        std::unique_ptr<GameObject> object;
    };

    // A deque: RemoveAll takes from the front, which a vector would shift every time.
    using NodeList = std::deque<Node>;

    static bool IsAcceptedType(int32_t typeId);
    void Remove(size_t index, const EngineServices& services);
    bool Deliver(GameObject& addressee, const GameMessage& message);
    bool DeliverBase(GameObject& addressee, const GameMessage& message);
    void Broadcast(const GameMessage& message);

    NodeList m_nodes;
    int32_t m_lastKey = 0;
    bool m_collisionEnabled = true;
    bool m_mapEnabled = false;
    MapView m_map;
    GameObject* m_hero = nullptr;  // cached at the first pass; one of the listed objects
    bool m_heroLookedUp = false;
    LevelHero* m_levelHero = nullptr;  // FindHero's answer while m_levelHeroKnown
    bool m_levelHeroKnown = false;
    bool m_fullReported = false;   // one box per spell of a full queue, not one per frame
    MessageQueue<kQueueSlots> m_queue;
    std::array<uint16_t, kQueueSlots> m_attempts{};  // router refusals per slot
};
