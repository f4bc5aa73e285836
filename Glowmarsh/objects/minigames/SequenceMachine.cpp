/*
 * Moves and draws the machine, its eight doors, the bat and the hero's shadow, while the caller
 * decides when each step runs. The approach sets the bat's offset and a phase, and the swoop and
 * the hop advance that same phase; steps that take several updates return true when they are done.
 * The bat's offset is kept along the world's axes from the machine, and drawing turns it into the
 * machine's own frame. Collision settles whether the shadow shows, and that flag decides which
 * drawing pass paints the body and doors.
 */
#include "Glowmarsh/objects/minigames/SequenceMachine.h"

#include <GL/gl.h>

#include <cmath>

#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/objects/minigames/PuzzleShadow.h"
#include "Glowmarsh/objects/piece/Angles.h"
#include "Glowmarsh/objects/piece/HeadingTurn.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/MeshData.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"

namespace {

namespace Seq = MiniGameContent::Sequence;

// The start zone at heading 0, and the machine's height for its box.
const Vector3 kZoneMin{-3.125f, 0.0f, 4.375f};
const Vector3 kZoneMax{3.125f, 2.0f, 5.625f};
constexpr float kBoxTop = 5.0f;
// Where the shadow shows about the box, and how high above the machine.
constexpr float kShadowMargin = 0.85f;
constexpr float kMachineShadowBelow = 0.5f;
constexpr float kMachineShadowAbove = 7.5f;
constexpr float kMachineShadowLift = 0.15f;
constexpr float kShadowLiftMoving = 0.05f;
constexpr float kShadowSink = 1.5f;
// The choreography.
constexpr float kCameraSide = 7.0f;
constexpr float kCameraHeight = 14.0f;
constexpr float kCameraLookHeight = 2.0f;
constexpr float kMachineGlideMs = 3000.0f;
// The start zone spans 4.375 to 5.625 ahead of the machine, so 5 puts the hero in its middle.
constexpr float kStartDistance = 5.0f;
constexpr float kBatStartHeight = 8.0f;
constexpr float kSwoopRate = 0.5236667f;  // radians per second
constexpr float kSwoopDepth = 4.5f;
constexpr float kHopRate = 1.0471967f;
constexpr float kHopReach = 4.8f;
constexpr float kHopDone = 3.14159f;
constexpr float kMachineBobRate = 8.796459f;
constexpr float kBobDepth = 0.125f;
constexpr float kGaugeMiddle = 228.0f;
constexpr float kGaugeToHeight = 0.028151667f;
constexpr float kDescentHeight = 9.161687f;
constexpr float kDescentRate = 45.0f;  // degrees per second
constexpr float kFallSpeed = 6.0f;
constexpr float kBatRiseSpeed = 9.0f;
constexpr float kFallDepth = 5.0f;
// The doors' and wings' animations.
constexpr float kDoorSpeed = 15.0f;
constexpr float kDoorOpenSpeed = 30.0f;
constexpr float kDoorDrawSpeed = 7.5f;
constexpr uint32_t kDoorCloseFrom = 13;
constexpr float kMachineWingSpeed = 30.0f;
constexpr uint32_t kMachineWingLastFrame = 22;
constexpr int32_t kModeHold = KeyFrameModel::kAnimOnce;
constexpr int32_t kModeOnce = KeyFrameModel::kAnimOnceToLast;
constexpr int32_t kModeLoopRange = KeyFrameModel::kAnimLoop;
constexpr int32_t kModeBack = KeyFrameModel::kAnimOnceDown;
constexpr float kDoorStep = -45.0f;
// The bat's parts about its body.
constexpr float kBatTilt = -45.0f;
const Vector3 kHeadAt{0.0f, 0.0f, 0.6125f};
const Vector3 kMachineLegsAt{0.0f, -0.0725f, -0.55f};
constexpr float kLegsTilt = -60.0f;
const Vector3 kWingsAt{0.0f, 0.04f, 0.05f};

// The unit step along the heading's axis: +z, +x, -z, -x at 0, 90, 180, 270.
Vector3 Ahead(int quarter)
{
    switch (quarter) {
    case 0: return {0.0f, 0.0f, 1.0f};
    case 1: return {1.0f, 0.0f, 0.0f};
    case 2: return {0.0f, 0.0f, -1.0f};
    case 3: return {-1.0f, 0.0f, 0.0f};
    default: return {};  // off the four headings: no placement
    }
}

// Turns a point about the y axis by way of its distance and angle. At 90 degrees (x, z) becomes
// (z, -x), so a point ahead on +z ends on +x, in step with Ahead.
void Turn(float x, float z, float degrees, float& outX, float& outZ)
{
    const float distance = std::sqrt(x * x + z * z);
    const float angle = std::atan2(z, x) - degrees * Angles::kRadiansPerDegree;
    outX = distance * std::cos(angle);
    outZ = distance * std::sin(angle);
}

void SetDoor(KeyFrameModel* door, uint32_t start, uint32_t end, int32_t mode)
{
    if (!door)
        return;
    door->SetStartFrame(start);
    door->SetEndFrame(end);
    door->SetAnimMode(mode);
}

}  // namespace

