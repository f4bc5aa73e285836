#pragma once
#include <array>
#include <cstdint>

#include "Glowmarsh/objects/obstacles/RockDodgeSlopeView.h"
#include "Glowmarsh/objects/obstacles/RollingRocks.h"
#include "Glowmarsh/objects/piece/LevelPiece.h"
#include "Glowmarsh/objects/piece/PieceSound.h"
#include "Glowmarsh/objects/tiles/HeroBlobShadow.h"
#include "torvStatic/Runtime/Stopwatch.h"

class Frustum;

// A walkway of path pieces (level type 1049) climbing in a straight line from a flat
// bottom piece, broken across its middle, to a top edge 2.5 higher for each further
// piece, with rocks dropping onto its top and rolling down it in three lanes
// (RollingRocks). The hero must get up or down without being touched: a rock within
// 1.5 of the hero costs a life. The walkway holds the hero on its 7.5-wide path, gives
// him its floor and its lean (RockDodgeFloor) and his shadow, and draws its outline on
// the map; RockDodgeSlopeView draws it. Only the headings 0, 90, 180 and 270 give a
// working slope.
//
// States: 13551 as built, 1940 on, 1941 off, 1942 running: only a running slope drops
// and moves rocks; in any other state they hang or lie where they are, are drawn and
// still hurt. The on-flag also lets the nudges and quarter turns act.
class RockDodgeSlope final : public LevelPiece {
public:
    static constexpr int32_t kOnState = 1940;
    static constexpr int32_t kOffState = 1941;
    static constexpr int32_t kRunState = 1942;
    static constexpr int32_t kNewState = 13551;
    static constexpr int32_t kDefaultPieces = 10;
    static constexpr int32_t kVariants = RockDodgeSlopeView::kVariants;
    static constexpr int32_t kMaxPieces = kVariants + 2;
    static constexpr float kDefaultIntervalMs = 1750.0f;
    static constexpr float kDefaultDropHeight = 25.0f;
    static constexpr float kLaneSpacing = 2.1f;

    RockDodgeSlope();

    // Each keeps the value it has unless the new one passes: more than 2 and at most
    // kMaxPieces pieces; an interval above 0 ms; a drop height above 5. The piece count
    // and the drop height are read by Load.
    void SetPieceCount(int32_t pieces);
    void SetRockInterval(float ms);
    void SetDropHeight(float height);
    // Stores the heading and turns the lane starts and the rocks with it.
    void SetHeading(float degrees) override;
    void TurnBackward() override;
    void TurnForward() override;
    void StartRocks() { SetState(kRunState); }

    void Load(const EngineServices& services) override;
    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;
    void DrawOnMap(Texman& textures, InputDevice& input, CameraList& cameras) override;
    void Render(const EngineServices& services, const Frustum& frustum) override;

    int32_t PieceCount() const { return m_pieces; }
    float RockInterval() const { return m_intervalMs; }
    float DropHeight() const { return m_dropHeight; }
    float CurrentTilt() const { return m_tilt; }
    const RollingRocks& Rocks() const { return m_rocks; }
    // A lane's start in world axes.
    Vector3 LaneStart(size_t lane) const { return m_position + m_laneStarts.at(lane); }
    const HeroBlobShadow& HeroShadow() const { return m_shadow; }
    bool HitPending() const { return m_hit; }
    int32_t Variant(int32_t middlePiece) const { return m_view.Variant(middlePiece); }
    // The slope as the rocks measure it; nothing at an off-grid heading.
    std::optional<SlopeGeometry> Geometry() const;

protected:
    bool HandleClassMessage(const GameMessage& message) override;
    void AfterHeroLookup(const EngineServices& services) override;
    void PauseClocks(bool paused) override;
    void UpdatePiece(const EngineServices& services) override;
    void RenderPlain(const EngineServices& services) override;
    void RenderBlended(const EngineServices& services) override;
    void ReleaseResources(const EngineServices& services) override;

private:
    void TurnPoints(float polarDegrees);
    void LeanHero(const SlopeAxis& axis, float tilt);
    // Holds the hero on the walkway and its floor; the floor's height where one applied.
    std::optional<float> PlaceHero(Vector3& hero, const SlopeAxis& axis, bool& placed);
    void DecideShadow(const Vector3& hero, std::optional<SlopeAxis> axis, float floorY);
    void ReactToHit(const EngineServices& services);
    void DropAndMove(const SlopeGeometry& slope, const EngineServices& services);
    void Knock(const RollingRocks::Rock& rock, const SlopeGeometry& slope, SoundManager& sounds) const;
    void Rumble(size_t slot, const SlopeGeometry& slope, SoundManager& sounds) const;
    RockDodgeSlopeView::Scene ViewScene() const;

    int32_t m_pieces = kDefaultPieces;
    float m_intervalMs = kDefaultIntervalMs;
    float m_dropHeight = kDefaultDropHeight;
    std::array<Vector3, RollingRocks::kLanes> m_laneStarts{};  // about the position, turned
    float m_extentMin = 0.0f;  // the walkway's lateral extent (the incline's x)
    float m_extentMax = 0.0f;
    float m_tilt = 0.0f;
    Vector3 m_heroCopy;
    HeroBlobShadow m_shadow;
    bool m_hit = false;
    RollingRocks m_rocks;
    Stopwatch m_dropWatch;

    RockDodgeSlopeView m_view;
    PieceSound m_bounce;
    std::array<PieceSound, RollingRocks::kSlots> m_rumbles;
    const Frustum* m_frustum = nullptr;  // the frustum of the Render call under way
};
