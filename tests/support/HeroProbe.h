#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "Glowmarsh/objects/player/HeroParts.h"

// What the tests read of a hero beyond what the game's interfaces and its Score(),
// Clock() and Radar() show: its state code, controls, lives, death scene, head-up
// display and the members that do one job each. Hero names it a friend, so the hero
// keeps those private from the game. Two operations the scripts drive are here too,
// for the tests that drive them without a message.
class HeroProbe {
public:
    explicit HeroProbe(const Hero& hero) : m_hero(hero) {}

    HeroState State() const { return m_hero.m_state; }
    Hero::DeathStep CurrentDeathStep() const { return m_hero.m_deathStep; }
    int32_t Lives() const { return m_hero.m_lives; }
    bool IsControlEnabled() const { return m_hero.m_controlsEnabled; }
    bool IsCreditsMode() const { return m_hero.m_creditsMode; }
    bool IsMapShown() const { return m_hero.m_mapShown; }
    bool IsLevelWon() const { return m_hero.m_levelWon; }
    bool IsLevelLost() const { return m_hero.m_levelLost; }
    bool IsExitRequested() const { return m_hero.m_parts->requests.exit; }
    int32_t GetWinTime() const { return m_hero.m_timeAtWin; }  // the time left at the win

    float Pitch() const { return m_hero.m_pitch; }
    float Roll() const { return m_hero.m_roll; }
    const Vector3& AimPoint() const { return m_hero.m_aimPoint; }
    std::array<float, 4> RestartPoint() const { return m_hero.m_restart; }

    int32_t BillboardKind() const { return m_hero.m_billboardKind; }
    bool IsPromptKindSet(LevelHero::Prompt kind) const { return m_hero.IsPromptKindSet(kind); }
    const std::string& UseTargetName() const { return m_hero.m_useTarget; }

    int32_t PowerUpCount(int slot) const { return m_hero.m_parts->powerUps.Count(slot); }
    bool IsPowerUpEnabled(int slot) const { return m_hero.m_parts->powerUps.IsEnabled(slot); }
    const HeroPowerUps& PowerUps() const { return m_hero.m_parts->powerUps; }
    const HeroControls& Controls() const { return m_hero.m_parts->controls; }
    const HeroMotion& Motion() const { return m_hero.m_parts->motion; }
    const HeroCamera& CameraHold() const { return m_hero.m_parts->camera; }
    const HeroScript& Script() const { return m_hero.m_parts->script; }
    const HeroBody& Body() const { return m_hero.m_parts->body; }
    const HeroGestures& Gestures() const { return m_hero.m_parts->gestures; }
    const InGameGUI& Hud() const { return m_hero.m_parts->hud; }

    // What the scripts' radar messages and a deferred blast do to the hero.
    static void AddRadarBlip(Hero& hero, HeroRadar::Kind kind, float x, float y, float z)
    {
        // The radar's kinds follow the blips' order: goal, reward, minion.
        hero.ShowOnRadar(static_cast<LevelHero::RadarBlip>(kind), x, y, z);
    }
    static void TakeRadialDamage(Hero& hero, const Vector3& at, float radius, float maximum,
                                 const EngineServices& services)
    {
        hero.TakeRadialDamage(at, radius, maximum, services);
    }

private:
    const Hero& m_hero;
};
