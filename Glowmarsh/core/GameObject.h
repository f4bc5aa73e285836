#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/MessageQueue.h"
#include "Glowmarsh/core/UseAction.h"
#include "torvStatic/Maths/Vector3.h"

class CameraList;
class Frustum;
class GameObjectManager;
class HeroContact;
class LevelHero;
class SessionHero;
class InputDevice;
class SoundManager;
class Stopwatch;
class Texman;
struct EngineServices;

// Everything placed in a level: floor pieces, devices, obstacles, mini-games, scenery,
// creatures, the hero and the invisible script objects.
//
// Objects never call each other's scripted behaviour directly; they post GameMessages.
// Each class handles the ids of its own block (MessageBlock) and hands every other id
// to the manager, whose router finds the addressee by the name in the text. The 19
// operations below are the ones the level loader and the manager call, in their
// design order; the owner of an object is the GameObjectManager it was added to.
class GameObject {
public:
    static constexpr size_t kQueueSlots = 16;
    static constexpr size_t kNameCapacity = 63;
    static constexpr std::string_view kQueueFullText = "Run out of Message slots.";

    struct Colour {
        float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    };

    GameObject() = default;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    virtual ~GameObject() = default;
    // Three spare slots of the design: no class gives them a meaning.
    virtual void Reserved1(int32_t) {}
    virtual void Reserved2(int32_t) {}
    virtual void Reserved3(int32_t) {}
    // The hero takes its controls away and back; every other object only stores it.
    virtual void SetInputEnabled(bool enabled) { m_inputEnabled = enabled; }
    // Called once per frame with the collision pass's copy of the hero position, as the
    // objects before left it. May push it (out of a wall, onto a floor); true when the
    // hero stands on this object.
    virtual bool Collide(Vector3& heroPosition, SoundManager& sounds);
    // Draws the outline on the level map with the map colour and scale the map pass set.
    virtual void DrawOnMap(Texman&, InputDevice&, CameraList&) {}
    // Once, after the record fields are set: takes models, textures and sounds.
    virtual void Load(const EngineServices&) {}
    // Per-frame logic; called on both object passes (see RenderParity).
    virtual void Update(const EngineServices& services) = 0;
    virtual void PreUnload(const EngineServices&) {}
    // Draws only when the frustum sees the sphere of the visibility radius.
    virtual void Render(const EngineServices&, const Frustum&) {}
    // Gives back what Load took; the manager calls it before deleting the object.
    virtual void Unload(const EngineServices&) {}
    virtual void Activate() { m_paused = true; }
    virtual void Deactivate() { m_paused = false; }
    // Stores the message in the highest free slot. A full queue refuses it (false) and
    // says so in the box "Run out of Message slots." captioned with the object's name.
    virtual bool PostMessage(const GameMessage& message);
    // Hands every due message, slot 0 upwards, to HandleMessage; frees consumed ones.
    virtual void ProcessMessages(const Stopwatch& gameClock);
    virtual void ClearMessages();
    // Builds the message (the text cut to 55 characters) and posts it.
    virtual bool PostMessageAt(int32_t id, float dueMs, std::string_view text);
    // True when the message is consumed. Ids outside the class's block go to the manager.
    virtual bool HandleMessage(const GameMessage& message);

    // The hero answers with itself; every other object has no hero side.
    virtual HeroContact* AsHeroContact() { return nullptr; }
    // Likewise for what the game flow asks of the hero.
    virtual SessionHero* AsSessionHero() { return nullptr; }
    // And for the objects that call the hero's operations (triggers, pickups, devices);
    // they ask the manager for it (GameObjectManager::FindHero) rather than keep it.
    virtual LevelHero* AsHero() { return nullptr; }
    // Bonus seconds for a running countdown (prison cage, bomb fuse); others ignore it.
    virtual void AddSeconds(int32_t /*seconds*/) {}
    // The hero's use key on this object (levers, buttons, bombs); others ignore it.
    virtual void Use(UseAction /*action*/, SoundManager& /*sounds*/, const Stopwatch& /*gameClock*/) {}
    // Whether a message of this id, arriving now, would change anything here. A switch
    // offers its use only while the message it would send still acts on its target.
    virtual bool WouldAct(int32_t /*messageId*/) const { return true; }
    // A mini-game holds the screen while it is played; the hero's map key stays shut
    // meanwhile, whichever of the two comes first in the level.
    virtual bool HoldsScreen() const { return false; }

    const std::string& GetName() const { return m_name; }
    void SetName(std::string_view name);  // cut to 63 characters
    const Vector3& Position() const { return m_position; }
    // Stores the position. A class that keeps more of its place (the hero's motion)
    // moves it too, so whoever places an object calls this one name.
    virtual void SetPosition(float x, float y, float z) { m_position = Vector3(x, y, z); }
    void SetPosition(const Vector3& position) { SetPosition(position.x, position.y, position.z); }
    float Heading() const { return m_heading; }
    // Stores the heading. A class with points laid out at heading 0 (a trigger's box, a
    // tile's gems) turns them too, so whoever sets a heading calls this one name.
    virtual void SetHeading(float degrees) { m_heading = degrees; }
    // +90; exactly 360 becomes 0. No other wrap, so off-grid headings drift.
    void TurnQuarter();
    // -90; exactly -90 becomes 270.
    void TurnQuarterBack();
    int32_t TypeId() const { return m_typeId; }
    void SetTypeId(int32_t typeId) { m_typeId = typeId; }
    const Colour& GetColour() const { return m_colour; }
    void SetColour(const Colour& colour) { m_colour = colour; }
    float Difficulty() const { return m_difficulty; }
    void SetDifficulty(int8_t level) { m_difficulty = static_cast<float>(level); }
    bool IsPaused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }
    float VisibilityRadius() const { return m_visibilityRadius; }
    void SetVisibilityRadius(float radius) { m_visibilityRadius = radius; }
    const Colour& MapColour() const { return m_mapColour; }
    void SetMapColour(const Colour& colour) { m_mapColour = colour; }
    float MapScale() const { return m_mapScale; }
    void SetMapScale(float scale) { m_mapScale = scale; }
    bool IsInputEnabled() const { return m_inputEnabled; }
    // A null manager is ignored: the loader and the router both set it.
    void SetManager(GameObjectManager* manager);
    GameObjectManager* Manager() const { return m_manager; }
    const MessageQueue<kQueueSlots>& Queue() const { return m_queue; }

protected:
    // The answer for an id outside the class's block: the manager's PostMessage, or
    // false (the message stays queued) while the object has no manager.
    bool ForwardToManager(const GameMessage& message) const;
    // For a class with a queue of its own: the answer to a post that was (not) stored,
    // with the full-queue box once per spell of a full queue, as PostMessage shows it.
    bool NotePost(bool stored);

    Vector3 m_position;
    float m_heading = 0.0f;
    float m_difficulty = 1.0f;
    float m_visibilityRadius = 0.0f;
    bool m_paused = false;

private:
    int32_t m_typeId = 0;
    std::string m_name;
    Colour m_colour;
    Colour m_mapColour;
    float m_mapScale = 0.0f;
    bool m_inputEnabled = true;
    // Set once the box for a full queue has been shown; cleared when a post fits
    // again, so a queue that stays full shows one box, not one per frame.
    bool m_fullReported = false;
    GameObjectManager* m_manager = nullptr;  // borrowed; the manager owns this object
    MessageQueue<kQueueSlots> m_queue;
};
