/*
 * Drops waves of rocks onto a sloped walkway, rolls them down it and takes a life from a hero they
 * touch. Load lays out the lane starts for an unturned slope, and each later turn rotates them
 * together with the rocks, so the piece count and drop height must be set before Load and the
 * heading after it. Collide keeps the hero on the floor, leans him, decides his shadow and flags a
 * hit; UpdatePiece acts on that flag, then moves and sounds the rocks using the hero position
 * Collide copied. The rocks move only in the run state.
 */
#include "Glowmarsh/objects/obstacles/RockDodgeSlope.h"

#include <cmath>

#include "Base/Content/ObstacleContent.h"
#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/obstacles/RockDodgeFloor.h"
#include "Glowmarsh/objects/piece/HeadingTurn.h"
#include "Glowmarsh/objects/piece/MapOutline.h"
#include "Glowmarsh/objects/tiles/PathClamp.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Sound/SoundManager.h"

namespace {

namespace F = RockDodgeFloor;

// The ids of the block beyond the common scheme, by their offset from its base.
namespace RockDodgeOffset {
constexpr int32_t kStartRocks = 10;
}  // namespace RockDodgeOffset

constexpr float kPlaceSnap = 0.05f;  // a hero this little above a sloped floor is pulled onto it
constexpr float kDodgeBandBelow = 2.5f;
constexpr float kDodgeShadowBelow = 2.0f;
constexpr float kDodgeShadowReach = 6.25f;
constexpr float kShadowRunOn = 7.1f;

// Sounds: a knock is heard within 75 (and 10 across and in height), fading to nothing
// at 37.5 and with each arc; a rolling rock rumbles within 10 across and 5 in height.
constexpr float kKnockHeard = 75.0f;
constexpr float kKnockFade = 37.5f;
constexpr float kNearby = 10.0f;
constexpr float kRumbleHeight = 5.0f;
constexpr float kRumbleUphill = 40.0f;
constexpr float kRumblePast = 10.0f;

constexpr PieceTraits kRockDodgeSlopeTraits{
    .typeId = LevelTypeIds::kRockDodgeSlope,
    .onState = RockDodgeSlope::kOnState,
    .layout = PieceLayout::B,
    .horizontalStep = 12.5f,
    .verticalStep = 2.5f,
    .startState = RockDodgeSlope::kNewState,
    .stateCodes = StateCodes::Any,
    .nudgesNeedOnFlag = true,
};

float Distance(const Vector3& a, const Vector3& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

RockDodgeSlope::RockDodgeSlope() : LevelPiece(kRockDodgeSlopeTraits) {}

void RockDodgeSlope::SetPieceCount(int32_t pieces)
{
    // Three is the least the floor can describe: a bottom piece, a first and a last sloped piece.
    // With 3 the middle run is empty, as it would lie between 18.75 and 25 - 6.25. Other counts
    // are ignored.
    if (pieces > 2 && pieces <= kMaxPieces)
        m_pieces = pieces;
}

void RockDodgeSlope::SetRockInterval(float ms)
{
    // With an interval of 0 or less a wave would be due at almost every update.
    if (ms > 0.0f)
        m_intervalMs = ms;
}

void RockDodgeSlope::SetDropHeight(float height)
{
    // A height of exactly 5 is refused too. Load builds the lane starts from this value, so a
    // later change reaches Geometry but not the lanes.
    if (height > 5.0f)
        m_dropHeight = height;
}

// Gives nothing when the heading has no slope axis; UpdatePiece then leaves the rocks where they
// are.
std::optional<SlopeGeometry> RockDodgeSlope::Geometry() const
{
    const std::optional<SlopeAxis> axis = SlopeAxis::Of(m_heading);
    if (!axis)
        return std::nullopt;
    return SlopeGeometry{m_position, *axis, m_pieces, m_dropHeight};
}

// --- Turning ---------------------------------------------------------------------

void RockDodgeSlope::TurnPoints(float polarDegrees)
{
    for (Vector3& lane : m_laneStarts)
        HeadingTurn::Turn(lane.x, lane.z, polarDegrees);
    m_rocks.Turn(polarDegrees);
}

void RockDodgeSlope::SetHeading(float degrees)
{
    LevelPiece::SetHeading(degrees);
    // Turns by the whole heading, not by the change from the former one, so the points must still
    // lie as Load laid them out. The sign flips because these angles run against the heading, as
    // in the quarter turns below.
    TurnPoints(-degrees);
}

void RockDodgeSlope::TurnBackward()
{
    TurnQuarterBack();
    TurnPoints(90.0f);
}

void RockDodgeSlope::TurnForward()
{
    TurnQuarter();
    TurnPoints(-90.0f);
}

// --- Messages --------------------------------------------------------------------

bool RockDodgeSlope::HandleClassMessage(const GameMessage& message)
{
    // The rest of the block is taken without effect.
    if (message.id == Block().Id(RockDodgeOffset::kStartRocks))
        StartRocks();
    return true;
}

// --- Load ------------------------------------------------------------------------

void RockDodgeSlope::Load(const EngineServices& services)
{
    // The view loads first, since the walkway's extents and the shadow's mask are taken from it.
    m_view.Load(services, m_pieces);
    Vector3 low, high;
    // Without extents the former limits stay; PlaceHero uses them as the walkway's sides.
    if (m_view.InclineExtents(low, high)) {
        m_extentMin = low.x;
        m_extentMax = high.x;
    }
    // With 5 pieces and a drop height of 10 the rocks start 20 up and 54 along, 4 beyond the top
    // piece's centre. Uphill is negative z before the slope is turned, and lane 1 lies on the
    // centre line.
    const float laneHeight = F::kPieceRise * static_cast<float>(m_pieces - 1) + m_dropHeight;
    const float laneAlong = F::kPieceLength * static_cast<float>(m_pieces - 1) + 4.0f;
    for (size_t lane = 0; lane < RollingRocks::kLanes; ++lane)
        m_laneStarts[lane] = Vector3((static_cast<float>(lane) - 1.0f) * kLaneSpacing, laneHeight, -laneAlong);

    m_bounce.Load(services, "RockDodgeBounce", ObstacleContent::kDodgeBounceFile, PieceSound::kPlayOnce);
    for (PieceSound& rumble : m_rumbles)
        rumble.Load(services, "RockDodgeRumble", ObstacleContent::kDodgeRumbleFile,
                    PieceSound::kPlayOnce);
    m_shadow.Load(services, "SWumpShadow");
    m_shadow.SetMaskOpaque(m_view.MaskOpaque());
}

void RockDodgeSlope::ReleaseResources(const EngineServices& services)
{
    m_view.Release(services);
    m_shadow.Release(services);
    m_bounce.Stop(services.sounds);
    m_bounce.Release(services);
    for (PieceSound& rumble : m_rumbles) {
        rumble.Stop(services.sounds);
        rumble.Release(services);
    }
}

// --- Collision -------------------------------------------------------------------

void RockDodgeSlope::LeanHero(const SlopeAxis& axis, float tilt)
{
    // Lifting the hero's back at 0 and 90, his front at 180 and 270.
    const bool alongZ = axis.uphillX == 0.0f;
    // Kept even without a hero, because RenderBlended passes it to the view.
    m_tilt = (m_heading == 0.0f || m_heading == 90.0f) ? tilt : -tilt;
    if (LevelHero* hero = GetHero()) {
        // The axis not in use is set to 0, so no lean from another slope direction remains.
        hero->SetPitch(alongZ ? m_tilt : 0.0f);
        hero->SetRoll(alongZ ? 0.0f : m_tilt);
    }
}

// Returns the floor's height under the hero, or nothing off the walkway and in the break. `placed`
// is set only when the hero's height was changed.
std::optional<float> RockDodgeSlope::PlaceHero(Vector3& hero, const SlopeAxis& axis, bool& placed)
{
    const float across = axis.Across(m_position, hero);
    const float s = axis.Along(m_position, hero);
    const float y = m_position.y;
    // The height band ends one rise above the top floor: with 5 pieces it reaches 12.5 up, while
    // the top lies at 10.
    const bool onPiece = across >= m_extentMin && across <= m_extentMax && hero.y >= y - kDodgeBandBelow &&
                         hero.y <= y + F::kPieceRise * static_cast<float>(m_pieces) && s >= -F::kHalfPiece &&
                         s <= F::TopEnd(m_pieces);
    if (!onPiece)
        return std::nullopt;
    // Done before the floor is looked up, so it applies over the break as well.
    PathClamp::Straight(m_heading, m_position, hero);
    const std::optional<DodgeFloor> floor = F::At(s, m_pieces);
    if (!floor)
        return std::nullopt;  // the break: the hero falls
    if (floor->tilt)
        LeanHero(axis, *floor->tilt);
    const float floorY = y + floor->offset;
    // On a sloped floor at 3.00 a hero at 3.04 is pulled down and one at 3.06 is left falling;
    // anyone below is lifted. The bottom flats only lift.
    if (floor->raiseOnly ? hero.y < floorY : hero.y - floorY < kPlaceSnap) {
        hero.y = floorY;
        placed = true;
    }
    return floorY;
}

void RockDodgeSlope::DecideShadow(const Vector3& hero, std::optional<SlopeAxis> axis, float floorY)
{
    if (!axis) {
        m_shadow.Clear();
        return;
    }
    const float across = axis->Across(m_position, hero);
    const float s = axis->Along(m_position, hero);
    const float y = m_position.y;
    // Wider than the walkway's collision: with 5 pieces s may run from -7.1 to 69.6, while
    // PlaceHero stops at 57.1.
    const bool near = std::fabs(across) <= kDodgeShadowReach && hero.y >= y - kDodgeShadowBelow &&
                      hero.y <= y + F::kPieceRise * static_cast<float>(m_pieces) && s >= -kShadowRunOn &&
                      s <= F::kPieceLength * static_cast<float>(m_pieces) + kShadowRunOn;
    // Keeps the shadow just clear of the floor. The smaller lift serves the bottom flats and the
    // places where PlaceHero found no floor and the slope's own height stands in.
    const float lift = floorY == y ? 0.05f : 0.1f;
    m_shadow.Place(near, Vector3(hero.x, floorY + lift, hero.z));
}

bool RockDodgeSlope::Collide(Vector3& hero, SoundManager&)
{
    // Taken before PlaceHero moves the hero, so the sounds measure from the position he came with.
    m_heroCopy = hero;
    bool placed = false;
    float floorY = m_position.y;
    const std::optional<SlopeAxis> axis = SlopeAxis::Of(m_heading);
    if (axis)
        floorY = PlaceHero(hero, *axis, placed).value_or(m_position.y);
    DecideShadow(hero, axis, floorY);
    // Tests the hero where PlaceHero left him, on any heading. A touch is only flagged, as taking
    // the life needs the services that ReactToHit receives, and it overrides `placed`.
    if (m_rocks.Touches(hero)) {
        m_hit = true;
        return false;
    }
    return placed;
}

// --- Update ----------------------------------------------------------------------

void RockDodgeSlope::AfterHeroLookup(const EngineServices&)
{
    // The watch runs from here in every state, though only DropAndMove, in the run state, reads
    // it.
    m_dropWatch.Start();
}

void RockDodgeSlope::PauseClocks(bool paused)
{
    // Pausing keeps the time already counted, so a wave is not brought forward by a pause.
    if (paused)
        m_dropWatch.Pause();
    else
        m_dropWatch.Resume();
}

void RockDodgeSlope::ReactToHit(const EngineServices& services)
{
    // The lean is taken off first, so the hero does not lose his life still tilted to the slope.
    // The flag is cleared even when there is no hero.
    if (m_hit) {
        if (LevelHero* hero = GetHero()) {
            hero->SetPitch(0.0f);
            hero->SetRoll(0.0f);
            hero->SetState(LevelHero::kLifeLost, services);
        }
    }
    m_hit = false;
}

// A landing or a finished arc knocks, louder near the hero and softer with each arc.
void RockDodgeSlope::Knock(const RollingRocks::Rock& rock, const SlopeGeometry& slope, SoundManager& sounds) const
{
    if (!rock.bounceSound || m_bounce.Id() == 0)
        return;
    const float d = Distance(rock.position, m_heroCopy);
    const float across = std::fabs(slope.axis.Across(rock.position, m_heroCopy));
    if (d < kKnockHeard && across < kNearby && std::fabs(m_heroCopy.y - rock.position.y) < kNearby)
        sounds.PlaySound(m_bounce.Id());
    // At distance 0 the volume is 50 before any counted bounce and 25 after one; at 18.75 after
    // one it is 12.5. The rocks share this sound, so the last one to knock in an update sets its
    // volume.
    sounds.SetSoundVolume(m_bounce.Id(), 50.0f * (kKnockFade - d) / kKnockFade / static_cast<float>(rock.bounces + 1));
}

// A rolling rock rumbles as it comes down on the hero and for a moment after passing.
void RockDodgeSlope::Rumble(size_t slot, const SlopeGeometry& slope, SoundManager& sounds) const
{
    const RollingRocks::Rock& rock = m_rocks.At(slot);
    const PieceSound& rumble = m_rumbles[slot];
    if (!rock.rumbleSound || rumble.Id() == 0)
        return;
    if (std::fabs(slope.axis.Across(rock.position, m_heroCopy)) >= kNearby ||
        std::fabs(m_heroCopy.y - rock.position.y) >= kRumbleHeight)
        return;
    const float rockAlong = slope.axis.Along(slope.origin, rock.position);
    const float heroAlong = slope.axis.Along(slope.origin, m_heroCopy);
    const float d = std::fabs(rockAlong - heroAlong);
    // Both distances are measured uphill from the slope's origin, so a larger one means the rock
    // has yet to reach the hero.
    const bool uphill = rockAlong > heroAlong;
    const bool playing = rumble.IsPlaying(sounds);
    // At 270 a playing rumble keeps the volume it started with.
    if (m_heading == 270.0f && playing)
        return;
    float volume = 0.0f;
    if (uphill) {
        // 100 at the hero, 25 at a distance of 25 and 4 at the limit of 40.
        volume = 100.0f * std::pow(0.02f * (50.0f - d), 2.0f);
    } else if (m_heading == 0.0f) {
        // Starts lower than on the other headings, at 80 beside the hero, and reaches 0 at a
        // distance of 10.
        volume = 100.0f * 0.08f * (12.5f - d) * 0.08f * (10.0f - d);
    } else {
        // 100 beside the hero, down to 4 at a distance of 10.
        volume = 100.0f * std::pow(0.08f * (12.5f - d), 2.0f);
    }
    const bool inReach = d < (uphill ? kRumbleUphill : kRumblePast);
    if (m_heading == 270.0f) {
        // A playing rumble has already returned above, so this cannot restart one.
        if (inReach)
            sounds.PlaySound(rumble.Id());
        sounds.SetSoundVolume(rumble.Id(), volume);
        return;
    }
    // Out of reach, a rumble that is playing runs on at its last volume.
    if (!inReach)
        return;
    if (!playing)
        sounds.PlaySound(rumble.Id());
    sounds.SetSoundVolume(rumble.Id(), volume);
}

void RockDodgeSlope::DropAndMove(const SlopeGeometry& slope, const EngineServices& services)
{
    // The restart counts from now, not from when the wave fell due: with an interval of 3000
    // noticed at 3010, the next 3000 begin at 3010.
    if (static_cast<float>(m_dropWatch.ElapsedMs()) > m_intervalMs) {
        std::array<Vector3, RollingRocks::kLanes> starts;
        for (size_t lane = 0; lane < RollingRocks::kLanes; ++lane)
            starts[lane] = LaneStart(lane);
        m_rocks.Drop(m_rocks.NextPattern(), starts);
        m_dropWatch.Restart();
    }
    // Follows the drop, so a new wave already moves in the update that made it.
    const RollingRocks::Step step = m_rocks.Move(slope, services.frameRate.GetFPS());
    const bool heroKnown = GetHero() != nullptr;
    // The sounds are measured from the hero and are skipped without one; the rocks have moved all
    // the same.
    for (size_t slot = 0; slot < RollingRocks::kSlots && heroKnown; ++slot) {
        if (step.knocked[slot])
            Knock(m_rocks.At(slot), slope, services.sounds);
        if (m_rocks.At(slot).state == RollingRocks::State::Rolling)
            Rumble(slot, slope, services.sounds);
    }
}

void RockDodgeSlope::UpdatePiece(const EngineServices& services)
{
    // The hit counts in every state: stopped rocks still hurt.
    ReactToHit(services);
    if (State() == kRunState)
        if (const std::optional<SlopeGeometry> slope = Geometry())
            DropAndMove(*slope, services);
    // Runs in every state and on every heading, unlike the rocks.
    StepMove(services);
}

// --- Drawing ---------------------------------------------------------------------

RockDodgeSlopeView::Scene RockDodgeSlope::ViewScene() const
{
    return {{m_position, m_heading, GetColour()}, m_pieces, m_dropHeight, m_rocks, Geometry(), m_frustum};
}

void RockDodgeSlope::Render(const EngineServices& services, const Frustum& frustum)
{
    // The draw passes take no frustum of their own, so ViewScene reads it from here. The pointer
    // is borrowed for this call only and cleared afterwards, so it cannot outlive the caller's
    // frustum.
    m_frustum = &frustum;
    LevelPiece::Render(services, frustum);
    m_frustum = nullptr;
}

void RockDodgeSlope::RenderPlain(const EngineServices& services)
{
    // The plain pass learns only whether there is a shadow; the blended pass receives the shadow
    // itself.
    m_view.DrawPlain(services, ViewScene(), m_shadow.IsOn());
}

void RockDodgeSlope::RenderBlended(const EngineServices& services)
{
    m_view.DrawBlended(services, ViewScene(), m_shadow, m_heroCopy.y, m_tilt);
}

void RockDodgeSlope::DrawOnMap(Texman&, InputDevice&, CameraList&)
{
    const LevelHero* hero = GetHero();
    // The outline is set up from the hero's position, so without a hero nothing is drawn.
    if (!hero)
        return;
    MapOutline::Begin(*this, hero->GetPosition());
    RockDodgeSlopeView::DrawMapOutline(m_pieces, MapScale());
    MapOutline::End();
}
