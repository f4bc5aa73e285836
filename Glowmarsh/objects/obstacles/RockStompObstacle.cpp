/*
 * Runs three stomping rocks over a short walkway and turns their contact with the hero into a lost
 * life, or into damage with a push. Collide holds the hero on the walkway and tests him against
 * the rocks and camera zones, but mostly leaves flags behind; UpdatePiece, which has the engine
 * services, carries these out and clears them. The rocks' motion is advanced from RenderPlain, and
 * Collide reads their heights from the same cycles. Load sets the boxes for heading 0, and the
 * turning methods keep them in step with the heading afterwards. Off the four headings that give
 * an axis, the walkway, camera and rock tests are skipped.
 */
#include "Glowmarsh/objects/obstacles/RockStompObstacle.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Base/Content/ObstacleContent.h"
#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/obstacles/SlopeAxis.h"
#include "Glowmarsh/objects/piece/CavernModelPath.h"
#include "Glowmarsh/objects/piece/MapOutline.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "Glowmarsh/objects/tiles/PathClamp.h"
#include "Glowmarsh/objects/tiles/PathEndCaps.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/View/Frustum.h"

namespace {

// The ids of the block beyond the common scheme, by their offset from its base.
namespace RockStompOffset {
constexpr int32_t kStart = 10;
constexpr int32_t kStop = 11;
constexpr int32_t kRockHitFirst = 31;  // 31, 32, 33: rock 1, 2, 3 marked as hit
}  // namespace RockStompOffset

// The walkway from 6.25 behind the position to 18.75 ahead, the winches 0, 7.5 and 15
// ahead, and the band of heights the piece watches over.
constexpr float kBehind = 6.25f;
// Together with kBehind this is 25, the length of two base pieces of 12.5: the first is centred on
// the position, the second 12.5 ahead.
constexpr float kAhead = 18.75f;
constexpr float kWalkwayReach = 6.25f;
// The band is measured from the hero's feet: for a piece at height 10 it runs from 9.5 to 17.5.
constexpr float kBandBelow = 0.5f;
constexpr float kBandAbove = 7.5f;
constexpr float kWinchAhead[RockStompObstacle::kRocks] = {0.0f, 7.5f, 15.0f};
// How far ahead the point lies that TestRock gives KnockPush for each rock. These are not the
// winch distances.
constexpr float kSideReference[RockStompObstacle::kRocks] = {0.0f, 6.25f, 12.5f};
// The camera's zones along the piece: the inner one takes the second mode and freezes
// the controls, the rim around it gives the first mode back.
constexpr float kInnerBehind = 7.25f, kInnerAhead = 17.75f;
constexpr float kRimBehind = 8.25f, kRimAhead = 18.75f;
constexpr float kReach = 1.5f;  // how far above his feet a rock reaches the hero
constexpr float kViewRadius = 16.0f;
constexpr float kViewAhead = 3.125f;

// The rocks' boxes at heading 0 (x and z; their heights are not tested).
constexpr TileBox kKnock[RockStompObstacle::kRocks] = {{-3.25f, 0.0f, -1.0f, 3.25f, 5.0f, 3.0f},
                                                       {-3.25f, 0.0f, -8.088f, 3.25f, 5.0f, -4.275f},
                                                       {-3.25f, 0.0f, -15.713f, 3.25f, 5.0f, -11.714f}};
// Each crush box lies inside the same rock's knock box, so the middle kills and the rim knocks:
// under rock 1 at heading 0, z 2.0 is in both boxes and z 2.8 only in the knock box.
constexpr TileBox kCrush[RockStompObstacle::kRocks] = {{-3.25f, 0.0f, -0.25f, 3.25f, 5.0f, 2.5f},
                                                       {-3.25f, 0.0f, -7.138f, 3.25f, 5.0f, -5.075f},
                                                       {-3.25f, 0.0f, -14.713f, 3.25f, 5.0f, -12.714f}};
// Each rock with its winch: the rate Load gives them, in key frames a second.
constexpr float kLoadSpeeds[RockStompObstacle::kRocks] = {30.0f, 44.0f, 60.0f};

PieceTraits StompTraits()
{
    PieceTraits traits{.typeId = LevelTypeIds::kRockStompObstacle,
                       .onState = RockStompObstacle::kOnState,
                       .layout = PieceLayout::B,
                       .horizontalStep = 2.5f,
                       .verticalStep = 2.5f};
    traits.startState = RockStompObstacle::kNewState;
    traits.stateCodes = StateCodes::Any;
    return traits;
}

// The height is kept: the walkway is level, and "uphill" only names the direction ahead, -z at
// heading 0.
Vector3 Ahead(const Vector3& at, const SlopeAxis& axis, float distance)
{
    return Vector3(at.x + axis.uphillX * distance, at.y, at.z + axis.uphillZ * distance);
}

}  // namespace