void SequenceMachine::Load(const EngineServices& services, bool endCaps)
{
    const float fps = services.frameRate.GetFPS();
    m_zone = {kZoneMin, kZoneMax};
    m_body.Load(services, Seq::kBody.path, Seq::kBody.name);
    m_caps.Load(services, endCaps);
    for (size_t i = 0; i < kDoors; ++i) {
        m_doors[i].Load(services, Seq::kDoor.path, Seq::kDoor.name);
        if (KeyFrameModel* door = m_doors[i].Model()) {
            m_doorFrames[i] = door->GetFrameCount();
            door->SetAnimSpeed(kDoorSpeed);
            SetDoor(door, 1, 1, kModeHold);
            door->Animate(fps);
        }
    }
    m_batBody.Load(services, Seq::kBatBody.path, Seq::kBatBody.name);
    m_batHead.Load(services, Seq::kBatHead.path, Seq::kBatHead.name);
    m_batLegs.Load(services, Seq::kBatLegs.path, Seq::kBatLegs.name);
    m_wings.Load(services, Seq::kBatWings.path, Seq::kBatWings.name);
    m_wingImage.Load(services, "BatWingAlpha", Seq::kBatWingImage);
    if (KeyFrameModel* wings = m_wings.Model()) {
        wings->SetAnimSpeed(kMachineWingSpeed);
        SetDoor(wings, 1, kMachineWingLastFrame, kModeLoopRange);
        wings->Animate(fps);
        // The wings draw with the see-through picture on every corner.
        if (MeshData* mesh = wings->GetMesh(); mesh && !mesh->faceRecords[0].empty()) {
            // One name stands for the whole mesh, as Release writes it back to every corner. It
            // has to be read before the loop below overwrites it.
            m_wingOwnTexture = mesh->faceRecords[0].front().glName;
            for (MeshData::FaceTexture& corner : mesh->faceRecords[0])
                corner.glName = m_wingImage.GlName();
        }
    }
    m_shadowImage.Load(services, "Shadow", MiniGameContent::kHeroShadowImage);
    Vector3 min, max;
    // The box takes its top from kBoxTop, not from the model. If the body gives no extents, the
    // box keeps its former value.
    if (m_body.Extents(min, max))
        m_box = {min, Vector3(max.x, kBoxTop, max.z)};
}

void SequenceMachine::Release(const EngineServices& services)
{
    m_body.Release(services);
    m_caps.Release(services);
    for (PieceKeyFrameModel& door : m_doors)
        door.Release(services);
    m_batBody.Release(services);
    m_batHead.Release(services);
    m_batLegs.Release(services);
    // The wings get their own texture name back before the model is released, while the mesh can
    // still be reached. The picture put in its place belongs to m_wingImage, which releases it
    // separately.
    if (KeyFrameModel* wings = m_wings.Model())
        if (MeshData* mesh = wings->GetMesh())
            for (MeshData::FaceTexture& corner : mesh->faceRecords[0])
                corner.glName = m_wingOwnTexture;
    m_wings.Release(services);
    m_wingImage.Release(services);
    m_shadowImage.Release(services);
}

