/*
 * Creates the hero's and the gems' sounds in the sound manager and plays, stops and releases the
 * hero's by slot. A slot indexes both the fixed table of files and volumes and the list of ids
 * that Create fills. An id of 0 means that the slot has no sound, and playing, stopping and
 * releasing all pass over it, so calls before Create or after Release do nothing.
 */
#include "Glowmarsh/objects/player/HeroSounds.h"

#include <cstdio>
#include <string>

#include "torvStatic/Sound/SoundManager.h"

namespace {

constexpr int32_t kSample = 1;
constexpr int32_t kStream = 3;

struct SoundRow {
    const char* name;
    const char* file;
    int32_t kind;
    float volume;  // percent
};
// The rows must stand in the order of the HeroSounds slots, because the slot number alone picks
// the row.
constexpr SoundRow kTable[HeroSounds::kSlots] = {
    {"SWumpetJump1", "data\\Sound\\Hero\\Wumpet_Jump1.ogg", kSample, 33.0f},
    {"SWumpetJump2", "data\\Sound\\Hero\\Wumpet_Jump2.ogg", kSample, 33.0f},
    {"SWumpetJump3", "data\\Sound\\Hero\\Wumpet_Jump3.ogg", kSample, 50.0f},
    {"SWumpetJump4", "data\\Sound\\Hero\\Wumpet_Jump4.ogg", kSample, 33.0f},
    {"SWumpetBump", "data\\Sound\\Hero\\SWumpetJump.ogg", kSample, 100.0f},
    {"SWumpetDie", "data\\Sound\\Hero\\SWumpetDie.ogg", kSample, 100.0f},
    {"EndOfLevelComplete", "data\\Sound\\Music\\FanFareVictory.ogg", kStream, 100.0f},
    {"EndOfLevelNotComplete", "data\\Sound\\Music\\FanFareIncorrect.ogg", kStream, 100.0f},
    {"HeartBeat", "data\\Sound\\Hero\\Heartbeat.ogg", kSample, 100.0f},
    {"TimeRunningOut", "Data\\Sound\\Music\\Time_running_out.ogg", kStream, 100.0f},
    {"WumpetHurt01", "Data\\Sound\\Hero\\Wumpet_Hurt_01.ogg", kSample, 100.0f},
    {"WumpetHurt02", "Data\\Sound\\Hero\\Wumpet_Hurt_02.ogg", kSample, 100.0f},
    {"WumpetHurt03", "Data\\Sound\\Hero\\Wumpet_Hurt_03.ogg", kSample, 100.0f},
    {"Scream", "Data\\Sound\\Hero\\Wumpet_Scream.ogg", kSample, 50.0f},
    {"Bounce", "Data\\Sound\\Hero\\SuperJump_Land.ogg", kSample, 50.0f},
    {"WalkNormalSand", "Data\\Sound\\Hero\\Wumpet_Walk_Normal_Rock.ogg", kSample, 17.5f},
    {"RunNormalSand", "Data\\Sound\\Hero\\Wumpet_Run_Rock.ogg", kSample, 17.5f},
    {"Radar_Ping", "Data\\Sound\\GUI\\Radar_Ping.ogg", kSample, 12.5f},
};

int32_t CreateOne(SoundManager& sounds, const std::string& file, const std::string& name, int32_t kind)
{
    const int32_t id = sounds.CreateSound(kind);
    // Loading and the play mode take no id and act on the manager's current sound, so no other
    // sound may be created between these calls.
    sounds.LoadCurrentAs(file, name);
    sounds.SetCurrentPlayMode(1);
    return id;
}

}  // namespace

void HeroSounds::Create(SoundManager& sounds)
{
    // The ids are overwritten without a check; a second Create needs a Release first, or the
    // earlier slot ids are lost.
    for (size_t i = 0; i < kSlots; ++i)
        m_ids[i] = CreateOne(sounds, kTable[i].file, kTable[i].name, kTable[i].kind);
    // The gem sounds: the file number is one above the name number.
    char name[32];
    char file[64];
    // The square gem's name ends in 00 while its file ends in 01.
    std::snprintf(name, sizeof name, "Gem_Square_%02d", 0);
    std::snprintf(file, sizeof file, "Data\\Sound\\Obstacles\\Gem_Square_%02d.ogg", 1);
    m_gems.cube = CreateOne(sounds, file, name, kSample);
    // The triangles follow the same shift: name 00 loads file 01, and name 01 loads file 02.
    for (int i = 0; i < 2; ++i) {
        std::snprintf(name, sizeof name, "Gem_Triangle_%02d", i);
        std::snprintf(file, sizeof file, "Data\\Sound\\Obstacles\\Gem_Triangle_%02d.ogg", i + 1);
        m_gems.triangle[static_cast<size_t>(i)] = CreateOne(sounds, file, name, kSample);
    }
}

void HeroSounds::Release(SoundManager& sounds)
{
    for (int32_t& id : m_ids) {
        if (id == 0)
            continue;
        sounds.StopSound(id);
        sounds.ReleaseSound(id);
        // Zeroing the id makes a second Release harmless and keeps later calls from using a
        // released sound.
        id = 0;
    }
}

void HeroSounds::Play(SoundManager& sounds, Slot slot) const
{
    // Goes through PlayAt with the table's volume, so a different volume from an earlier PlayAt
    // does not linger.
    PlayAt(sounds, slot, kTable[slot].volume);
}

void HeroSounds::PlayAt(SoundManager& sounds, Slot slot, float volume) const
{
    if (m_ids[slot] == 0)
        return;
    // The volume is a percentage, as in the table, and is set before the sound starts.
    sounds.SetSoundVolume(m_ids[slot], volume);
    sounds.PlaySound(m_ids[slot]);
}

void HeroSounds::PlayOnce(SoundManager& sounds, Slot slot) const
{
    // A sound still playing is left to finish, so this can be called every frame without
    // restarting it.
    if (m_ids[slot] != 0 && !sounds.IsSoundPlaying(m_ids[slot]))
        Play(sounds, slot);
}

void HeroSounds::Stop(SoundManager& sounds, Slot slot) const
{
    // The id is kept, so the sound can be played again.
    if (m_ids[slot] != 0)
        sounds.StopSound(m_ids[slot]);
}