RockStompObstacle::RockStompObstacle() : LevelPiece(StompTraits())
{
    SetVisibilityRadius(kViewRadius);
}

void RockStompObstacle::SetCycleTime(size_t rock, float seconds)
{
    // A rock index of 3 or more throws std::out_of_range.
    m_cycles.at(rock).SetCycleTime(seconds);
}

void RockStompObstacle::StartStomp()
{
    for (StompCycle& cycle : m_cycles)
        cycle.Start();
}

void RockStompObstacle::StopStomp()
{
    for (StompCycle& cycle : m_cycles)
        cycle.Stop();
}

void RockStompObstacle::OnStateChanged(int32_t)
{
    // The on-state stops the rocks just as off does; of the states, only kStompState sets them
    // going.
    switch (State()) {
    case kStompState: StartStomp(); break;
    case kOnState:
    case kOffState:
    case kStopState: StopStomp(); break;
    default: break;  // a code, not one of our enums: any other is stored only
    }
}

bool RockStompObstacle::HandleClassMessage(const GameMessage& message)
{
    const int32_t offset = message.id - Block().Base();
    // Start and stop messages act on the cycles directly and leave State() as it is.
    if (offset == RockStompOffset::kStart)
        StartStomp();
    else if (offset == RockStompOffset::kStop)
        StopStomp();
    else if (offset >= RockStompOffset::kRockHitFirst &&
             offset < RockStompOffset::kRockHitFirst + static_cast<int32_t>(kRocks))
        MarkRockHit(static_cast<size_t>(offset - RockStompOffset::kRockHitFirst));
    // Offsets 31 to 33 become rocks 0 to 2, and the range test above keeps the index within the
    // array.
    return true;  // the rest of the block is taken without effect
}

// --- Turning ---------------------------------------------------------------------

void RockStompObstacle::TurnBoxes(float polarDegrees)
{
    for (size_t i = 0; i < kRocks; ++i) {
        m_knockBoxes[i].Turn(polarDegrees);
        m_crushBoxes[i].Turn(polarDegrees);
    }
    m_footprint.Turn(polarDegrees);
}

void RockStompObstacle::SetHeading(float degrees)
{
    LevelPiece::SetHeading(degrees);
    // Box angles run against the heading, hence the minus: a heading of 90 turns the boxes by -90,
    // as TurnForward does.
    TurnBoxes(-degrees);
}

void RockStompObstacle::TurnBackward()
{
    TurnQuarterBack();
    TurnBoxes(90.0f);
}

void RockStompObstacle::TurnForward()
{
    TurnQuarter();
    TurnBoxes(-90.0f);
}

// --- Load ------------------------------------------------------------------------