// Turning can swap which corner is smaller, so min and max are sorted again. At 90 degrees the
// corners become (4.375, 3.125) and (5.625, -3.125) in x and z, and the zone runs from -3.125 to
// 3.125 in z. Each call starts from the constants, so repeated turns do not add up.
void SequenceMachine::TurnZoneTo(float heading)
{
    Vector3 a = kZoneMin, b = kZoneMax;
    Turn(kZoneMin.x, kZoneMin.z, heading, a.x, a.z);
    Turn(kZoneMax.x, kZoneMax.z, heading, b.x, b.z);
    m_zone.min = Vector3(std::fmin(a.x, b.x), kZoneMin.y, std::fmin(a.z, b.z));
    m_zone.max = Vector3(std::fmax(a.x, b.x), kZoneMax.y, std::fmax(a.z, b.z));
}

// Holds the hero between the side walls and on the floor. The start zone is tested only inside the
// box, and after the hero has been pushed. m_lastHero keeps the position from before the push, and
// the shadow is laid at its x and z.
bool SequenceMachine::Collide(const Vector3& at, float heading, Vector3& hero, bool& inZone)
{
    m_lastHero = hero;
    inZone = false;
    bool raised = false;
    if (m_box.Holds(at, hero)) {
        const int quarter = HeadingTurn::Quarter(heading);
        // The path's walls run along the heading's axis.
        float* across = quarter == 0 || quarter == 2 ? &hero.x : quarter == 1 || quarter == 3 ? &hero.z : nullptr;
        const float centre = quarter == 0 || quarter == 2 ? at.x : at.z;
        if (across) {
            if (*across - kHeroRadius < centre - kWallHalfWidth)
                *across = centre - kWallHalfWidth + kHeroRadius;
            if (*across + kHeroRadius > centre + kWallHalfWidth)
                *across = centre + kWallHalfWidth - kHeroRadius;
        }
        if (hero.y < at.y) {
            hero.y = at.y;
            raised = true;
        }
        inZone = m_zone.Holds(at, hero);
    }
    const Box shadowZone{{m_box.min.x - kShadowMargin, -kMachineShadowBelow, m_box.min.z - kShadowMargin},
                         {m_box.max.x + kShadowMargin, kMachineShadowAbove, m_box.max.z + kShadowMargin}};
    m_shadowShown = shadowZone.Holds(at, hero);
    if (m_shadowShown)
        m_shadow = Vector3(m_lastHero.x, at.y + kMachineShadowLift, m_lastHero.z);
    return raised;
}

