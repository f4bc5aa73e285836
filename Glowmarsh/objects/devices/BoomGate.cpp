/*
 * Runs a gate whose arm either holds the hero back or lets it by. Messages are turned into state
 * codes, and a change of state calls Open or Close, which set m_gate and start the arm's swing.
 * Collide goes by m_gate and not by the arm's current frame, so passage changes at once while the
 * drawn arm is still moving. The Locked billboard has its own flag, which Collide uses to show or
 * hide it only on a change.
 */
#include "Glowmarsh/objects/devices/BoomGate.h"

#include <GL/gl.h>

#include <cmath>
#include <string>

#include "Base/Content/DeviceContent.h"
#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/piece/CavernModelPath.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"

namespace {

PieceTraits GateTraits()
{
    return PieceTraits{.typeId = LevelTypeIds::kBoomGate,
                       .onState = BoomGate::kOnState,
                       .horizontalStep = 1.25f,
                       .verticalStep = 0.25f,
                       .stateCodes = StateCodes::Any};
}

}  // namespace

BoomGate::BoomGate() : LevelPiece(GateTraits())
{
    SetVisibilityRadius(kVisibilityRadius);
}

void BoomGate::Load(const EngineServices& services)
{
    m_static.Load(services, CavernModelPath(DeviceContent::kGateStatic.file), DeviceContent::kGateStatic.name);
    m_arm.Load(services, CavernModelPath(DeviceContent::kGateArm.file), DeviceContent::kGateArm.name, kArmSpeed);
    if (m_arm.IsLoaded())
        m_arm.Animate(services);
    Vector3 min, max;
    // Without extents the bottom stays 0, so the band that holds the hero starts at the gate's own
    // height.
    if (m_static.Extents(min, max))
        m_bandBottom = min.y;
}

void BoomGate::ReleaseResources(const EngineServices& services)
{
    m_static.Release(services);
    m_arm.Release(services);
}

void BoomGate::OnStateChanged(int32_t)
{
    if (State() == kOpenState)
        Open();
    else if (State() == kCloseState)
        Close();
}

void BoomGate::Open()
{
    // Testing the old position keeps a repeated open order from restarting the swing; m_gate must
    // therefore change only after this test.
    if (m_gate == Position::Closed && m_arm.IsLoaded())
        m_arm.Play(1, kArmUpFrame, KeyFramePart::kPlayForwardAndHold, kArmSpeed);
    // The way is open at once, whatever the arm shows; the mark stays set, so a hero
    // who stayed at the arm sees the billboard again after a close only once it has
    // stepped away and back.
    if (LevelHero* hero = GetHero())
        hero->ShowBillboard(kLockedBillboard, false);
    m_gate = Position::Open;
}

void BoomGate::Close()
{
    if (m_gate == Position::Open && m_arm.IsLoaded())
        m_arm.Play(kArmUpFrame, 1, KeyFramePart::kPlayBackwardAndHold, kArmSpeed);
    m_gate = Position::Closed;
}

bool BoomGate::HandleClassMessage(const GameMessage& message)
{
    if (message.id == kCloseId) {
        // Going through the state makes a message and a state code take the same path into Close.
        SetState(kCloseState);
        return true;
    }
    if (message.id == kOpenId) {
        SetState(kOpenState);
        return true;
    }
    return LevelPiece::HandleClassMessage(message);
}

void BoomGate::TurnBackward()
{
    m_heading -= kTurnStep;
    // One step back from 0 gives -90, which becomes 270, a heading that Collide knows.
    if (m_heading < 0.0f)
        m_heading += 360.0f;
}

void BoomGate::TurnForward()
{
    m_heading += kTurnStep;
    // The test includes 360 itself: 270 + 90 must become 0, since Collide matches 0 but not 360.
    if (m_heading >= 360.0f)
        m_heading -= 360.0f;
}

void BoomGate::ShowLocked(bool show)
{
    if (LevelHero* hero = GetHero())
        hero->ShowBillboard(kLockedBillboard, show);
    m_lockedShown = show;
}

bool BoomGate::Collide(Vector3& hero, SoundManager&)
{
    if (hero.y < m_position.y + m_bandBottom || hero.y > m_position.y + kBandTop) {
        if (m_lockedShown)
            ShowLocked(false);
        return false;
    }
    if (m_gate != Position::Closed)
        return false;
    // The arm lies along the gate's own x axis: across x at headings 0 and 180, across
    // z at 90 and 270. Off the grid it holds nothing back.
    float* span = nullptr;
    // These point into the hero's position, so one piece of code serves both directions and
    // writing through push moves the hero.
    float* push = nullptr;
    float gateSpan = 0.0f, gatePush = 0.0f;
    if (m_heading == 0.0f || m_heading == 180.0f) {
        span = &hero.x, push = &hero.z, gateSpan = m_position.x, gatePush = m_position.z;
    } else if (m_heading == 90.0f || m_heading == 270.0f) {
        span = &hero.z, push = &hero.x, gateSpan = m_position.z, gatePush = m_position.x;
    } else {
        return false;
    }
    if (std::fabs(*span - gateSpan) > kHalfSpan) {
        // A hero who walked off along the arm is no longer at the gate.
        if (m_lockedShown)
            ShowLocked(false);
        return false;
    }
    // The hero is put out on the side it came from: with the gate at 10, a hero at 8.5 goes back
    // to 8 and one at 10.5 goes to 12.
    if (gatePush - kHalfThickness < *push && *push < gatePush)
        *push = gatePush - kHalfThickness;
    else if (gatePush < *push && *push < gatePush + kHalfThickness)
        *push = gatePush + kHalfThickness;
    // Measured after the push, so a hero just pushed out is 2 away and within reach of the
    // billboard.
    const float away = std::fabs(*push - gatePush);
    if (away < kLockedReach) {
        if (!m_lockedShown)
            ShowLocked(true);
    } else if (away < kHalfSpan && m_lockedShown) {
        ShowLocked(false);
    }
    return false;
}

void BoomGate::UpdatePiece(const EngineServices& services)
{
    StepMove(services);
}

void BoomGate::RenderPlain(const EngineServices& services)
{
    if (!m_static.IsLoaded())
        return;
    const Colour& own = GetColour();
    const ScopedPlacement placed(m_position, m_heading);
    glColor4f(own.r, own.g, own.b, own.a);
    // The posts' model stands on its z axis.
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    m_static.Draw(services);
    // Undoes the posts' tilt, so that the arm is drawn in the gate's own axes.
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    m_arm.AnimateAndDraw(services, m_paused);
}