void RockStompObstacle::Load(const EngineServices& services)
{
    namespace C = ObstacleContent;
    // Puts the boxes back to heading 0 and drops any turn they had, so the heading has to be set
    // after Load for them to match it.
    for (size_t i = 0; i < kRocks; ++i) {
        m_knockBoxes[i] = kKnock[i];
        m_crushBoxes[i] = kCrush[i];
    }
    m_frame.Load(services, CavernModelPath(C::kStompFrame.file), C::kStompFrame.name);
    m_base1.Load(services, CavernModelPath(C::kStompBase.file), C::kStompFrame.name);
    m_base2.Load(services, CavernModelPath(C::kStompBase.file), C::kStompFrame.name);
    m_wording.Load(services, CavernModelPath(C::kStompWording.file), C::kStompFrame.name);
    // The flag is read here and again when drawing, so it must be settled before Load; switched on
    // later, RenderPlain would draw caps that were never loaded.
    if (m_endCaps) {
        m_cap1.Load(services, CavernModelPath(C::kStompCap.file), "CavPathEndCap1");
        m_cap2.Load(services, CavernModelPath(C::kStompCap.file), "CavPathEndCap2");
    }
    for (size_t i = 0; i < kRocks; ++i) {
        const C::Model& rock = C::kPathStompRocks[i];
        const std::string winch = "CavRockWinch" + std::to_string(i + 1);
        m_cycles[i].Load(services, CavernModelPath(rock.file), rock.name, CavernModelPath(C::kStompWinch.file),
                         winch, kLoadSpeeds[i]);
    }
    m_stompSound = services.sounds.CreateSound(SoundManager::kSample2D);
    // The two calls below name no sound and work on the current one, so they have to follow
    // CreateSound directly. An id of 0 means there is no sound, and the other methods test for it
    // before use.
    if (m_stompSound != 0) {
        services.sounds.LoadCurrentAs(ObstacleContent::kStompFile, "RockStompRock1");
        services.sounds.SetCurrentPlayMode(1);
    }
    m_shadow.Load(services, "Shadow");
    // Both bases have to be opaque, as DrawBases, which serves as the shadow's mask, draws the
    // two.
    m_shadow.SetMaskOpaque(m_base1.DrawsOpaque() && m_base2.DrawsOpaque());
    m_footprint.FromModel(m_base1);
    // Stretches the first base's footprint over the second one, which lies 12.5 towards -z. This
    // holds only at heading 0, so it must come before any turn.
    m_footprint.minZ -= 12.5f;
    // Kept apart from the footprint, which turns with the heading: WatchCamera measures across the
    // walkway, where these limits stay the same at each heading.
    m_lateralMin = m_footprint.minX;
    m_lateralMax = m_footprint.maxX;
}

void RockStompObstacle::ReleaseResources(const EngineServices& services)
{
    for (PieceModel* model : {&m_frame, &m_base1, &m_base2, &m_wording, &m_cap1, &m_cap2})
        model->Release(services);
    for (StompCycle& cycle : m_cycles)
        cycle.Release(services);
    m_shadow.Release(services);
    if (m_stompSound != 0) {
        services.sounds.StopSound(m_stompSound);
        services.sounds.ReleaseSound(m_stompSound);
    }
    // With the id at 0, later updates neither play nor pause the released sound.
    m_stompSound = 0;
}

// --- Collision -------------------------------------------------------------------

bool RockStompObstacle::RockDown(size_t rock, const Vector3& hero) const
{
    const std::optional<float> height = m_cycles[rock].RockHeight();
    // The rock's height is relative to the piece. With piece and hero at 10, a rock at height 1
    // counts as down (11 < 11.5) and one at 2 does not. A cycle that gives no height never counts
    // as down.
    return height && *height + m_position.y < hero.y + kReach;
}

void RockStompObstacle::WatchCamera(const Vector3& hero, const SlopeAxis& axis)
{
    const float across = axis.Across(m_position, hero);
    if (across < m_lateralMin || across > m_lateralMax)
        return;
    const float along = axis.Along(m_position, hero);
    LevelHero* levelHero = GetHero();
    if (!levelHero)
        return;
    const bool inner = along >= -kInnerBehind && along <= kInnerAhead;
    if (inner) {
        const uint8_t mode = levelHero->GetCameraMode();
        // Entering the inner zone freezes the hero once: m_frozen keeps later passes from
        // restarting the watch. The mode itself changes in UpdatePiece, and the controls come back
        // only when mode 2 is in force and more than kFreezeMs has passed.
        if (mode != 2 && !m_frozen) {
            m_camera2Request = true;
            m_cameraWatch.Start();
            levelHero->SetControlEnabled(false);
            m_frozen = true;
            levelHero->ResetToIdleAnimation();
        } else if (mode == 2 && m_cameraWatch.ElapsedMs() > kFreezeMs && m_frozen) {
            levelHero->SetControlEnabled(true);
            m_frozen = false;
        }
    } else if (along >= -kRimBehind && along <= kRimAhead && levelHero->GetCameraMode() != 1) {
        // Reached only outside the inner zone, so the rim is the strip of 1 at each end: 18 ahead
        // asks for mode 1, 17 ahead does not.
        m_camera1Request = true;
    }
}

