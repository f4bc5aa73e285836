/*
 * Plays ambient sounds at random intervals from four independent timers, each with its own set of
 * samples. AddTo loads the sounds and hands the object to the manager; Update then starts the
 * clocks, handles the pause key and fires the timers whose delay has passed. Render draws nothing
 * but flips the parity that gates Update, so the two must both be called for the sounds to keep
 * their pace. The sound ids made in Load stay in use until Unload gives them back.
 */
#include "Glowmarsh/objects/scripting/AmbientSound.h"

#include <cstdlib>
#include <memory>

#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/core/MessageIds.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Sound/SoundManager.h"

namespace {

struct AmbientSample {
    const char* name;
    const char* file;
};

// In the order they are created; the sets follow one another (see kTimers).
constexpr AmbientSample kSamples[AmbientSound::kSampleCount] = {
    {"AmbientWail1", "Data\\Sound\\Ambient\\Wail1.ogg"},
    {"AmbientWail2", "Data\\Sound\\Ambient\\Wail2.ogg"},
    {"AmbientWail3", "Data\\Sound\\Ambient\\Wail3.ogg"},
    {"AmbientWail4", "Data\\Sound\\Ambient\\Wail4.ogg"},
    {"AmbientWail5", "Data\\Sound\\Ambient\\Wail5.ogg"},
    {"AmbientWail6", "Data\\Sound\\Ambient\\Wail6.ogg"},
    {"AmbientWail7", "Data\\Sound\\Ambient\\Wail7.ogg"},
    {"AmbientWail8", "Data\\Sound\\Ambient\\Wail8.ogg"},
    {"AmbientWail9", "Data\\Sound\\Ambient\\Wail9.ogg"},
    {"AmbientBatCalls", "Data\\Sound\\Ambient\\Ambient_bat_calls.ogg"},
    {"AmbientBatFlaps", "Data\\Sound\\Ambient\\Ambient_Bat_Flaps.ogg"},
    {"AmbientCaveBreathing", "Data\\Sound\\Ambient\\Ambient_Cave_Breathing.ogg"},
    {"AmbientCaveChains", "Data\\Sound\\Ambient\\Ambient_Chains.ogg"},
    {"AmbientCaveGrowl", "Data\\Sound\\Ambient\\Ambient_Growl.ogg"},
    {"AmbientCaveRumble1", "Data\\Sound\\Ambient\\Ambient_Rumble.ogg"},
    {"AmbientCaveRumble2", "Data\\Sound\\Ambient\\Ambient_Rumble_02.ogg"},
    {"AmbientCaveStrange", "Data\\Sound\\Ambient\\Ambient_Strange.ogg"},
    {"AmbientCaveWindHowl", "Data\\Sound\\Ambient\\Ambient_Wind_Howl.ogg"},
    {"AmbientCaveDrip", "Data\\Sound\\Ambient\\CaveDripAmbience.ogg"},
    {"AmbientAcidHiss", "Data\\Sound\\Ambient\\Acid_Bubble_Hiss.ogg"},
    {"AmbientLavaBoil", "Data\\Sound\\Ambient\\lavaboil.ogg"},
};

// Each timer's set of samples and the delay it waits after playing one. The order of
// the rand() draws is kept as it is, so a seeded run sounds the same every time.
struct TimerSet {
    size_t first;    // index into kSamples
    int32_t count;   // 1: always that sample, no draw
    int32_t delaySpread;
    int32_t delayMin;
};
// A row's index is also its timer's index in m_timers. The ranges must follow the order of
// kSamples without gaps: 0 to 8, 9 to 17, 18, then 19 and 20. Moving a sample means adjusting
// first and count here.
constexpr TimerSet kTimers[] = {
    {0, 9, 45000, 10000},   // wails
    {9, 9, 10000, 20000},   // cave sounds
    {18, 1, 10000, 35000},  // the drip
    {19, 2, 10000, 25000},  // hiss and boil
};
constexpr int32_t kFirstDelaySpread = 15000;
constexpr uint8_t kPlayOnce = 1;

}  // namespace

