/*
 * Loads, poses and draws the crossbow's models and sets the camera behind it. Loose only starts
 * the bow and spear clips; Draw steps their key frames, and SpearLeft and BowDrawn then report how
 * far they have come. An owner therefore has to keep drawing the rig for a shot to progress. The
 * angles and the flying spear's place come from CrossbowAim.
 */
#include "Glowmarsh/objects/crossbow/CrossbowRig.h"

#include <GL/gl.h>

#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/objects/crossbow/CrossbowAim.h"
#include "Glowmarsh/objects/piece/FogOff.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"

namespace {

namespace Bow = MiniGameContent::Bat;

// Forward once and hold the end frame.
void Play(const PieceKeyFrameModel& piece, uint32_t start, uint32_t end)
{
    piece.Play(start, end, KeyFrameModel::kAnimOnce);
}

// A key-framed model at the frame, or missing: a missing model holds nothing up.
bool AtFrame(const PieceKeyFrameModel& piece, uint32_t frame)
{
    // A model too short to hold the frame also counts as there: with 6 frames, numbered from 0,
    // frame 6 could not come up and the owner would wait for good.
    const KeyFrameModel* model = piece.Model();
    return !model || model->GetFrameCount() <= frame || model->GetCurrentFrame() == static_cast<int32_t>(frame);
}

}  // namespace

void CrossbowRig::Load(const EngineServices& services, float loadSpeed)
{
    m_base.Load(services, Bow::kBase.path, Bow::kBase.name);
    m_frame.Load(services, Bow::kFrame.path, Bow::kFrame.name);
    m_spear.Load(services, Bow::kSpear.path, Bow::kSpear.name);
    m_holder.Load(services, Bow::kHolder.path, Bow::kHolder.name);
    m_bow.Load(services, Bow::kBow.path, Bow::kBow.name);
    m_bowSpear.Load(services, Bow::kBowSpear.path, Bow::kBowSpear.name);
    const float fps = services.frameRate.GetFPS();
    if (KeyFrameModel* bow = m_bow.Model()) {
        bow->SetAnimSpeed(loadSpeed);
        // Start and end are the same frame, a clip of one frame: the bow stands drawn instead of
        // playing up to it.
        Play(m_bow, kBowDrawn, kBowDrawn);
        bow->Animate(fps);
    }
    if (KeyFrameModel* spear = m_bowSpear.Model()) {
        spear->SetAnimSpeed(loadSpeed);
        Play(m_bowSpear, 1, 1);
        spear->Animate(fps);
    }
}

void CrossbowRig::Release(const EngineServices& services)
{
    for (PieceModel* model : {&m_base, &m_frame, &m_spear, &m_holder})
        model->Release(services);
    m_bow.Release(services);
    m_bowSpear.Release(services);
}

void CrossbowRig::Loose() const
{
    Play(m_bow, 1, kBowDrawn);
    Play(m_bowSpear, 1, kSpearLeaves);
}

bool CrossbowRig::SpearLeft() const
{
    return AtFrame(m_bowSpear, kSpearLeaves);
}

bool CrossbowRig::BowDrawn() const
{
    return AtFrame(m_bow, kBowDrawn);
}

void CrossbowRig::RestSpear() const
{
    Play(m_bowSpear, 1, 1);
}

void CrossbowRig::Draw(const EngineServices& services, const Vector3& at, float heading, const CrossbowAim& aim,
                       bool spearShown, bool animate) const
{
    const float fps = services.frameRate.GetFPS();
    const ScopedPlacement placed(at, heading);
    m_base.Draw(services);
    // GL transforms add up, so the order decides what moves: the base is already drawn and stays
    // put, the frame takes the yaw, and what follows takes yaw and pitch. The shift to the pivot
    // comes before the tilt so that the bow tilts about that point.
    glRotatef(aim.Yaw(), 0.0f, 1.0f, 0.0f);
    m_frame.Draw(services);
    glTranslatef(0.0f, kPivotY, kPivotZ);
    glRotatef(aim.Pitch(), 1.0f, 0.0f, 0.0f);
    for (const PieceKeyFrameModel* model : {&m_bowSpear, &m_bow})
        if (KeyFrameModel* m = model->Model())
            m->SetAnimSpeed(kDrawSpeed);
    // A hidden spear is not animated either, so its key frame stands still until it is shown
    // again.
    if (spearShown)
        m_bowSpear.AnimateAndDraw(services, fps, animate);
    m_holder.Draw(services);
    m_bow.AnimateAndDraw(services, fps, animate);
}

void CrossbowRig::DrawFlyingSpear(const EngineServices& services, const CrossbowAim& aim, float heading) const
{
    const FogOff fogOff;
    const Vector3& spear = aim.Spear();
    const ScopedPlacement placed(spear, heading + aim.ShotYaw());
    glRotatef(aim.ShotPitch(), 1.0f, 0.0f, 0.0f);
    // Coming after both turns, this shift runs along the spear's own z axis, not the world's.
    glTranslatef(0.0f, 0.0f, -kPivotZ);
    m_spear.Draw(services);
}

void CrossbowRig::PlaceCamera(CameraList& cameras, const Vector3& at, const CrossbowAim& aim)
{
    Camera* camera = cameras.GetActiveCamera();
    if (!camera)
        return;
    const Vector3& along = aim.Aim();
    const Vector3 down(0.0f, -1.0f, 0.0f);
    Vector3 side;
    // The cross product with straight down gives the level sideways direction. For an aim of (0,
    // 0, -1) it is (-1, 0, 0), which puts the eye at (-1, 2.55, 2.5) from the crossbow.
    Vector3::Cross(&side, &along, &down);
    camera->SetEyeXYZ(at.x - kCameraBack * along.x + side.x, at.y + kCameraUp, at.z - kCameraBack * along.z + side.z);
    camera->SetTargetXYZ(at.x + kLookAhead * along.x, at.y - kLookDown + kLookAhead * aim.PitchVector().y,
                         at.z + kLookAhead * along.z);
}