void RockStompObstacle::TestRock(size_t rock, const Vector3& hero)
{
    if (!m_cycles[rock].HasRock())
        return;
    if (m_crushBoxes[rock].HoldsGround(m_position, hero, 0.0f)) {
        const bool down = RockDown(rock, hero);
        m_hitMarkers[rock] = down;
        // Plain assignment is enough because the three rocks' boxes do not overlap: in one pass no
        // other rock can overwrite the result.
        m_lifeLost = down;
    }
    // A crushed hero is already marked and takes no knock as well.
    if (m_hitMarkers[rock] || !m_knockBoxes[rock].HoldsGround(m_position, hero, 0.0f))
        return;
    if (!RockDown(rock, hero)) {
        m_hitMarkers[rock] = false;
        // A raised rock withdraws a knock that has not been carried out yet.
        m_knockBack = false;
        m_knockForward = false;
        return;
    }
    const LevelHero* levelHero = GetHero();
    const std::optional<SlopeAxis> axis = SlopeAxis::Of(m_heading);
    // The watch limits knocks to one per period. It is started when the hero is looked up, so the
    // first period passes without a knock too.
    if (!levelHero || !axis || !(m_knockWatch.ElapsedMs() > kKnockPeriodMs))
        return;
    const Vector3 reference = Ahead(m_position, *axis, kSideReference[rock]);
    const Push push = HoverRockStompObstacle::KnockPush(m_heading, reference, hero, levelHero->GetHeading());
    if (push == Push::None)
        return;
    m_hitMarkers[rock] = true;
    // The hero must have more health than the knock costs; with exactly that much he loses the
    // life, and no push or damage is noted.
    if (levelHero->GetHealth() > static_cast<int32_t>(kKnockDamage)) {
        m_knockBack = push == Push::Back;
        m_knockForward = push == Push::Forward;
        m_damagePending = true;
        m_knockWatch.Start();
    } else {
        m_lifeLost = true;
    }
}

bool RockStompObstacle::Collide(Vector3& hero, SoundManager&)
{
    bool placed = false;
    const std::optional<SlopeAxis> axis = SlopeAxis::Of(m_heading);
    const bool inBand = hero.y >= m_position.y - kBandBelow && hero.y <= m_position.y + kBandAbove;
    if (axis && inBand) {
        const float along = axis->Along(m_position, hero);
        if (std::fabs(axis->Across(m_position, hero)) <= kWalkwayReach && along >= -kBehind && along <= kAhead) {
            PathClamp::Straight(m_heading, m_position, hero);
            // He is only ever lifted: feet at 9.7 over a piece at 10 go to 10, while a hero above
            // the floor keeps his height. The return value reports the lift, not the sideways
            // clamp.
            if (hero.y < m_position.y) {
                hero.y = m_position.y;
                placed = true;
            }
        }
    }
    // Taken after the clamp and the lift, so the shadow drawing uses the corrected place.
    m_heroCopy = hero;
    // Worked out even outside the height band, since PlayStomps needs the distances for its
    // volume. Without an axis the last ones stay.
    if (axis)
        for (size_t i = 0; i < kRocks; ++i)
            m_winchDistances[i] = Ahead(m_position, *axis, kWinchAhead[i]).DistanceTo(hero);
    if (inBand) {
        if (axis) {
            WatchCamera(hero, *axis);
            for (size_t i = 0; i < kRocks; ++i)
                TestRock(i, hero);
        }
    }
    m_shadow.Decide(m_position, m_footprint, hero, hero, true);
    return placed;
}

