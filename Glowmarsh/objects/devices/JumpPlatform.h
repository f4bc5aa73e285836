#pragma once
#include <cstdint>
#include <span>

#include "Base/Content/DeviceContent.h"
#include "Glowmarsh/objects/piece/LevelPiece.h"
#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Glowmarsh/objects/tiles/HeroBlobShadow.h"

// One corner of a platform's outline on the level map, in level units at heading 0.
struct PlatformCorner {
    float x, z;
};

// What sets one solid jump platform apart in the scheme they share: its class's codes
// and steps, its model, how close the hero must stand to be held (the support
// tolerance, finer at high frame rates) and its outline on the map.
struct JumpPlatformKind {
    int32_t typeId = 0;
    int32_t onState = 0;
    float horizontalStep = 1.25f;
    float verticalStep = 0.25f;
    float visibilityRadius = 2.0f;
    DeviceContent::Model model;
    float extentsGrow = 0.0f;       // the mesh's box widened by this in x and z
    float occlusionMargin = 1.5f;   // the platform fades once this much nearer the eye than the hero
    float fastFps = 70.0f;          // above this rate the finer tolerance holds
    float slowTolerance = 0.05f;
    float fastTolerance = 0.025f;
    bool tintNeedsHero = false;     // no tint at all until the hero is known
    float shadowShrink = HeroBlobShadow::kShrink;  // the blob shadow's loss of size a unit of height
    std::span<const PlatformCorner> outline;
};

// The solid platforms of the jump puzzles (round, square, rectangle): level pieces the
// hero jumps onto, which move on their own and hold a hero standing on their surface.
// They share a scheme: a tint that brightens as the hero nears, a fade when the
// platform comes between the camera and the hero (not drawn at all right in front of
// the eye), the hero's blob shadow clipped to the platform, and an outline on the map.
// Each class gives its surface point, its own motion and its support test.
class JumpPlatform : public LevelPiece {
public:
    static constexpr float kTintReach = 10.0f;
    static constexpr float kFarTint = 0.33f;
    static constexpr float kCinematicTint = 0.75f;

    void Load(const EngineServices& services) override;
    // Tints, asks the class whether it holds the hero, then places the blob shadow.
    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;
    void DrawOnMap(Texman& textures, InputDevice& input, CameraList& cameras) override;

    // Where the platform's surface is now.
    Vector3 SurfacePoint() const { return Surface(); }
    // The frame rate the last Update measured, and the support tolerance it gives.
    float Fps() const { return m_fps; }
    float Tolerance() const;
    // 1 drawn normally, between 0 and 1 drawn see-through, 0 not drawn.
    float Occlusion() const { return m_occlusion; }
    bool ShadowOn() const { return m_shadow.IsOn(); }
    const Vector3& ShadowPosition() const { return m_shadow.Position(); }
    // Half the side of the blob shadow as drawn under the hero the last pass saw.
    float ShadowHalfSize() const { return m_shadow.HalfSizeFor(m_heroCopy.y); }
    const Vector3& ExtentsMin() const { return m_min; }
    const Vector3& ExtentsMax() const { return m_max; }
    const JumpPlatformKind& Kind() const { return m_kind; }

protected:
    explicit JumpPlatform(const JumpPlatformKind& kind);

    virtual Vector3 Surface() const = 0;
    // One Update's motion of the platform, at Fps().
    virtual void Move() = 0;
    // The class's support test on the hero position: true (with the hero set onto the
    // surface, carried or sunk) when it stands on the platform.
    virtual bool Support(Vector3& hero) = 0;
    // The blob shadow's box about the surface; the scheme's unless the class differs.
    virtual bool ShadowHolds(const Vector3& hero) const;
    // The extents once Load measured them (the rectangle lowers its floor).
    virtual void AdjustExtents() {}
    // A step of the eased move just moved the home by `delta`.
    virtual void AfterMoveStep(const Vector3& /*delta*/) {}

    const Vector3& HeroCopy() const { return m_heroCopy; }

    Vector3 m_min, m_max;

private:
    void UpdatePiece(const EngineServices& services) override;
    bool InView(const Frustum& frustum) const override;
    void RenderPlain(const EngineServices& services) override;
    void RenderBlended(const EngineServices& services) override;
    void ReleaseResources(const EngineServices& services) override;
    void Tint(const Vector3& hero);
    float MeasureOcclusion(const EngineServices& services) const;
    void DrawModel(const EngineServices& services, float alpha) const;

    const JumpPlatformKind& m_kind;
    PieceModel m_model;
    HeroBlobShadow m_shadow;
    Vector3 m_heroCopy;
    float m_fps = 0.0f;
    float m_occlusion = 1.0f;
};
