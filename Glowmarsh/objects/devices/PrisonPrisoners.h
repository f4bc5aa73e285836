#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Glowmarsh/objects/devices/PrisonKind.h"
#include "Glowmarsh/objects/links/CagedCreature.h"
#include "torvStatic/Maths/Vector3.h"
#include "torvStatic/Runtime/Stopwatch.h"

class Frustum;
class SoundManager;
struct EngineServices;

// The Green creatures a prison holds: five are built with the cage and one, three or
// five of them (by its kind) are its prisoners. They are no level objects: the prison
// loads, places, updates, draws, collides and unloads them, turns them to face the
// hero, calls them to attention while the hero stands in front of the cage, and, once
// the cage is freed, walks them out through its front on the kind's timeline.
class PrisonPrisoners final {
public:
    // Where a cage-frame point (a, b) lies in the world for a cage at `position` and a
    // quarter-turn `heading`; false at any other heading.
    static bool CageToWorld(const Vector3& position, float heading, float a, float b, Vector3& world);

    PrisonPrisoners();

    void Load(const EngineServices& services, const PrisonKind& kind, const Vector3& position, float heading);
    void Update(const EngineServices& services);
    // Highest number first, as the cage draws them.
    void Render(const EngineServices& services, const Frustum& frustum);
    void Collide(Vector3& heroPosition, SoundManager& sounds);
    void Unload(const EngineServices& services);
    // Each held prisoner's own sound, prisoner 1 first.
    void PlayDeathSounds(SoundManager& sounds) const;

    // The hero near the cage: attention or idle by the front strip (not while the trap
    // runs), and prisoner 1 turned to face the hero until the walk-out begins.
    void ReactToHero(const Vector3& hero, const Vector3& position, float heading, bool trapRunning);

    // From the freeing trigger on, each Update works through the timeline.
    void StartWalkOut();
    void RunWalkOut(const Vector3& position, float heading);
    bool IsWalkingOut() const { return m_walkOut; }
    size_t WalkOutStepIndex() const { return m_step; }

    size_t HeldCount() const { return m_held; }
    CagedCreature& Prisoner(size_t number) { return *m_creatures[number - 1]; }  // 1-5
    const CagedCreature& Prisoner(size_t number) const { return *m_creatures[number - 1]; }

private:
    void Act(const WalkOutStep& step, const Vector3& position, float heading);
    void FrontZone(const Vector3& hero, const Vector3& position, float heading);
    void FaceHero(const Vector3& hero, float heading);

    std::array<std::unique_ptr<CagedCreature>, 5> m_creatures;
    const PrisonKind* m_kind = nullptr;
    size_t m_held = 0;
    bool m_walkOut = false;
    size_t m_step = 0;
    Stopwatch m_walkOutClock;
};
