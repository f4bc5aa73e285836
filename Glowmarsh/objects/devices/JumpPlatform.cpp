/*
 * Runs what the jump platforms share and leaves the surface point, the motion and the support test
 * to the derived class. An update reads the frame rate, moves the platform and then works out its
 * fade. A collision pass copies the hero's position, tints the platform, asks Support whether the
 * hero is held and places or clears the blob shadow. The fade measures from that copy, so it works
 * with the hero of the last collision pass. The fade value then decides which render pass draws
 * the platform.
 */
#include "Glowmarsh/objects/devices/JumpPlatform.h"

#include <GL/gl.h>

#include <cmath>
#include <string>

#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/objects/piece/CavernModelPath.h"
#include "Glowmarsh/objects/piece/MapOutline.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"
#include "torvStatic/View/Frustum.h"

namespace {

// At a distance of 10 the tint curve gives 1 - 0.87^3, about 0.34, so it ends close to kFarTint
// and the brightness barely jumps there.
constexpr float kTintFalloff = 0.1f * 0.87f;
constexpr float kShadowReach = 0.85f;
constexpr float kShadowBelow = 1.0f;
constexpr float kShadowAbove = 5.0f;
constexpr float kShadowLift = 0.05f;
// The hero's distance from the eye at which the fade's divisor vanishes; nearer than
// that the platform is drawn as it is (the chase camera keeps further back).
constexpr float kFadeNear = 4.5f;

PieceTraits TraitsOf(const JumpPlatformKind& kind)
{
    return PieceTraits{.typeId = kind.typeId,
                       .onState = kind.onState,
                       .horizontalStep = kind.horizontalStep,
                       .verticalStep = kind.verticalStep};
}

}  // namespace

// The kind is held by reference, not copied, so it must outlive the platform.
JumpPlatform::JumpPlatform(const JumpPlatformKind& kind) : LevelPiece(TraitsOf(kind)), m_kind(kind)
{
    SetVisibilityRadius(kind.visibilityRadius);
    m_shadow.SetShrink(kind.shadowShrink);
}

float JumpPlatform::Tolerance() const
{
    return m_fps <= m_kind.fastFps ? m_kind.slowTolerance : m_kind.fastTolerance;
}

void JumpPlatform::Load(const EngineServices& services)
{
    m_model.Load(services, CavernModelPath(m_kind.model.file), m_kind.model.name);
    m_shadow.Load(services, DeviceContent::kPlatformShadowTexture);
    // Asks the model how it draws, so the model has to be loaded by now.
    m_shadow.SetMaskOpaque(m_model.DrawsOpaque());
    if (m_model.Extents(m_min, m_max)) {
        m_min.x -= m_kind.extentsGrow;
        m_min.z -= m_kind.extentsGrow;
        m_max.x += m_kind.extentsGrow;
        m_max.z += m_kind.extentsGrow;
    }
    AdjustExtents();
}

void JumpPlatform::ReleaseResources(const EngineServices& services)
{
    m_model.Release(services);
    m_shadow.Release(services);
}

void JumpPlatform::UpdatePiece(const EngineServices& services)
{
    // Move and Tolerance depend on this rate, so it is set before anything moves.
    m_fps = services.frameRate.GetFPS();
    Move();
    // Taken after Move, so AfterMoveStep gets only the shift that StepMove made to the home.
    const Vector3 before = m_position;
    if (StepMove(services))
        AfterMoveStep(m_position - before);
    m_occlusion = MeasureOcclusion(services);
}

float JumpPlatform::MeasureOcclusion(const EngineServices& services) const
{
    const LevelHero* hero = GetHero();
    if (hero && hero->IsInCinematic())
        return 1.0f;
    const Camera* camera = services.cameras.GetActiveCamera();
    if (!camera)
        return 1.0f;
    const Vector3 eye = camera->GetEye();
    const float toHero = (m_heroCopy - eye).Length();
    const float toPlatform = (Surface() - eye).Length();
    // Example with a margin of 1.5: a hero 10 from the eye gives g = 8.5. A platform at 6 gives
    // 2.5 / 5.5, about 0.45, and is drawn at alpha 0.55. At 2 it gives 6.5 / 5.5, which is over 1,
    // so the result is 0 and it is not drawn.
    const float g = toHero - m_kind.occlusionMargin;
    if (toPlatform >= g || toHero <= kFadeNear)
        return 1.0f;
    const float fade = std::fabs((toPlatform - g) / (toHero - kFadeNear));
    return fade > 1.0f ? 0.0f : fade;
}

