#pragma once
#include <span>

#include "Glowmarsh/objects/tiles/PathEndCaps.h"
#include "Glowmarsh/objects/tiles/PathTile.h"
#include "Glowmarsh/objects/tiles/SlopeProfile.h"

// A point of a sloping tile's side line on the map: the height in level units over
// the tile at z in outline units (the side at x = -12.5, mirrored at +12.5).
struct SlopeSidePoint {
    float height;
    float z;
};

// A capped end's zigzag on the map, at its height over the tile.
struct SlopeCapMark {
    PathEndCaps::End end;
    float height;
};

// Where a sloping tile puts the hero's shadow, as offsets over its position.
struct SlopeShadowReach {
    float below;          // lowest hero that still casts one on the tile
    float overTileAbove;  // highest hero over the tile whose shadow follows the floor
    float nearAbove;      // highest hero in the lead-in strips before the ends
    float lowStrip;       // the shadow's height before the low end
    float highStrip;      // and before the high end
    bool overTileSwitchesOn;  // over the tile the shadow shows (else it keeps its state)
    bool offGridAboutZ;       // off the grid the shadow still leans about z
};

// What one member of the sloping tiles is, as data, besides its path tile traits.
struct SlopeTraits {
    TileTraits tile;
    const SlopeProfile* profile = nullptr;
    float restOffset = 0.0f;  // the floor where no profile holds (off the grid); the low end
    float snap = 0.05f;       // a hero less than this above the floor is put on it
    std::span<const GemLift> threeGemLifts;  // patterns 1-3
    std::span<const GemLift> fiveGemLifts;   // patterns 4-8
    SlopeShadowReach shadow{};
    std::span<const SlopeSidePoint> sides;
    std::span<const SlopeCapMark> capMarks;
    float mapFullReach = MapOutline::kFullAlphaReach;
};

// A path tile whose walkway changes height along its fall line (z at headings 0 and
// 180, x at 90 and 270): the decline and the slope start, slope and slope end tiles,
// one class whose members differ only in their row of SlopeTables (one per type id).
// Its Collide finds the floor under the hero from the row's profile, lifts the hero
// onto it within the row's snap margin and leans the hero with it (pitch along z,
// roll along x); the hero's shadow, the gems and their shadows lie on the slope. Off
// the four headings the hero is held at the low end's height, unturned.
//
// Where two tiles share an edge both boxes hold the hero: the last in the collision
// pass to put the hero on its floor decides the height.
class SlopeTile final : public PathTile {
public:
    static constexpr float kLeadIn = 0.85f;

    // A row of SlopeTables: SlopeTables::Of(typeId).
    explicit SlopeTile(const SlopeTraits& traits);

    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;
    void DrawOnMap(Texman& textures, InputDevice& input, CameraList& cameras) override;

    // Lays the gems of a pattern (1-8) out at heading 0 at the class's heights over the
    // floor; Load does it with a random pattern.
    void LayOutGems(int pattern);
    // The hero's coordinate along the fall line less the tile's: z at 0 and 180, x at
    // 90 and 270 (0 off the grid).
    float Along(const Vector3& hero) const;
    // The box's length along the fall line.
    float FallLength() const;
    // The floor's height at a hero's place, as Collide finds it.
    float FloorUnder(const Vector3& hero) const;
    // The signed tilt the hero's shadow was last given.
    float ShadowTiltAngle() const { return m_shadowTilt; }
    const SlopeTraits& Slope() const { return m_slope; }

protected:
    void LoadExtras(const EngineServices& services) override;
    FloorTilt ShadowTilt() const override;
    FloorLean GemLean() const override;
    float FadeLevel() const override;

private:
    std::optional<FloorSample> SampleAt(const Vector3& hero) const;
    void LiftGems(int pattern);
    void LeanHero(float tilt);
    void PlaceShadow(const Vector3& hero, float floor);
    bool HighAtPlusAlong() const;

    const SlopeTraits m_slope;
    float m_shadowTilt = 0.0f;
};