// --- Update ----------------------------------------------------------------------

void RockStompObstacle::AfterHeroLookup(const EngineServices&)
{
    m_knockWatch.Start();
}

void RockStompObstacle::PauseClocks(bool paused)
{
    // Both watches stop with the game, so a pause uses up neither the knock period nor the camera
    // freeze.
    for (Stopwatch* watch : {&m_knockWatch, &m_cameraWatch}) {
        if (paused)
            watch->Pause();
        else
            watch->Resume();
    }
    // Only noted here, because this method is given no sound manager; UpdatePiece passes it on.
    m_soundPause = paused ? SoundPause::Pause : SoundPause::Resume;
}

void RockStompObstacle::PlayStomps(const EngineServices& services)
{
    const LevelHero* hero = GetHero();
    for (size_t i = 0; i < kRocks; ++i) {
        // TakeStomp stands first in the test so that it is called for each rock, even with no hero
        // or no sound.
        if (!m_cycles[i].TakeStomp() || !hero || m_stompSound == 0)
            continue;
        const float d = std::clamp(m_winchDistances[i], 0.0f, kStompHeard);
        // The first rock is heard only within 5 of the piece's height, the other two within 10.
        const float within = i == 0 ? 5.0f : 10.0f;
        if (!(m_winchDistances[i] < kStompHeard) || std::fabs(hero->GetPosition().y - m_position.y) > within)
            continue;
        // The volume falls with the square of the distance: 50 inside the hearing limit gives a
        // share of 0.4 and a volume of 75 * 0.16 = 12. The rocks share one sound, so if two are
        // heard in one update, the later one's volume stays set.
        const float share = 0.008f * (kStompHeard - d);
        services.sounds.PlaySound(m_stompSound);
        services.sounds.SetSoundVolume(m_stompSound, 75.0f * share * share);
        ++m_stompsHeard;
    }
}

void RockStompObstacle::React(const EngineServices& services)
{
    LevelHero* hero = GetHero();
    if (m_lifeLost && hero)
        hero->SetState(LevelHero::kLifeLost, services);
    if (m_knockBack && hero && hero->GetHealth() > 0)
        hero->SetState(LevelHero::kPushedBack, services);
    if (m_knockForward && hero && hero->GetHealth() > 0)
        hero->SetState(LevelHero::kPushedForward, services);
    // Cleared even when there was no hero to react, so nothing carries over to a later hit.
    m_lifeLost = false;
    m_knockBack = false;
    m_knockForward = false;
}

void RockStompObstacle::UpdatePiece(const EngineServices& services)
{
    if (m_soundPause != SoundPause::None && m_stompSound != 0) {
        if (m_soundPause == SoundPause::Pause)
            services.sounds.PauseSound(m_stompSound);
        else
            services.sounds.ResumeSound(m_stompSound);
    }
    m_soundPause = SoundPause::None;
    LevelHero* hero = GetHero();
    // Damage comes before React, whose pushes look at the health that is left.
    if (m_damagePending && hero)
        hero->TakeDamage(kKnockDamage, services);
    m_damagePending = false;
    // Mode 1 is set after mode 2, so it wins if both were asked for between two updates.
    if (m_camera2Request && hero)
        hero->SetCameraMode2(services.cameras);
    if (m_camera1Request && hero)
        hero->SetCameraMode1(services.cameras);
    m_camera1Request = false;
    m_camera2Request = false;
    PlayStomps(services);
    if (std::any_of(m_hitMarkers.begin(), m_hitMarkers.end(), [](bool hit) { return hit; }))
        React(services);
    if (StepMove(services))
        m_shadow.FollowFloor(m_position.y, m_heroCopy);
    // The markers last from Collide to this point; clearing them before React would lose the hits.
    m_hitMarkers = {};
}

// --- Drawing ---------------------------------------------------------------------

