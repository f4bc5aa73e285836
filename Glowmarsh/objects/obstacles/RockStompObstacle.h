#pragma once
#include <array>
#include <cstdint>

#include "Glowmarsh/objects/obstacles/HoverRockStompObstacle.h"
#include "Glowmarsh/objects/obstacles/SlopeAxis.h"
#include "Glowmarsh/objects/obstacles/StompCycle.h"
#include "Glowmarsh/objects/piece/LevelPiece.h"
#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Glowmarsh/objects/tiles/HeroBlobShadow.h"
#include "Glowmarsh/objects/tiles/TileBox.h"
#include "torvStatic/Runtime/Stopwatch.h"

// A straight path piece two tiles long (level type 1050) under a frame with three
// winches, each dropping a heavy rock onto the walkway and hauling it up again in its
// own rhythm (three StompCycles resting on frame 35). A hero under a rock that comes
// down loses a life at once; one at the edge of its footprint is knocked away from the
// rock and takes 20 (with 20 health or less he loses a life instead), at most once a
// second from any rock. While the hero walks through, the camera takes its second chase
// mode and the controls are frozen for the first two seconds; leaving, it goes back to
// the first. The walkway runs from 6.25 behind the position to 18.75 ahead.
//
// States: 13601 as built; 1972 starts the rocks; 1970 (on), 1971 (off, and 10000) and
// 1973 let them run on to their rest and hold.
class RockStompObstacle final : public LevelPiece {
public:
    static constexpr int32_t kOnState = 1970;
    static constexpr int32_t kOffState = 1971;
    static constexpr int32_t kStompState = 1972;
    static constexpr int32_t kStopState = 1973;
    static constexpr int32_t kNewState = 13601;
    static constexpr size_t kRocks = 3;
    static constexpr int32_t kRestFrame = 35;
    static constexpr float kKnockPeriodMs = 1000.0f;
    static constexpr float kKnockDamage = 20.0f;
    static constexpr float kFreezeMs = 2000.0f;
    static constexpr float kStompHeard = 125.0f;

    using Push = HoverRockStompObstacle::Push;

    RockStompObstacle();

    // Seconds per stomp cycle of one rock (0 to 2), taken only in (0, 5].
    void SetCycleTime(size_t rock, float seconds);
    void SetEndCaps(bool on) { m_endCaps = on; }
    void SetRecordBytes(uint8_t first, uint8_t second) { m_recordBytes = {first, second}; }
    void StartStomp();
    void StopStomp();
    void MarkRockHit(size_t rock) { m_hitMarkers.at(rock) = true; }
    void SetHeading(float degrees) override;
    void TurnBackward() override;
    void TurnForward() override;

    void Load(const EngineServices& services) override;
    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;
    void DrawOnMap(Texman& textures, InputDevice& input, CameraList& cameras) override;

    const StompCycle& Cycle(size_t rock) const { return m_cycles.at(rock); }
    StompCycle& Cycle(size_t rock) { return m_cycles.at(rock); }
    const TileBox& CrushBox(size_t rock) const { return m_crushBoxes.at(rock); }
    const TileBox& KnockBox(size_t rock) const { return m_knockBoxes.at(rock); }
    const TileBox& Footprint() const { return m_footprint; }
    bool ControlsFrozen() const { return m_frozen; }
    float WinchDistance(size_t rock) const { return m_winchDistances.at(rock); }
    // The stomps heard so far (a stomp sound started), for the level's watchers.
    int32_t StompsHeard() const { return m_stompsHeard; }
    const HeroBlobShadow& HeroShadow() const { return m_shadow; }

protected:
    void OnStateChanged(int32_t previous) override;
    bool HandleClassMessage(const GameMessage& message) override;
    void AfterHeroLookup(const EngineServices& services) override;
    void PauseClocks(bool paused) override;
    void UpdatePiece(const EngineServices& services) override;
    bool InView(const Frustum& frustum) const override;
    void RenderPlain(const EngineServices& services) override;
    void RenderBlended(const EngineServices& services) override;
    void ReleaseResources(const EngineServices& services) override;

private:
    void TurnBoxes(float polarDegrees);
    bool RockDown(size_t rock, const Vector3& hero) const;
    void WatchCamera(const Vector3& hero, const SlopeAxis& axis);
    void TestRock(size_t rock, const Vector3& hero);
    void PlayStomps(const EngineServices& services);
    void React(const EngineServices& services);
    void DrawBases(const EngineServices& services) const;

    std::array<StompCycle, kRocks> m_cycles{StompCycle(kRestFrame), StompCycle(kRestFrame), StompCycle(kRestFrame)};
    std::array<TileBox, kRocks> m_knockBoxes{};
    std::array<TileBox, kRocks> m_crushBoxes{};
    TileBox m_footprint;     // turned with the heading
    float m_lateralMin = 0.0f;  // the footprint across the walkway, as the base holds it
    float m_lateralMax = 0.0f;
    std::array<bool, kRocks> m_hitMarkers{};
    std::array<float, kRocks> m_winchDistances{};
    std::array<uint8_t, 2> m_recordBytes{};
    bool m_endCaps = false;
    bool m_knockBack = false;
    bool m_knockForward = false;
    bool m_lifeLost = false;
    bool m_damagePending = false;
    bool m_frozen = false;
    bool m_camera1Request = false;
    bool m_camera2Request = false;
    int32_t m_stompsHeard = 0;
    Stopwatch m_knockWatch;
    Stopwatch m_cameraWatch;
    Vector3 m_heroCopy;
    HeroBlobShadow m_shadow;
    PieceModel m_frame, m_base1, m_base2, m_wording, m_cap1, m_cap2;
    int32_t m_stompSound = 0;
    // The pause key paused or resumed the stomp sound: done at the next Update, which
    // has the sound manager.
    enum class SoundPause : uint8_t { None, Pause, Resume };
    SoundPause m_soundPause = SoundPause::None;
};
