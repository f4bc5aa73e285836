#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "Glowmarsh/objects/piece/LevelPiece.h"
#include "Glowmarsh/objects/piece/MapOutline.h"
#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Glowmarsh/objects/tiles/HeroBlobShadow.h"
#include "Glowmarsh/objects/tiles/PathTile.h"
#include "Glowmarsh/objects/tiles/TileBox.h"

// Which model of a table a variant loads.
struct VariantModels {
    enum class Pick : uint8_t {
        Always,  // the first entry, whatever the variant
        Run,     // one entry per variant from `first`
        Group,   // one entry per `step` variants from `first`
        Cycle,   // the variant's place in a cycle of `step` from `first`
    };
    std::span<const TileModelFile> files;  // an entry without a file is "none"
    Pick pick = Pick::Always;
    uint8_t first = 0;  // variants outside first..last load none
    uint8_t last = 255;
    uint8_t step = 1;

    // The entry the variant loads, or null.
    const TileModelFile* For(uint8_t variant) const;
};

// An open-area outline is given in piece units (half the outline units of the map frame).
constexpr OutlineSegment PieceLine(float x1, float z1, float x2, float z2)
{
    return {2.0f * x1, 2.0f * z1, 2.0f * x2, 2.0f * z2};
}
// A strip of points in piece units as the lines between them.
template <size_t N>
constexpr std::array<OutlineSegment, N - 1> PieceStrip(const float (&points)[N][2])
{
    std::array<OutlineSegment, N - 1> lines{};
    for (size_t i = 0; i + 1 < N; ++i)
        lines[i] = PieceLine(points[i][0], points[i][1], points[i + 1][0], points[i + 1][1]);
    return lines;
}

// What one open-area class is, as data.
struct OapTraits {
    PieceTraits piece;
    float visibilityRadius = 10.0f;
    VariantModels base;        // the base (or only) model; the box comes from it
    VariantModels decoration;  // drawn only near the camera
    bool hasShadow = true;     // the hero's blob shadow; without it the base always draws
    bool drawsWithoutBase = false;  // the decoration draws even when the base is missing
    bool hasVariant = true;         // the record's variant reaches the piece
    bool variantZeroIsOne = true;   // the record's variant 0 loads as 1
    float boxTop = TileBox::kAbove;
    float boxGrow = 0.0f;      // added to the model's extents on every side in x and z
    bool remembersAfterFloor = true;  // the shadow follows the hero as the piece left it,
                                      // else as the collision pass handed it in
    std::span<const OutlineSegment> outline;
};

// A piece of the open cave areas, 12.5 x 12.5 about its position, laid at heading 0, 90,
// 180 or 270: a floor the hero roams freely, a funnel from a path, an edge wall, an
// inside or outside corner, or a cap of rock. One scheme for all: the models by variant
// from the class's tables, the box from the base, the eased move and messages of every
// piece, the hero's blob shadow on the shadow classes, the decoration only near the
// camera, and the outline on the map; each class adds only its shape in the collision
// pass (HoldHero).
class OapPiece : public LevelPiece {
public:
    static constexpr float kNearDecoration = 75.0f;
    static constexpr float kHalf = 6.25f;
    static constexpr float kHeroRadius = 1.28925f;  // 1.146 + 0.14325

    // Record setters in the loader's order: state, variant, Load, position, heading,
    // then end caps (stored, never read).
    void SetVariant(uint8_t variant) { m_variant = variant; }
    void SetEndCaps(bool on) { m_endCaps = on; }
    // The record's variant byte as the loader passes it on.
    uint8_t VariantFromRecord(uint8_t b2) const { return b2 == 0 && m_oap.variantZeroIsOne ? 1 : b2; }

    void Load(const EngineServices& services) override;
    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;
    void DrawOnMap(Texman& textures, InputDevice& input, CameraList& cameras) override;

    uint8_t Variant() const { return m_variant; }
    bool EndCaps() const { return m_endCaps; }
    const TileBox& Box() const { return m_box; }
    const HeroBlobShadow& Shadow() const { return m_shadow; }
    const Vector3& HeroCopy() const { return m_heroCopy; }
    bool HasBase() const { return m_base.IsLoaded(); }
    bool HasDecoration() const { return m_decoration.IsLoaded(); }
    // Whether the last model pass drew the decoration.
    bool DecorationDrawn() const { return m_decorationDrawn; }
    const OapTraits& Oap() const { return m_oap; }

    // A piece's own axes at one of the four headings: its x across, its z along, as
    // glRotatef(heading) turns the model; none at any other heading.
    struct GridFrame {
        int c, s;  // cos and sin of the heading
        float LocalX(float dx, float dz) const { return dx * c - dz * s; }
        float LocalZ(float dx, float dz) const { return dx * s + dz * c; }
        float WorldX(float lx, float lz) const { return lx * c + lz * s; }
        float WorldZ(float lx, float lz) const { return -lx * s + lz * c; }
        // Moves `p` across the piece at `at` to `across`, leaving it where it is along.
        void SetAcross(Vector3& p, const Vector3& at, float across) const
        {
            if (c != 0)
                p.x = at.x + across * static_cast<float>(c);
            else
                p.z = at.z - across * static_cast<float>(s);
        }
    };
    static std::optional<GridFrame> FrameOf(float heading);

protected:
    explicit OapPiece(const OapTraits& traits);

    // What the class's shape did with the hero in the collision pass.
    enum class Hold : uint8_t {
        Free,        // not lifted
        Lifted,      // the floor lifted the hero onto it
        JumpedOver,  // a jump over a plain corner: only the shadow
    };
    // The class's shape, applied to the hero position (inside its box or not).
    virtual Hold HoldHero(Vector3& hero) = 0;
    // The hero is in the air (not over an edging or corner of variant 1).
    bool HeroJumping() const;
    // Variants 1, 6, 11, 16: a corner without a decoration, which a jump passes over.
    bool IsPlainCorner() const;
    // A floor at the piece's height under a hero below it.
    Hold LiftOnto(Vector3& hero) const;

    void UpdatePiece(const EngineServices& services) override;
    void RenderPlain(const EngineServices& services) override;
    void RenderBlended(const EngineServices& services) override;
    void ReleaseResources(const EngineServices& services) override;

private:
    void LoadModel(const EngineServices& services, const VariantModels& table, PieceModel& model) const;
    void BoxFromBase();
    void DecideShadow(Hold hold);
    bool IsNearCamera(const EngineServices& services) const;

    const OapTraits m_oap;
    uint8_t m_variant = 1;
    bool m_endCaps = false;
    PieceModel m_base;
    PieceModel m_decoration;
    HeroBlobShadow m_shadow;
    TileBox m_box;
    Vector3 m_heroCopy;
    bool m_decorationDrawn = false;
};
