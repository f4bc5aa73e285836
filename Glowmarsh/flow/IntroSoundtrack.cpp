/*
 * Plays the intro's sounds from a table of cues and sets their volumes as they fade. Create makes
 * the sounds and keeps their ids, Update uses those ids each frame to start due cues, restart the
 * loops and fade, and Release gives the sounds back. Cues and fade-out run on separate clocks, the
 * first started by the constructor and the second by Create.
 */
#include "Glowmarsh/flow/IntroSoundtrack.h"

#include "torvStatic/EngineServices.h"
#include "torvStatic/Sound/SoundManager.h"

void IntroSoundtrack::Create(const EngineServices& services)
{
    struct Source {
        const char* name;
        int32_t type;
        const char* file;
        uint8_t mode;
    };
    // The order must match m_sounds and the enum in Update, which find a sound by its position.
    static constexpr Source kSources[] = {
        {"IntroSlider", 1, "Data\\UI\\Intro\\Sounds\\Intro_Slide.ogg", 1},
        {"ProjectorStart", 1, "Data\\UI\\Intro\\Sounds\\Projector_Start.ogg", 1},
        {"ProjectorLoop", 1, "Data\\UI\\Intro\\Sounds\\Projector_Loop.ogg", 2},
        {"IntroNoise", 1, "Data\\UI\\Intro\\Sounds\\Noise.ogg", 2},
        {"IntroMusic", 3, "Data\\Sound\\Music\\Credits.ogg", 1},
    };
    SoundManager& sounds = services.sounds;
    for (size_t i = 0; i < m_sounds.size(); ++i) {
        m_sounds[i].id = sounds.CreateNamedSound(kSources[i].name, kSources[i].type);
        sounds.LoadCurrent(kSources[i].file);
        sounds.SetCurrentPlayMode(kSources[i].mode);
    }
    m_fadeClock.Start();
}

void IntroSoundtrack::Update(const EngineServices& services, std::optional<float> pageFadeShare)
{
    enum { kSlider, kStart, kLoop, kNoise, kMusic };
    struct Cue {
        int sound;
        double afterMs;
    };
    // The slider plays three times. A cue of 0 plays at the first Update, and a late Update plays
    // every overdue cue at once.
    static constexpr Cue kCues[] = {{kSlider, 4000}, {kSlider, 13000}, {kSlider, 22000}, {kStart, 0},
                                    {kLoop, 0},      {kNoise, 0},      {kMusic, 2000}};
    SoundManager& sounds = services.sounds;
    const double cueMs = m_cueClock.ElapsedMs();
    for (size_t i = 0; i < m_cues.size(); ++i) {
        if (m_cues[i] || cueMs <= kCues[i].afterMs)
            continue;
        m_cues[i] = true;
        sounds.PlaySound(m_sounds[kCues[i].sound].id);
        sounds.SetCurrentVolume(m_sounds[kCues[i].sound].volume);
    }
    // The loops' cues stand two places after their sounds: sound 2 has cue 4, sound 3 has cue 5. A
    // loop is restarted only once its cue has played.
    for (int loop : {kLoop, kNoise})
        if (m_cues[static_cast<size_t>(loop + 2)] && !sounds.IsSoundPlaying(m_sounds[loop].id)) {
            sounds.PlaySound(m_sounds[loop].id);
            sounds.SetCurrentVolume(m_sounds[loop].volume);
        }

    const double t = m_fadeClock.ElapsedMs();
    if (t > 24000.0) {
        // Falls evenly from 1 at 24000 ms to 0 at 26500: at 25250 it is 1250 * 0.0004 = 0.5, which
        // puts the noise at 16.5 of its 33.
        const float share = t < 26500.0 ? static_cast<float>((26500.0 - t) * 0.0004) : 0.0f;
        for (int i : {kSlider, kStart, kLoop, kNoise})
            sounds.SetSoundVolume(m_sounds[i].id, m_sounds[i].volume * share);
    }
    if (pageFadeShare) {
        // Worked out from each sound's own volume, not the current one, so the fade does not
        // compound from frame to frame. The music fades here too.
        for (const Sound& sound : m_sounds)
            sounds.SetSoundVolume(sound.id, sound.volume * *pageFadeShare);
    }
}

void IntroSoundtrack::Release(const EngineServices& services)
{
    for (const Sound& sound : m_sounds)
        services.sounds.StopSound(sound.id);
    for (Sound& sound : m_sounds) {
        services.sounds.ReleaseSound(sound.id);
        // Forgets the id, so it is not used after the release.
        sound.id = 0;
    }
}
