#pragma once
#include <functional>
#include <string_view>

#include "Glowmarsh/objects/piece/PieceTexture.h"
#include "Glowmarsh/objects/tiles/FloorTilt.h"
#include "torvStatic/Maths/Vector3.h"

struct EngineServices;
struct TileBox;

// The hero's round shadow on a floor piece, clipped to the piece's own pixels: the
// piece draws its models into the stencil buffer and the shadow quad lands only where
// they are, so it never hangs over an edge or onto the floor below.
//
// The collision pass decides it: the hero within 0.85 of the piece's box sideways and
// from 0.5 below to 7.5 above the floor, and drawn opaque (a hero faded by a cinematic
// casts none). Its size shrinks as the hero rises above it.
class HeroBlobShadow final {
public:
    static constexpr float kReach = 0.85f;
    static constexpr float kBelow = -0.5f;
    static constexpr float kAbove = 7.5f;
    static constexpr float kLift = 0.05f;
    static constexpr float kMaxHalfSize = 0.85f;
    static constexpr float kShrink = 0.125f;  // of the size lost for each unit the hero rises

    // The hero's shadow picture under the name the piece's class gives it.
    void Load(const EngineServices& services, std::string_view textureName = "SWumpShadow");
    void Release(const EngineServices& services);

    // `hero` is the position after the piece's walls and floor, `heroCopy` as the
    // collision pass handed it in (the shadow sits under the hero where it was).
    void Decide(const Vector3& at, const TileBox& box, const Vector3& hero, const Vector3& heroCopy, bool heroOpaque);
    // While the piece glides the shadow stays on its moving floor.
    void FollowFloor(float floorY, const Vector3& heroCopy);
    void Clear() { m_on = false; }
    bool IsOn() const { return m_on; }
    const Vector3& Position() const { return m_position; }

    // Half the side of the quad for a hero at heroY: 0.85 at the shadow's height and
    // below, smaller with height by `shrink` of it a unit (no lower bound: far above it
    // turns inside out).
    static float HalfSize(float heroY, float shadowY, float shrink = kShrink);
    // A piece whose shadow shrinks at a rate of its own (the moving raft's).
    void SetShrink(float perUnit) { m_shrink = perUnit; }
    // The half size Draw gives the quad for a hero at heroY.
    float HalfSizeFor(float heroY) const { return HalfSize(heroY, m_position.y, m_shrink); }
    // Whether the models the piece draws as the mask have opaque pictures only (see
    // PieceModel::DrawsOpaque); set at Load, false until then.
    void SetMaskOpaque(bool opaque) { m_maskOpaque = opaque; }
    bool IsMaskOpaque() const { return m_maskOpaque; }
    // The stencil mask drawn by `drawMask` in the piece's transform (at, heading,
    // colour), then the quad on it (unless `quad` is false: the mask still draws the
    // piece), laid onto a sloping floor by `tilt`. Depth test and blending stay as the
    // pass has them, except that an opaque mask in a colour of alpha one is drawn
    // without blending, which would give the same pixels: the mask is the piece itself,
    // drawn over a good part of the window, and blending it cost the rasteriser about a
    // fiftieth of a Level01 frame.
    void Draw(const Vector3& at, float heading, const float (&colour)[4], float heroY,
              const std::function<void()>& drawMask, bool quad = true, const FloorTilt& tilt = {}) const;
    // Moves the shadow without switching it on or off (a sloping tile's floor).
    void MoveTo(const Vector3& position) { m_position = position; }
    // Sets the shadow at a place of the piece's own choosing (the level end's ride).
    void Place(bool on, const Vector3& position)
    {
        m_on = on;
        if (on)
            m_position = position;
    }

private:
    PieceTexture m_texture;
    bool m_on = false;
    Vector3 m_position;
    float m_shrink = kShrink;
    bool m_maskOpaque = false;
};
