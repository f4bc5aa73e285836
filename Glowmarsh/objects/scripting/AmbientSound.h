#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/core/RenderParity.h"
#include "torvStatic/Runtime/Stopwatch.h"

// The background of cave noises every level has (type 920): four independent timers,
// each playing a randomly chosen sample of its set at a random volume after a random
// delay. Not placed by level files; the game flow adds one per level session. It has
// no position, draws nothing and ignores the hero.
//
// Timer 1 plays a wail every 10-55 s, timer 2 a cave sound every 20-30 s, timer 3 the
// drip every 35-45 s, timer 4 hiss or boil every 25-35 s; each plays first within 15 s
// of its first update. Timers 1, 2 and 4 never play the same sample twice in a row.
class AmbientSound final : public GameObject {
public:
    static constexpr std::string_view kObjectName = "AmbientSound";
    static constexpr size_t kSampleCount = 21;

    AmbientSound() = default;

    // The game flow's part at level start: a new AmbientSound named "AmbientSound", given
    // the manager, loaded and added with type 920. Returns the object, now owned by the
    // manager, or null when the manager refused it (it is then unloaded and deleted).
    static AmbientSound* AddTo(GameObjectManager& manager, const EngineServices& services);

    // Creates the 21 samples, in table order, as 2D sounds played once.
    void Load(const EngineServices& services) override;
    void Update(const EngineServices& services) override;
    void Render(const EngineServices& services, const Frustum& frustum) override;
    // Stops and releases all 21 samples.
    void Unload(const EngineServices& services) override;
    // 10000 and 10001 are consumed without effect; every other id goes to the manager.
    bool HandleMessage(const GameMessage& message) override;

private:
    struct Timer {
        Stopwatch clock;
        int32_t delayMs = 0;
        int32_t lastSample = -1;  // within the timer's set
    };

    void StartTimers();
    void TogglePause();
    void Fire(size_t timer, SoundManager& sounds);

    std::array<int32_t, kSampleCount> m_soundIds{};  // table order: the four sets in turn
    std::array<Timer, 4> m_timers;
    RenderParity m_parity;
    bool m_firstUpdate = true;
};
