#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/core/HeroContact.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/core/SessionHero.h"

class HeroRadar;
class HeroScore;
class LevelClock;
struct HeroWishes;

// The player character, placed once by every level and always named "SuperWumpet".
// Other objects find it through the manager and call its operations; scripts drive it
// with the messages 10300-10395; the collision pass writes its support; the game flow
// reaches it as the session's hero. It owns its head-up display.
//
// Its jobs are split: the controls' reading, the movement, the camera, the scripted
// moves, the body's clips, the sounds, the deferred message requests, the level's
// clock, the points and score, the power-ups and the radar each live in a part of
// their own, which the hero owns behind its Parts (HeroParts.h) so that this header
// stays small; the Hero keeps the state code, health and lives, the death scene, the
// end of the level and the order of a frame.
class Hero final : public GameObject, public HeroContact, public SessionHero, public LevelHero {
public:
    static constexpr std::string_view kName = "SuperWumpet";
    static constexpr std::string_view kCreditsRecordName = "SuperWumpetCredit";
    static constexpr float kVisibilityRadius = 2.0f;
    static constexpr size_t kUseTargetCapacity = 31;
    static constexpr size_t kExitCodeCapacity = 34;

    Hero();
    ~Hero() override;

    // GameObject
    void SetInputEnabled(bool enabled) override { SetControlEnabled(enabled); }
    void DrawOnMap(Texman& textures, InputDevice& input, CameraList& cameras) override;
    void Load(const EngineServices& services) override;
    void Update(const EngineServices& services) override;
    void Render(const EngineServices& services, const Frustum& frustum) override;
    void Unload(const EngineServices& services) override;
    bool HandleMessage(const GameMessage& message) override;
    HeroContact* AsHeroContact() override { return this; }
    SessionHero* AsSessionHero() override { return this; }
    LevelHero* AsHero() override { return this; }

    // HeroContact: the collision pass's writes.
    void SetGravity(bool enabled) override;
    void SetOnSurface(bool onSurface) override;
    void SetMovementX(float x) override;
    void SetMovementY(float y) override;
    void SetMovementZ(float z) override;

    // SessionHero: the game flow's calls.
    void SetPoints(int32_t points) override;
    void SetBronzeThreshold(int32_t score) override;
    void SetSilverThreshold(int32_t score) override;
    void SetGoldThreshold(int32_t score) override;
    void SetGreenThreshold(int32_t score) override;
    void SetCreditsMode() override { m_creditsMode = true; }
    void SetWumpetsRequired(int32_t count) override;
    void ReapplyJoystickBindings(InputDevice& input) override;
    bool IsInCinematic() const override { return m_inCinematic; }
    int32_t GetElapsedMs() const override;
    void SetMapShown(bool shown) override { m_mapShown = shown; }
    Vector3 GetPosition() const override;
    float GetHeading() const override;
    void SetHeading(float degrees) override;
    void WalkTo(float x, float y, float z, float ms) override;
    void GlideTo(float x, float y, float z, float ms) override;
    void ResetToIdleAnimation() override;

    // LevelHero: the level's objects' calls. Position and bearing.
    void SetPosition(float x, float y, float z) override;
    void SetPitch(float degrees) override { m_pitch = degrees; }
    void SetRoll(float degrees) override { m_roll = degrees; }
    bool IsJumping() const override;
    bool IsVisible() const override { return m_visible; }
    void SetVisible(bool visible) override { m_visible = visible; }
    void SetAimPoint(float x, float y, float z) override { m_aimPoint = Vector3(x, y, z); }
    bool IsDrawnOpaque() const override { return GetColour().a == 1.0f; }

    // Cut scenes, controls, cameras and scripted moves.
    void SetInCinematic(bool on) override { m_inCinematic = on; }
    void SetControlEnabled(bool enabled) override;
    uint8_t GetCameraMode() const override;
    void SetCameraMode1(CameraList& cameras) override;
    void SetCameraMode2(CameraList& cameras) override;
    void TurnTo(float heading, float ms) override;
    // The level's end plays the wave (26); the body takes over again when the
    // gesture's clip has run.
    bool PlayGestureWithPhn(int32_t gesture) override;

    // The use key's prompt, the message bar and the billboards.
    void ShowPrompt(Prompt kind, bool show, std::string_view text) override;
    void SetUseTargetName(const char* name) override;
    bool IsUseAvailable() const override { return m_useAvailable; }
    void SetUseAvailable(bool available) override { m_useAvailable = available; }
    bool IsPromptShown() const override { return m_promptShown; }
    void ShowMessage(bool show, std::string_view text) override;
    // Kinds 1-6 replace each other; kind 7 (no jump) shows only over nothing.
    void ShowBillboard(int32_t kind, bool show) override;
    int32_t ShowNoJumpBillboard(bool show) override;