AmbientSound* AmbientSound::AddTo(GameObjectManager& manager, const EngineServices& services)
{
    auto ambient = std::make_unique<AmbientSound>();
    AmbientSound* const object = ambient.get();
    object->SetName(kObjectName);
    object->SetManager(&manager);
    object->Load(services);
    std::unique_ptr<GameObject> owned = std::move(ambient);
    // On refusal the code relies on owned still holding the object, since it unloads it through
    // that pointer. On success the returned pointer does not own the object.
    if (manager.AddObject(kObjectName, owned, LevelTypeIds::kAmbientSound) != 0)
        return object;
    // Refused: the sounds it made must not outlive it.
    owned->Unload(services);
    return nullptr;
}

void AmbientSound::Load(const EngineServices& services)
{
    SoundManager& sounds = services.sounds;
    for (size_t i = 0; i < kSampleCount; ++i) {
        // The next two calls take no id and act on the current sound, so they must directly follow
        // the creation of the sound they set up.
        m_soundIds[i] = sounds.CreateNamedSound(kSamples[i].name, SoundManager::kSample2D);
        sounds.LoadCurrent(kSamples[i].file);
        sounds.SetCurrentPlayMode(kPlayOnce);
    }
}

void AmbientSound::Update(const EngineServices& services)
{
    if (!m_parity.IsSet())
        return;
    // The clocks start on the first update that passes the parity test, not in Load, so time spent
    // before it does not count towards the first delays.
    if (m_firstUpdate) {
        StartTimers();
        m_firstUpdate = false;
    }
    // The key is read before the paused test; after it, the same key could never resume the
    // sounds.
    if (services.input.IsKeyDown(InputDevice::kActionPause))
        TogglePause();
    if (m_paused)
        return;
    for (size_t i = 0; i < m_timers.size(); ++i) {
        // The delay must be exceeded, not just reached: a delay of 20000 fires at 20001 at the
        // earliest.
        if (static_cast<int64_t>(m_timers[i].clock.ElapsedMs()) > m_timers[i].delayMs)
            Fire(i, services.sounds);
    }
}

void AmbientSound::StartTimers()
{
    for (Timer& timer : m_timers)
        timer.clock.Start();
    // The first delay is 0 to 14999 ms with no minimum, unlike the later ones, so a set may sound
    // almost at once.
    for (Timer& timer : m_timers)
        timer.delayMs = std::rand() % kFirstDelaySpread;
}

void AmbientSound::TogglePause()
{
    m_paused = !m_paused;
    // The clocks are paused along with the flag. If Update merely returned early, they would run
    // on and overdue sets would fire together on resuming.
    for (Timer& timer : m_timers) {
        if (m_paused)
            timer.clock.Pause();
        else
            timer.clock.Resume();
    }
}

void AmbientSound::Fire(size_t index, SoundManager& sounds)
{
    Timer& timer = m_timers[index];
    const TimerSet& set = kTimers[index];
    // The wails' 45000 and 10000 give a delay of 10000 to 54999 ms. This draw comes before those
    // for the sample and the volume, and a seeded run depends on that order.
    timer.delayMs = std::rand() % set.delaySpread + set.delayMin;
    int32_t sample = 0;
    if (set.count > 1) {
        // Draws again until the sample differs from the set's last one. This needs at least two
        // samples to end, hence the count test above.
        do {
            sample = std::rand() % set.count;
        } while (sample == timer.lastSample);
        timer.lastSample = sample;
    }
    // The sample counts from the start of its set: 3 in the cave set is 9 + 3 = 12, the chains.
    // The volume, 10 to 49, goes to the current sound, so it is set after the play call.
    sounds.PlaySound(m_soundIds[set.first + static_cast<size_t>(sample)]);
    sounds.SetCurrentVolume(static_cast<float>(std::rand() % 40 + 10));
    timer.clock.Restart();
}

void AmbientSound::Render(const EngineServices& /*services*/, const Frustum& /*frustum*/)
{
    m_parity.Flip();
}

void AmbientSound::Unload(const EngineServices& services)
{
    for (int32_t& id : m_soundIds) {
        services.sounds.StopSound(id);
        services.sounds.ReleaseSound(id);
        id = 0;  // a second Unload must not reach sounds made since
    }
}

bool AmbientSound::HandleMessage(const GameMessage& message)
{
    // Reset and broadcast messages are reported as handled without touching the timers or the
    // pause; other messages go to the manager.
    if (message.id == MessageIds::kReset || message.id == MessageIds::kBroadcast)
        return true;
    return ForwardToManager(message);
}