bool RockStompObstacle::InView(const Frustum& frustum) const
{
    // The walkway reaches further ahead than behind, so the sphere is moved ahead of the position;
    // without an axis it stays on it.
    const std::optional<SlopeAxis> axis = SlopeAxis::Of(m_heading);
    const Vector3 centre = axis ? Ahead(m_position, *axis, kViewAhead) : m_position;
    return frustum.IsSphereVisible(centre.x, centre.y, centre.z, VisibilityRadius());
}

void RockStompObstacle::DrawBases(const EngineServices& services) const
{
    m_base1.Draw(services);
    glTranslatef(0.0f, 0.0f, -12.5f);
    m_base2.Draw(services);
    // Undoes the shift by hand, as there is no push or pop here; the winches and caps drawn next
    // count on the walkway's origin.
    glTranslatef(0.0f, 0.0f, 12.5f);
}

void RockStompObstacle::RenderPlain(const EngineServices& services)
{
    const Colour& colour = GetColour();
    const ScopedPlacement placed(m_position, m_heading);
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    m_frame.Draw(services);
    DrawBases(services);
    // Drawing also advances the cycles, so a second RenderPlain in one frame would advance them
    // twice. The paused flag is handed on to them.
    for (StompCycle& cycle : m_cycles)
        cycle.AdvanceAndDrawRock(services, m_paused);
    for (size_t i = 0; i < kRocks; ++i) {
        glPushMatrix();
        // Only the winches are shifted, to 0, 7.5 and 15 ahead, since all three come from one
        // file; the rocks are drawn from the walkway's origin.
        glTranslatef(0.0f, 0.0f, -kWinchAhead[i]);
        m_cycles[i].AdvanceAndDrawWinch(services, m_paused);
        glPopMatrix();
    }
    if (m_endCaps) {
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, kBehind);
        m_cap1.Draw(services);
        glPopMatrix();
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, -kAhead);
        // The far cap is the same model as the near one, turned round to face outwards.
        glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
        m_cap2.Draw(services);
        glPopMatrix();
    }
}

void RockStompObstacle::RenderBlended(const EngineServices& services)
{
    // Lifted slightly off the floor, as two surfaces at the same depth would flicker.
    const Vector3 wordingAt(m_position.x, m_position.y + 0.0125f, m_position.z);
    ScopedPlacement::DrawModel(services, m_wording, {wordingAt, m_heading, {1.0f, 1.0f, 1.0f, 1.0f}});
    if (m_shadow.IsOn()) {
        const Colour& c = GetColour();
        const float rgba[4] = {c.r, c.g, c.b, c.a};
        // The bases are drawn through the callback in addition to RenderPlain's own drawing of
        // them.
        m_shadow.Draw(m_position, m_heading, rgba, m_heroCopy.y, [&] { DrawBases(services); });
    }
}

void RockStompObstacle::DrawOnMap(Texman&, InputDevice&, CameraList&)
{
    const LevelHero* hero = GetHero();
    // Leaves before Begin, so that Begin and End stay paired.
    if (!hero)
        return;
    const float scale = MapScale();
    MapOutline::Begin(*this, hero->GetPosition());
    // Two outline units make one level unit: -37.5 is the end 18.75 ahead, 12.5 the end 6.25
    // behind.
    constexpr OutlineSegment kSides[] = {{-12.5f, -37.5f, -12.5f, 12.5f}, {12.5f, -37.5f, 12.5f, 12.5f}};
    MapOutline::Lines(kSides, scale);
    if (m_endCaps) {
        // This mark is for the near end; the zigzag below closes the far one.
        PathEndCaps::DrawMapMark(PathEndCaps::End::PlusZ, scale);
        glBegin(GL_LINE_STRIP);
        for (const auto& [x, z] : {std::pair{-12.5f, -37.5f}, {-6.25f, -36.5f}, {0.0f, -37.5f}, {6.25f, -36.5f},
                                   {12.5f, -37.5f}})
            MapOutline::Vertex(x, z, scale);
        glEnd();
    }
    MapOutline::End();
}