    // Points, health, state and the level's Wumpets.
    // Awarded points reach the total a second later, with their pop-up now. In the
    // death scene they give the hero its colour back instead.
    void AddPoints(int32_t amount, const EngineServices& services) override;
    int32_t GetPoints() const override;
    void AddOptOut() override;
    void AddBatKill() override;
    void AddHealth(float amount) override;
    void TakeDamage(float amount, const EngineServices& services) override;
    int32_t GetHealth() const override { return static_cast<int32_t>(m_health); }
    // Codes outside Scripted..Dying are refused, but the entry action of the state
    // the hero is in runs again.
    void SetState(HeroState state, const EngineServices& services) override;
    // Slot 1 also shows its widget.
    void AddPowerUp(int slot) override;
    // The same in every state, 1100 ms later.
    void AddPointsDelayed(int32_t amount, const EngineServices& services) override;
    void AddBonusSeconds(int32_t seconds) override;
    void AddWumpetsToLevelTotal(int8_t count) override { m_wumpetsInLevel += count; }
    void AddWumpetsFreed(int32_t count) override;
    // More lost than the level can spare loses the level.
    void AddWumpetsLost(int32_t count, const EngineServices& services) override;
    int32_t GetWumpetsFreed() const override { return static_cast<int8_t>(m_wumpetsFreed); }
    int32_t GetWumpetsRequired() const override { return m_wumpetsRequired; }

    // The level's end, the restart point, the map and the radar.
    void RequestLevelExit(const char* code) override;
    void SetRestartPoint(float x, float y, float z, float heading) override;
    // Things near the hero on the radar this frame (y is not used).
    void ShowOnRadar(RadarBlip kind, float x, float y, float z) override;
    // The gem sounds it loaded, which the gem tiles play when a gem is collected.
    const HeroGemSounds& GetGemSounds() const override;

    // The level record's values, which the hero's builder sets before Load.
    void SetLives(int8_t lives);
    void SetHealth(int8_t health, const EngineServices& services);
    void SetTimeLimit(int32_t ms);
    void SetBonusTimeLimit(int32_t ms);
    void SetPowerUpCount(int slot, int8_t count);  // slots 1-4

    // The points and score, the level's clock and the radar, to read.
    const HeroScore& Score() const;
    const LevelClock& Clock() const;
    const HeroRadar& Radar() const;

    // The death scene's steps while the state is Dying, by the game's numbers for them
    // (51 and 62 are not used): into the scene, the colour won back or not, then the
    // life lost or kept.
    enum class DeathStep : int32_t {
        Enter = 50,
        FadeOut = 52,         // the fade-out plays; the controls come back after it
        Titles = 53,          // its movies stay up a while; then the restore time starts
        Restore = 54,         // points win the colour back, within the restore time
        LoseLife = 55,
        LifeLostSound = 56,
        LifeLostControls = 57,
        LifeLostLeave = 58,
        KeepLife = 59,
        LifeKeptControls = 60,
        LifeKeptLeave = 61,
        Over = 63,
    };

private:
    // The tests read what the game has no call for through their HeroProbe.
    friend class HeroProbe;

    // The scripts' operations (messages 10300-10395) that no other object calls.
    void RemovePowerUp(int slot);  // changes only the count
    void TakeRadialDamage(const Vector3& at, float radius, float maximum, const EngineServices& services);
    void AddLives(int32_t count);
    void RemoveLives(int32_t count);
    // Every prompt goes; the message bar is cleared only while it shows a prompt.
    void DropPrompts();
    bool IsPromptKindSet(Prompt kind) const { return m_promptKinds[static_cast<size_t>(kind)]; }
    void SetFollowDistance(float distance);
    void RunTo(float x, float y, float z, float ms);
    // Scripted nudges (messages 10321-10332): only while enabled.
    void Nudge(const Vector3& by);
    void SetHorizontalStep(float step) { m_horizontalStep = step; }
    void SetVerticalStep(float step) { m_verticalStep = step; }
    void EnableNudges(bool enabled) { m_nudgesEnabled = enabled; }
    void SpendPoints(int32_t amount);
    void DeductTime(int32_t seconds);

    // The end of the level (HeroLevelEnd.cpp): the exit's Wumpet check, the win (score,
    // medal, score.tmp) and the loss for time (1), lives (2) or Wumpets (3). A level
    // ends once.
    enum class LossReason : int8_t { Time = 1, Lives = 2, Wumpets = 3 };
    void CheckLevelExit(const std::string& code, const EngineServices& services);
    void WinLevel(const EngineServices& services);
    void LoseLevel(LossReason reason, const EngineServices& services);

