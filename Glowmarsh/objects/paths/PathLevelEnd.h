#pragma once
#include <cstdint>
#include <optional>

#include "Glowmarsh/objects/piece/LevelPiece.h"
#include "Glowmarsh/objects/piece/PieceKeyFrameModel.h"
#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Glowmarsh/objects/tiles/HeroBlobShadow.h"
#include "Glowmarsh/objects/tiles/PathEndCaps.h"
#include "Glowmarsh/objects/tiles/TileBox.h"
#include "torvStatic/Runtime/Stopwatch.h"

// The tile a level's path ends on (level type 1036), the level's goal: a stub leading
// onto a round platform with a hot-air balloon. Walked on, it is a floor like the
// level start. A hero stepping into its exit zone is asked for the level's exit check
// (10394, named by the piece); the request holds until the hero leaves through the
// leave zone (10395), so a hero short of Wumpets is told again only after walking back
// out and in. The hero, having won, answers with 11837 and the piece plays the ending:
// the collision pass off, the hero walked into the basket, the camera swung round to
// watch, the balloon rising with the hero aboard, the wave, and the pointer movie for
// the win screen.
class PathLevelEnd final : public LevelPiece {
public:
    static constexpr int32_t kOnState = 1650;
    static constexpr int32_t kOffState = 1651;
    static constexpr int32_t kEndingMessage = 11837;
    static constexpr int32_t kAskHeroMessage = 10394;
    static constexpr int32_t kHideHeroMessage = 10395;
    static constexpr float kVisibilityRadius = 16.0f;
    static constexpr size_t kBasketTriangle = 963;

    // The ending's phases: 1 a floor, 2 asked to end, 4 walking into the basket,
    // 5 rising, 6 waving, 7 done (there is no 3).
    enum class Phase : int32_t { Floor = 1, Requested = 2, Boarding = 4, Rising = 5, Waving = 6, Done = 7 };
    static constexpr double kRiseMs = 1250.0;
    static constexpr double kRideMs = 2400.0;
    static constexpr double kWaveMs = 8000.0;
    static constexpr double kCursorMs = 12500.0;

    // A point in the piece's own terms: along the path (towards its open end), beside
    // it, and above the floor.
    struct Local {
        float d = 0.0f, s = 0.0f, h = 0.0f;
    };

    PathLevelEnd();

    void SetEndCaps(bool on) { m_caps.SetEnabled(on); }

    void Load(const EngineServices& services) override;
    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;
    void DrawOnMap(Texman& textures, InputDevice& input, CameraList& cameras) override;

    // The piece's terms at heading 0, 90, 180 or 270; nothing at any other heading.
    static std::optional<Local> ToLocal(float heading, const Vector3& at, const Vector3& point);
    static Vector3 FromLocal(float heading, const Vector3& at, const Local& local);

    Phase GetPhase() const { return m_phase; }
    bool ExitRequested() const { return m_exitRequested; }
    bool EndingStarted() const { return m_endingStarted; }
    double EndClockMs() const { return m_endClock.ElapsedMs(); }
    const TileBox& Box() const { return m_box; }
    const HeroBlobShadow& Shadow() const { return m_shadow; }
    const PieceKeyFrameModel& Balloon() const { return m_balloon; }
    bool EndCaps() const { return m_caps.IsEnabled(); }

protected:
    bool InView(const Frustum& frustum) const override;
    void UpdatePiece(const EngineServices& services) override;
    void RenderPlain(const EngineServices& services) override;
    void RenderBlended(const EngineServices& services) override;
    void ReleaseResources(const EngineServices& services) override;
    bool HandleClassMessage(const GameMessage& message) override;

private:
    void FloorCollide(Vector3& hero, bool& onFloor);
    void StartEnding(const EngineServices& services);
    void RideBalloon();
    void DrawModels(const EngineServices& services) const;

    Phase m_phase = Phase::Floor;
    bool m_exitRequested = false;
    bool m_endingStarted = false;
    Stopwatch m_endClock;
    PieceModel m_platform;
    PieceKeyFrameModel m_balloon;
    PathEndCaps m_caps;
    HeroBlobShadow m_shadow;
    TileBox m_box;
    Vector3 m_heroCopy;
};