void JumpPlatform::Tint(const Vector3& hero)
{
    const LevelHero* known = GetHero();
    if (m_kind.tintNeedsHero && !known)
        return;
    const float d = (Surface() - hero).Length();
    float c = kFarTint;
    // The hero pointer cannot be null here: with tintNeedsHero set, the early return has already
    // dealt with that case.
    if (m_kind.tintNeedsHero && known->IsInCinematic())
        c = kCinematicTint;
    else if (d < kTintReach)
        c = 1.0f - std::pow(d * kTintFalloff, 3.0f);
    // Works on a copy of the whole colour so that the alpha, which RenderPlain draws with, is
    // kept.
    Colour colour = GetColour();
    colour.r = colour.g = colour.b = c;
    SetColour(colour);
}

bool JumpPlatform::Collide(Vector3& hero, SoundManager&)
{
    // Support may move the hero, so the shadow and the fade use the position from before it.
    m_heroCopy = hero;
    Tint(hero);
    const bool held = Support(hero);
    if (ShadowHolds(m_heroCopy))
        m_shadow.Place(true, Vector3(m_heroCopy.x, Surface().y + kShadowLift, m_heroCopy.z));
    else
        m_shadow.Clear();
    return held;
}

bool JumpPlatform::ShadowHolds(const Vector3& hero) const
{
    const Vector3 at = Surface();
    return hero.x >= at.x + m_min.x - kShadowReach && hero.x <= at.x + m_max.x + kShadowReach &&
           hero.z >= at.z + m_min.z - kShadowReach && hero.z <= at.z + m_max.z + kShadowReach &&
           hero.y >= at.y - kShadowBelow && hero.y <= at.y + kShadowAbove;
}

bool JumpPlatform::InView(const Frustum& frustum) const
{
    const Vector3 at = Surface();
    return frustum.IsSphereVisible(at.x, at.y, at.z, VisibilityRadius());
}

void JumpPlatform::DrawModel(const EngineServices& services, float alpha) const
{
    const Vector3 at = Surface();
    const Colour& own = GetColour();
    ScopedPlacement::DrawModel(services, m_model, {at, m_heading, {own.r, own.g, own.b, alpha}});
}

void JumpPlatform::RenderPlain(const EngineServices& services)
{
    // MeasureOcclusion returns the literal 1.0f for no fade, so the exact comparison holds;
    // RenderBlended takes the values between 0 and 1.
    if (m_occlusion == 1.0f && m_model.IsLoaded())
        DrawModel(services, GetColour().a);
}

void JumpPlatform::RenderBlended(const EngineServices& services)
{
    if (!m_model.IsLoaded())
        return;
    if (m_occlusion != 1.0f && m_occlusion != 0.0f)
        DrawModel(services, 1.0f - m_occlusion);
    if (m_shadow.IsOn() && m_occlusion == 1.0f) {
        const Colour& own = GetColour();
        const float colour[4] = {own.r, own.g, own.b, own.a};
        m_shadow.Draw(Surface(), m_heading, colour, m_heroCopy.y, [&] { m_model.Draw(services); });
    }
}

void JumpPlatform::DrawOnMap(Texman&, InputDevice&, CameraList&)
{
    const LevelHero* hero = GetHero();
    if (!hero || m_kind.outline.empty())
        return;
    // The outline sits where the surface is, not at the home a moving platform
    // swings about.
    const Vector3 home = m_position;
    // Begin is handed the whole piece, so the surface is lent to it as m_position. The home goes
    // back at once, because the platform's motion is reckoned from it.
    m_position = Surface();
    MapOutline::Begin(*this, hero->GetPosition());
    m_position = home;
    glBegin(GL_LINE_LOOP);
    // Outline units are two to a level unit.
    for (const PlatformCorner& corner : m_kind.outline)
        MapOutline::Vertex(2.0f * corner.x, 2.0f * corner.z, MapScale());
    glEnd();
    MapOutline::End();
}
