#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "Glowmarsh/core/HeroState.h"
#include "Glowmarsh/core/MovieNames.h"
#include "torvStatic/Maths/Vector3.h"

class CameraList;
struct EngineServices;
struct HeroGemSounds;

// What the level's objects ask of the hero: where it is and how it stands, the prompts,
// messages and billboards over it, its points, health and Wumpets, the end of the level,
// its restart point, the radar and the scripted moves. The hero object hands itself out
// through GameObject::AsHero; an object asks for it each time it needs it (see
// GameObjectManager::FindHero) and never keeps it, so a removed hero is never called.
class LevelHero {
public:
    // Prompt kinds, in the order the use key serves them.
    enum class Prompt : uint8_t { PullLever, ToggleLever, PushButton, ToggleButton, Kind5, Kind6, LightFuse, Defuse };
    // What a blip on the radar stands for.
    enum class RadarBlip : uint8_t { Goal, Reward, Minion };
    // The head-up display's movies, which the death scene, the win, cut scenes and
    // mini-games take down and put back.
    static constexpr std::array<std::string_view, 9> kHudMovies{
        MovieNames::kHudBottomBar, MovieNames::kHudHeart, MovieNames::kHudTime, MovieNames::kHudPowerUp1,
        MovieNames::kHudPowerUp2, "ZEP_INGAMEGUI_PU3", "ZEP_INGAMEGUI_PU4", MovieNames::kHudPoints,
        MovieNames::kHudRadar,
    };

    // Position and bearing.
    virtual Vector3 GetPosition() const = 0;
    virtual void SetPosition(float x, float y, float z) = 0;
    virtual float GetHeading() const = 0;  // degrees
    virtual void SetHeading(float degrees) = 0;
    // The lean a slope gives the body, in degrees.
    virtual void SetPitch(float degrees) = 0;
    virtual void SetRoll(float degrees) = 0;
    virtual bool IsJumping() const = 0;
    virtual bool IsVisible() const = 0;
    // Hidden while a mini-game stands in for the hero (the crossbow's gunner).
    virtual void SetVisible(bool visible) = 0;
    // Where the hero's weapon points (the crossbow's flying spear); far away for none.
    virtual void SetAimPoint(float x, float y, float z) = 0;
    // Drawn at full alpha: a see-through hero casts no shadow.
    virtual bool IsDrawnOpaque() const = 0;

    // Cut scenes take the controls away and mark the hero as in one.
    virtual bool IsInCinematic() const = 0;
    virtual void SetInCinematic(bool on) = 0;
    virtual void SetControlEnabled(bool enabled) = 0;
    // Standing still: the walk held on its first frame (a mini-game takes the hero over).
    virtual void ResetToIdleAnimation() = 0;
    // The chase camera's mode (1 the usual one, 2 the second) and the switch to each
    // (an obstacle that needs the view takes it over while the hero is on it).
    virtual uint8_t GetCameraMode() const = 0;
    virtual void SetCameraMode1(CameraList& cameras) = 0;
    virtual void SetCameraMode2(CameraList& cameras) = 0;

    // Scripted moves, over ms milliseconds.
    virtual void WalkTo(float x, float y, float z, float ms) = 0;
    virtual void GlideTo(float x, float y, float z, float ms) = 0;
    virtual void TurnTo(float heading, float ms) = 0;
    // Gesture 1-48 with its mouth track.
    virtual bool PlayGestureWithPhn(int32_t gesture) = 0;

    // The use key's prompt, the message bar and the billboards over the hero.
    virtual void ShowPrompt(Prompt kind, bool show, std::string_view text) = 0;
    virtual void SetUseTargetName(const char* name) = 0;
    virtual bool IsUseAvailable() const = 0;
    virtual void SetUseAvailable(bool available) = 0;
    virtual bool IsPromptShown() const = 0;
    virtual void ShowMessage(bool show, std::string_view text) = 0;
    void HideMessage() { ShowMessage(false, ""); }
    virtual void ShowBillboard(int32_t kind, bool show) = 0;
    // Returns the kind that was up.
    virtual int32_t ShowNoJumpBillboard(bool show) = 0;

    // Points, health and the level's Wumpets.
    virtual void AddPoints(int32_t amount, const EngineServices& services) = 0;
    virtual int32_t GetPoints() const = 0;
    // One mini-game given up; the level's win takes points off for each.
    virtual void AddOptOut() = 0;
    virtual void AddBatKill() = 0;
    virtual void AddHealth(float amount) = 0;
    virtual void TakeDamage(float amount, const EngineServices& services) = 0;
    virtual int32_t GetHealth() const = 0;
    // The states a hazard sets: a life lost, pushed back or forward.
    static constexpr HeroState kLifeLost = HeroState::LifeLost;
    static constexpr HeroState kPushedBack = HeroState::PushedBack;
    static constexpr HeroState kPushedForward = HeroState::PushedForward;
    virtual void SetState(HeroState state, const EngineServices& services) = 0;
    // Pickups: one item for a power-up slot (1-4), points popped up now and credited
    // later, and bonus seconds for the level's clock and its running countdowns.
    virtual void AddPowerUp(int slot) = 0;
    virtual void AddPointsDelayed(int32_t amount, const EngineServices& services) = 0;
    virtual void AddBonusSeconds(int32_t seconds) = 0;
    virtual void AddWumpetsToLevelTotal(int8_t count) = 0;
    virtual void AddWumpetsFreed(int32_t count) = 0;
    virtual void AddWumpetsLost(int32_t count, const EngineServices& services) = 0;
    virtual int32_t GetWumpetsFreed() const = 0;
    virtual int32_t GetWumpetsRequired() const = 0;

    // The level's end, the restart point, the map and the radar.
    virtual void RequestLevelExit(const char* code) = 0;
    virtual void SetRestartPoint(float x, float y, float z, float heading) = 0;
    virtual void SetMapShown(bool shown) = 0;
    virtual void ShowOnRadar(RadarBlip kind, float x, float y, float z) = 0;
    // The gem sounds the hero loaded, which the floor pieces play.
    virtual const HeroGemSounds& GetGemSounds() const = 0;

protected:
    ~LevelHero() = default;
};