void SequenceMachine::StartApproach(const Vector3& at, float heading, CameraList& cameras, LevelHero* hero)
{
    const int quarter = HeadingTurn::Quarter(heading);
    if (Camera* camera = cameras.GetActiveCamera()) {
        if (quarter >= 0) {
            // (7, 7) in the machine's own x, z, turned with the heading.
            constexpr float kEyeSides[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
            // At heading 90 the sides are (1, -1), so the eye goes to x + 7, z - 7. A negative
            // quarter sets no new glide goals, only the duration.
            const float* side = kEyeSides[quarter];
            camera->GlideEyeTo(at.x + side[0] * kCameraSide, at.y + kCameraHeight, at.z + side[1] * kCameraSide);
            camera->GlideTargetTo(at.x, at.y + kCameraLookHeight, at.z);
        }
        camera->SetGlideDuration(kMachineGlideMs);
    }
    const Vector3 ahead = Ahead(quarter) * kStartDistance;
    if (hero) {
        hero->SetHeading(heading);
        hero->SetPosition(at.x + ahead.x, at.y, at.z + ahead.z);
    }
    m_batOffset = Vector3(ahead.x, kBatStartHeight, ahead.z);
    m_approachPhase = 0.0f;
}

void SequenceMachine::Swoop(float fps)
{
    // In the 3 seconds of the camera's glide the phase grows by about 1.571, a quarter turn. From
    // phase 0 the bat thus sinks from 8 to 8 - 4.5 = 3.5.
    m_approachPhase += kSwoopRate / fps;
    m_batOffset.y = kBatStartHeight - kSwoopDepth * std::sin(m_approachPhase);
}

bool SequenceMachine::Hop(const Vector3& at, float heading, float fps, LevelHero* hero)
{
    // Height and reach both follow from the phase. At pi the cosine term gives the full seat
    // height and sin(pi / 2) makes the reach 0, so the hop ends over the machine's centre. The
    // phase is left past the end, so a later call returns true at once.
    const float height = (std::cos(m_approachPhase + Angles::kPi) + 1.0f) / 2.0f * kSeatHeight;
    const float reach = (1.0f - std::sin(m_approachPhase / 2.0f)) * kHopReach;
    const Vector3 ahead = Ahead(HeadingTurn::Quarter(heading)) * reach;
    if (hero)
        hero->SetPosition(at.x + ahead.x, at.y + height, at.z + ahead.z);
    m_batOffset = Vector3(ahead.x, height + kBatAboveHero, ahead.z);
    m_approachPhase += kHopRate / fps;
    return m_approachPhase > kHopDone;
}

void SequenceMachine::StartDoor(size_t door)
{
    if (KeyFrameModel* model = m_doors.at(door).Model())
        model->SetAnimMode(kModeOnce);
}

bool SequenceMachine::DoorOpen(size_t door) const
{
    const KeyFrameModel* model = m_doors.at(door).Model();
    if (!model || model->GetFrameCount() == 0)
        return true;  // a door that is not there does not hold the game up
    const int32_t frame = model->GetCurrentFrame();
    // A door that holds its last frame is as open as it gets, however short it is.
    const int32_t last = static_cast<int32_t>(model->GetFrameCount()) - 1;
    return frame > static_cast<int32_t>(kDoorOpenFrame) || (last > 0 && frame >= last);
}

void SequenceMachine::Bob(const Vector3& at, float fps, float gauge, LevelHero* hero)
{
    m_bobPhase += kMachineBobRate / fps;
    if (m_bobPhase > Angles::kTwoPi)
        m_bobPhase -= Angles::kTwoPi;
    // At gauge 228 the seat is at its own height. Each point moves it by about 0.028, so 328 lifts
    // it by about 2.8. The sine adds a bob of up to 0.125 either way.
    const float y = at.y + kSeatHeight + (gauge - kGaugeMiddle) * kGaugeToHeight + kBobDepth * std::sin(m_bobPhase);
    if (hero)
        hero->SetPosition(at.x, y, at.z);
    // y is a world height, but the bat's offset counts from the machine, so at.y is taken off
    // again.
    m_batOffset.y = y + kBatAboveHero - at.y;
}

void SequenceMachine::ReadyDoors()
{
    for (size_t i = 0; i < kDoors; ++i)
        if (KeyFrameModel* door = m_doors[i].Model()) {
            m_doorFrames[i] = door->GetFrameCount();
            door->SetAnimSpeed(kDoorOpenSpeed);
            door->SetAnimMode(kModeOnce);
        }
}

void SequenceMachine::CloseDoors()
{
    for (PieceKeyFrameModel& door : m_doors)
        SetDoor(door.Model(), kDoorCloseFrom, 1, kModeBack);
}

// Pinning both ends of the range to frame 1 shuts the doors without a run, as Load sets them,
// where CloseDoors plays down from frame 13.
void SequenceMachine::SnapDoorsShut()
{
    for (PieceKeyFrameModel& door : m_doors)
        SetDoor(door.Model(), 1, 1, kModeHold);
}

// The cosine falls from 1 to 0 over a quarter turn, which takes 2 seconds at 45 degrees a second;
// from phase 0 the hero starts 9.16 above the machine. The position is set before the phase moves
// on, so the hero does not sink below the machine if calls stop at the first true.
bool SequenceMachine::Descend(const Vector3& at, float fps, LevelHero* hero)
{
    if (hero)
        hero->SetPosition(at.x, at.y + std::cos(m_outroPhase) * kDescentHeight, at.z);
    m_outroPhase += kDescentRate / fps * Angles::kRadiansPerDegree;
    return m_outroPhase > Angles::kPi / 2.0f;
}

// The bat rises 9 units a second while the hero drops 6 from wherever it was, until it is 5 below
// the machine.
bool SequenceMachine::Fall(const Vector3& at, float fps, LevelHero* hero)
{
    m_batOffset.y += kBatRiseSpeed / fps;
    if (!hero)
        return true;  // nothing to wait for
    Vector3 p = hero->GetPosition();
    p.y -= kFallSpeed / fps;
    hero->SetPosition(p.x, p.y, p.z);
    return at.y - kFallDepth >= p.y;
}

void SequenceMachine::AfterMove(const Vector3& at)
{
    if (m_shadowShown)
        m_shadow = Vector3(m_lastHero.x, at.y + kShadowLiftMoving, m_lastHero.z);
}

void SequenceMachine::SinkShadow()
{
    // The step is per call, not per second, and it adds up only until Collide or AfterMove lays
    // the shadow anew.
    m_shadow.y -= kShadowSink;
}

void SequenceMachine::DrawDoors(const EngineServices& services, float fps, bool animate) const
{
    glPushMatrix();
    for (size_t i = 0; i < kDoors; ++i) {
        // Setting the speed on every draw makes 7.5 the rate the doors are drawn with, whatever
        // Load or ReadyDoors set before.
        if (KeyFrameModel* door = m_doors[i].Model())
            door->SetAnimSpeed(kDoorDrawSpeed);
        m_doors[i].AnimateAndDraw(services, fps, animate);
        // Eight turns of -45 degrees make a full circle, one door to each. The pop then gives the
        // next part its unturned frame.
        glRotatef(kDoorStep, 0.0f, 1.0f, 0.0f);
    }
    glPopMatrix();
}

// The bat's frame: turned about, then at the bat's offset along the heading's axis.
void SequenceMachine::BatTransform(float heading) const
{
    // After this half turn a distance ahead lies on negative z. At heading 90 the offset (5, 8, 0)
    // becomes a move of (0, 8, -5), which the half turn and the heading's own turn bring out on
    // +x.
    glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
    const Vector3& b = m_batOffset;
    switch (HeadingTurn::Quarter(heading)) {
    case 0: glTranslatef(b.x, b.y, -b.z); break;
    case 1: glTranslatef(-b.z, b.y, -b.x); break;
    case 2: glTranslatef(b.x, b.y, b.z); break;
    case 3: glTranslatef(b.z, b.y, b.x); break;
    default: break;  // off the four headings the bat stays at the machine
    }
    glRotatef(kBatTilt, 1.0f, 0.0f, 0.0f);
}

void SequenceMachine::DrawBat(const EngineServices& services, float heading) const
{
    glPushMatrix();
    BatTransform(heading);
    m_batBody.Draw(services);
    // The inner push and pop undo the head's move, so the legs are placed from the body and not
    // from the head.
    glPushMatrix();
    glTranslatef(kHeadAt.x, kHeadAt.y, kHeadAt.z);
    m_batHead.Draw(services);
    glPopMatrix();
    glTranslatef(kMachineLegsAt.x, kMachineLegsAt.y, kMachineLegsAt.z);
    glRotatef(kLegsTilt, 1.0f, 0.0f, 0.0f);
    m_batLegs.Draw(services);
    glPopMatrix();
}

void SequenceMachine::DrawPlain(const EngineServices& services, const Vector3& at, float heading, bool batShown,
                                bool paused, const float colour[4])
{
    const ScopedPlacement placed(at, heading);
    glColor4f(colour[0], colour[1], colour[2], colour[3]);
    // With the shadow shown, the body and doors are left to DrawBlended, which draws them as the
    // shadow's mask. Drawing them here as well would advance the door animation again in the same
    // frame.
    if (!m_shadowShown)
        m_body.Draw(services);
    m_caps.Draw(services);
    if (!m_shadowShown)
        DrawDoors(services, services.frameRate.GetFPS(), !paused);
    if (batShown)
        DrawBat(services, heading);
}

void SequenceMachine::DrawBlended(const EngineServices& services, const Vector3& at, float heading, bool batShown,
                                  bool paused, const float colour[4])
{
    if (m_shadowShown) {
        const PuzzleShadow::Mask mask{at, heading, {colour[0], colour[1], colour[2], colour[3]}, [&] {
            m_body.Draw(services);
            DrawDoors(services, services.frameRate.GetFPS(), !paused);
        }};
        PuzzleShadow::Draw(mask, {m_shadowImage.GlName(), m_shadow, PuzzleShadow::HalfSize(m_lastHero.y, m_shadow.y)});
    }
    // The wings carry the see-through picture, so they are drawn in this pass, apart from the
    // bat's other parts. kWingsAt is applied before the bat's own turns, so it counts in the
    // machine's frame.
    if (batShown && m_wings.IsLoaded()) {
        const ScopedPlacement placed(at, heading);
        glTranslatef(kWingsAt.x, kWingsAt.y, kWingsAt.z);
        glColor4f(colour[0], colour[1], colour[2], 1.0f);
        BatTransform(heading);
        m_wings.AnimateAndDraw(services, services.frameRate.GetFPS(), !paused);
    }
}
