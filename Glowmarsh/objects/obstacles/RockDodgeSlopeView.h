#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "Glowmarsh/objects/obstacles/RollingRocks.h"
#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Glowmarsh/objects/piece/PiecePlacement.h"
#include "Glowmarsh/objects/piece/PieceTexture.h"

class Frustum;
class HeroBlobShadow;
struct EngineServices;

// How the rock-dodge slope looks: the broken bottom piece, the inclines up to the top
// with a decoration on each (a random one of six on the middle pieces), the rocks as
// they drop, bounce and roll (faded in as they drop and out through the break), their
// shadows, the hero's shadow clipped to the walkway, and the walkway's outline on the
// map. It draws what the slope's rocks hold; the slope keeps the floor, the hero, the
// rocks' motion and the sounds. The models are borrowed from the model manager; a
// missing one draws nothing.
class RockDodgeSlopeView final {
public:
    static constexpr int32_t kVariants = 50;  // decorations of the middle pieces

    // What the view draws from the slope at a pass. Each part is drawn only while its
    // sphere is in `frustum` (none: everything counts as in view); off the four headings
    // (no geometry) only the bottom piece is drawn.
    struct Scene {
        PiecePlacement placement;
        int32_t pieces;
        float dropHeight;
        const RollingRocks& rocks;
        std::optional<SlopeGeometry> geometry;
        const Frustum* frustum;
    };

    // The models, then a decoration for the start and the end and one for each middle
    // piece of `pieces` drawn with std::rand() in that order, then the rocks' shadow.
    void Load(const EngineServices& services, int32_t pieces);
    void Release(const EngineServices& services);
    // The incline's extents as its file holds them; false without the model.
    bool InclineExtents(Vector3& low, Vector3& high) const { return m_incline.Extents(low, high); }
    // Whether the walkway's pieces, the hero's shadow mask, cover what they are drawn over.
    bool MaskOpaque() const;
    // The decoration (0 to 5) of middle piece 2 .. pieces - 2.
    int32_t Variant(int32_t middlePiece) const { return m_variants.at(static_cast<size_t>(middlePiece - 2)); }

    // The parity pass: the pieces unless the hero's shadow takes them over, their
    // decorations, and the rocks bouncing or rolling above the break.
    void DrawPlain(const EngineServices& services, const Scene& scene, bool shadowOn) const;
    // The blended pass: the rocks fading as they drop or fall through the break, the
    // hero's shadow over the pieces when it is on (the hero at `heroY`, leant by `tilt`),
    // then the rocks' shadows.
    void DrawBlended(const EngineServices& services, const Scene& scene, const HeroBlobShadow& shadow, float heroY,
                     float tilt) const;
    // The walkway's two sides, each piece's rise and the top's levelling out, inside the
    // map outline's frame.
    static void DrawMapOutline(int32_t pieces, float scale);

private:
    void DrawBases(const EngineServices& services, const Scene& scene) const;
    void DrawDecorations(const EngineServices& services, const Scene& scene) const;
    void DrawRock(const RollingRocks::Rock& rock, float heading, const EngineServices& services) const;
    void DrawRockShadows(const Scene& scene, const SlopeGeometry& slope) const;

    PieceModel m_rock, m_incline, m_inclineStart, m_inclineEnd, m_broken, m_startDecoration, m_endDecoration;
    std::array<PieceModel, 6> m_middleDecorations;
    std::array<int32_t, kVariants> m_variants{};
    PieceTexture m_rockShadow;
};