    // The messages (HeroMessages.cpp): those that carry arguments, read by one such
    // message's handlers, and the requests they leave for the next frame.
    bool HandleArgumentMessage(int32_t id, const GameMessage& message);
    class ArgumentMessage;
    // Consumes a message whose text lacks an argument, saying so on stderr.
    bool DropMalformed(int32_t id, std::string_view text) const;
    void ServeRequests(const EngineServices& services);

    // The order of a frame and the keys' rules (Hero.cpp, HeroRules.cpp).
    static float SaneFps(float fps);
    void TogglePause(const EngineServices& services);
    void FirstFrame(const EngineServices& services);
    void BodyStep(const EngineServices& services, const HeroWishes& wishes);
    void Grounded(const EngineServices& services, const HeroWishes& wishes, float fps);
    void Airborne(const EngineServices& services, const HeroWishes& wishes, float fps);
    void ModeControls(const EngineServices& services, const HeroWishes& wishes, bool grounded, float dt);
    void CamKey(const EngineServices& services, bool grounded);
    void JumpKey(const EngineServices& services);
    void FallingOut(const EngineServices& services);
    void UseKey(const EngineServices& services);
    void PowerUpKeys(const EngineServices& services);
    void RulesStep(const EngineServices& services, float fps);
    // The death scene (HeroDeath.cpp).
    void DeathSequence(const EngineServices& services);
    void EnterDeathScene(const EngineServices& services);
    void ArriveInDeathScene(const EngineServices& services);
    void EndDeathTitles(const EngineServices& services);
    void AwaitRestoredColour(double t);
    void GiveControlsBack(const EngineServices& services);
    void LoseTheLife(const EngineServices& services);
    void KeepTheLife(const EngineServices& services);
    void LeaveDeathScene(const EngineServices& services, std::string_view movie);
    void Respawn(const EngineServices& services);
    void FreezeCamera(const EngineServices& services, bool frozen) const;
    void Restart(const EngineServices& services, std::string_view movie, std::initializer_list<std::string_view> elements) const;
    // The end of the level (HeroLevelEnd.cpp).
    void LossChecks(const EngineServices& services);
    void FillWinScreen(const EngineServices& services) const;
    void WriteResult() const;
    // Health and lives (HeroHealth.cpp).
    void LandingDamage(float drop, const EngineServices& services);
    void LowHealth(const EngineServices& services);
    void FeedHud();
    // The level's map (HeroMap.cpp).
    void MapStep(const EngineServices& services, const HeroWishes& wishes, float fps);
    void MapKey(const EngineServices& services);
    bool ScreenHeld() const;  // some object of the level (a mini-game) holds the screen
    void MapControls(const HeroWishes& wishes, float fps);
    // Loading and drawing (HeroDrawing.cpp).
    void DrawBody(const EngineServices& services, float fps);
    void ReadScreenSize();

    // The parts that each do one job (HeroParts.h), owned by the hero.
    struct Parts;
    std::unique_ptr<Parts> m_parts;

    HeroState m_state = HeroState::Normal;
    float m_horizontalStep = 12.5f;
    float m_verticalStep = 2.5f;
    bool m_nudgesEnabled = false;
    float m_pitch = 0.0f, m_roll = 0.0f, m_tiltY = 0.0f;
    int32_t m_screenWidth = 640, m_screenHeight = 480;

    float m_health = 80.0f;
    float m_healthShown = -10.0f;
    int32_t m_lives = 9;
    bool m_livesChanged = true;
    DeathStep m_deathStep = DeathStep::Enter;

    int32_t m_timeAtWin = 0;
    int32_t m_wumpetsFreed = 0;
    int32_t m_freedShown = -1;
    int32_t m_wumpetsInLevel = 0;
    int32_t m_wumpetsLost = 0;
    int32_t m_wumpetsRequired = 0;
    bool m_levelWon = false;
    bool m_levelLost = false;
    float m_restoreTimeMs = 20000.0f;

    bool m_useAvailable = false;
    bool m_visible = true;
    bool m_controlsEnabled = true;
    bool m_mapShown = false;
    bool m_firstFrame = true;
    bool m_inCinematic = false;
    bool m_creditsMode = false;
    bool m_promptShown = false;
    std::array<bool, 8> m_promptKinds{};
    std::string m_promptText;  // what the last prompt put in the message bar
    std::string m_useTarget;
    int32_t m_billboardKind = 0;
    float m_billboardPulse = 0.0f;
    Vector3 m_aimPoint{-1000000.0f, -1000000.0f, -1000000.0f};
    std::array<float, 4> m_restart{};

    struct Billboard {
        int32_t id = 0;
        uint32_t glName = 0;
    };
    std::array<Billboard, 7> m_billboards{};
    Billboard m_mapIcon;

    bool m_renderParity = true;
};
