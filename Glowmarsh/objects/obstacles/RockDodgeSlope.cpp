#include "Glowmarsh/objects/obstacles/RockDodgeSlope.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "Base/Content/ObstacleContent.h"
#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/CavernModelPath.h"
#include "Glowmarsh/objects/FloorTilt.h"
#include "Glowmarsh/objects/HeadingTurn.h"
#include "Glowmarsh/objects/MapOutline.h"
#include "Glowmarsh/objects/PathClamp.h"
#include "Glowmarsh/objects/ScopedPlacement.h"
#include "Glowmarsh/objects/ShadowQuad.h"
#include "Glowmarsh/objects/obstacles/RockDodgeFloor.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/View/Frustum.h"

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
constexpr float kPieceSphere = 10.0f;
constexpr float kRockSphere = 3.0f;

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

std::string Numbered(std::string_view stem, int number)
{
    return std::string(stem) + (number < 10 ? "0" : "") + std::to_string(number);
}

float Distance(const Vector3& a, const Vector3& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

RockDodgeSlope::RockDodgeSlope() : LevelPiece(kRockDodgeSlopeTraits) {}

void RockDodgeSlope::SetPieceCount(int32_t pieces)
{
    if (pieces > 2 && pieces <= kMaxPieces)
        m_pieces = pieces;
}

void RockDodgeSlope::SetRockInterval(float ms)
{
    if (ms > 0.0f)
        m_intervalMs = ms;
}

void RockDodgeSlope::SetDropHeight(float height)
{
    if (height > 5.0f)
        m_dropHeight = height;
}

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
    namespace C = ObstacleContent;
    m_rock.Load(services, CavernModelPath(C::kDodgeRock.file), C::kDodgeRock.name);
    m_incline.Load(services, CavernModelPath(C::kDodgeIncline.file), C::kDodgeIncline.name);
    m_inclineStart.Load(services, CavernModelPath(C::kDodgeInclineStart.file), C::kDodgeInclineStart.name);
    m_inclineEnd.Load(services, CavernModelPath(C::kDodgeInclineEnd.file), C::kDodgeInclineEnd.name);
    m_broken.Load(services, CavernModelPath(C::kDodgeBroken.file), C::kDodgeBroken.name);
    const int start = std::rand() % 6 + 1;
    m_startDecoration.Load(services, CavernModelPath(Numbered("Path_Slope_StartCap_", start)),
                           Numbered("CavPathSlopeStart", start));
    const int end = std::rand() % 6 + 1;
    m_endDecoration.Load(services, CavernModelPath(Numbered("Path_Slope_EndCap_", end)),
                         Numbered("CavPathSlopeEnd", end));
    for (int i = 0; i < 6; ++i)
        m_middleDecorations[static_cast<size_t>(i)].Load(services, CavernModelPath(Numbered("Path_Slope_", i + 1)),
                                                         Numbered("CavPathSlope", i + 1));
    for (int32_t i = 0; i <= m_pieces - 3; ++i)
        m_variants[static_cast<size_t>(i)] = std::rand() % 6;

    Vector3 low, high;
    if (m_incline.Extents(low, high)) {
        m_extentMin = low.x;
        m_extentMax = high.x;
    }
    const float laneHeight = F::kPieceRise * static_cast<float>(m_pieces - 1) + m_dropHeight;
    const float laneAlong = F::kPieceLength * static_cast<float>(m_pieces - 1) + 4.0f;
    for (size_t lane = 0; lane < RollingRocks::kLanes; ++lane)
        m_laneStarts[lane] = Vector3((static_cast<float>(lane) - 1.0f) * kLaneSpacing, laneHeight, -laneAlong);

    m_bounce.Load(services, "RockDodgeBounce", ObstacleContent::kDodgeBounceFile, PieceSound::kPlayOnce);
    for (PieceSound& rumble : m_rumbles)
        rumble.Load(services, "RockDodgeRumble", ObstacleContent::kDodgeRumbleFile,
                    PieceSound::kPlayOnce);
    m_rockShadow.Load(services, "RockShadow", "Data\\Images\\WumpetShadow.png");
    m_shadow.Load(services, "SWumpShadow");
    m_shadow.SetMaskOpaque(m_broken.DrawsOpaque() && m_inclineStart.DrawsOpaque() && m_incline.DrawsOpaque() &&
                           m_inclineEnd.DrawsOpaque());
}

void RockDodgeSlope::ReleaseResources(const EngineServices& services)
{
    for (PieceModel* model : {&m_rock, &m_incline, &m_inclineStart, &m_inclineEnd, &m_broken, &m_startDecoration,
                              &m_endDecoration})
        model->Release(services);
    for (PieceModel& model : m_middleDecorations)
        model.Release(services);
    m_shadow.Release(services);
    m_rockShadow.Release(services);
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
    m_tilt = (m_heading == 0.0f || m_heading == 90.0f) ? tilt : -tilt;
    if (LevelHero* hero = GetHero()) {
        hero->SetPitch(alongZ ? m_tilt : 0.0f);
        hero->SetRoll(alongZ ? 0.0f : m_tilt);
    }
}

std::optional<float> RockDodgeSlope::PlaceHero(Vector3& hero, const SlopeAxis& axis, bool& placed)
{
    const float across = axis.Across(m_position, hero);
    const float s = axis.Along(m_position, hero);
    const float y = m_position.y;
    const bool onPiece = across >= m_extentMin && across <= m_extentMax && hero.y >= y - kDodgeBandBelow &&
                         hero.y <= y + F::kPieceRise * static_cast<float>(m_pieces) && s >= -F::kHalfPiece &&
                         s <= F::TopEnd(m_pieces);
    if (!onPiece)
        return std::nullopt;
    PathClamp::Straight(m_heading, m_position, hero);
    const std::optional<DodgeFloor> floor = F::At(s, m_pieces);
    if (!floor)
        return std::nullopt;  // the break: the hero falls
    if (floor->tilt)
        LeanHero(axis, *floor->tilt);
    const float floorY = y + floor->offset;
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
    const bool near = std::fabs(across) <= kDodgeShadowReach && hero.y >= y - kDodgeShadowBelow &&
                      hero.y <= y + F::kPieceRise * static_cast<float>(m_pieces) && s >= -kShadowRunOn &&
                      s <= F::kPieceLength * static_cast<float>(m_pieces) + kShadowRunOn;
    const float lift = floorY == y ? 0.05f : 0.1f;
    m_shadow.Place(near, Vector3(hero.x, floorY + lift, hero.z));
}

bool RockDodgeSlope::Collide(Vector3& hero, SoundManager&)
{
    m_heroCopy = hero;
    bool placed = false;
    float floorY = m_position.y;
    const std::optional<SlopeAxis> axis = SlopeAxis::Of(m_heading);
    if (axis)
        floorY = PlaceHero(hero, *axis, placed).value_or(m_position.y);
    DecideShadow(hero, axis, floorY);
    if (m_rocks.Touches(hero)) {
        m_hit = true;
        return false;
    }
    return placed;
}

// --- Update ----------------------------------------------------------------------

void RockDodgeSlope::AfterHeroLookup(const EngineServices&)
{
    m_dropWatch.Start();
}

void RockDodgeSlope::PauseClocks(bool paused)
{
    if (paused)
        m_dropWatch.Pause();
    else
        m_dropWatch.Resume();
}

void RockDodgeSlope::ReactToHit(const EngineServices& services)
{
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
    const bool uphill = rockAlong > heroAlong;
    const bool playing = rumble.IsPlaying(sounds);
    // At 270 a playing rumble keeps the volume it started with.
    if (m_heading == 270.0f && playing)
        return;
    float volume = 0.0f;
    if (uphill) {
        volume = 100.0f * std::pow(0.02f * (50.0f - d), 2.0f);
    } else if (m_heading == 0.0f) {
        volume = 100.0f * 0.08f * (12.5f - d) * 0.08f * (10.0f - d);
    } else {
        volume = 100.0f * std::pow(0.08f * (12.5f - d), 2.0f);
    }
    const bool inReach = d < (uphill ? kRumbleUphill : kRumblePast);
    if (m_heading == 270.0f) {
        if (inReach)
            sounds.PlaySound(rumble.Id());
        sounds.SetSoundVolume(rumble.Id(), volume);
        return;
    }
    if (!inReach)
        return;
    if (!playing)
        sounds.PlaySound(rumble.Id());
    sounds.SetSoundVolume(rumble.Id(), volume);
}

void RockDodgeSlope::DropAndMove(const SlopeGeometry& slope, const EngineServices& services)
{
    if (static_cast<float>(m_dropWatch.ElapsedMs()) > m_intervalMs) {
        std::array<Vector3, RollingRocks::kLanes> starts;
        for (size_t lane = 0; lane < RollingRocks::kLanes; ++lane)
            starts[lane] = LaneStart(lane);
        m_rocks.Drop(m_rocks.NextPattern(), starts);
        m_dropWatch.Restart();
    }
    const RollingRocks::Step step = m_rocks.Move(slope, services.frameRate.GetFPS());
    const bool heroKnown = GetHero() != nullptr;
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
    StepMove(services);
}

// --- Drawing ---------------------------------------------------------------------

Vector3 RockDodgeSlope::PieceCentre(int32_t piece) const
{
    const std::optional<SlopeAxis> axis = SlopeAxis::Of(m_heading);
    if (!axis || piece == 0)
        return m_position;
    const float along = F::kPieceLength * static_cast<float>(piece);
    const int32_t rise = piece == m_pieces - 1 ? m_pieces - 2 : piece - 1;
    return Vector3(m_position.x + axis->uphillX * along, m_position.y + F::kPieceRise * static_cast<float>(rise),
                   m_position.z + axis->uphillZ * along);
}

bool RockDodgeSlope::Visible(const Vector3& centre, float radius) const
{
    return m_view == nullptr || m_view->IsSphereVisible(centre.x, centre.y, centre.z, radius);
}

void RockDodgeSlope::Render(const EngineServices& services, const Frustum& frustum)
{
    m_view = &frustum;
    LevelPiece::Render(services, frustum);
    m_view = nullptr;
}

// In the walkway's own transform. Off the four headings only the bottom piece shows.
void RockDodgeSlope::DrawBases(const EngineServices& services) const
{
    if (Visible(PieceCentre(0), kPieceSphere)) {
        m_broken.Draw(services);
        glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
        m_broken.Draw(services);
        glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
    }
    if (!SlopeAxis::Of(m_heading))
        return;
    for (int32_t k = 1; k < m_pieces; ++k) {
        if (!Visible(PieceCentre(k), kPieceSphere))
            continue;
        const bool last = k == m_pieces - 1;
        const PieceModel& model = k == 1 ? m_inclineStart : last ? m_inclineEnd : m_incline;
        glPushMatrix();
        glTranslatef(0.0f, F::kPieceRise * static_cast<float>(last ? m_pieces - 2 : k - 1),
                     -F::kPieceLength * static_cast<float>(k));
        model.Draw(services);
        glPopMatrix();
    }
}

void RockDodgeSlope::DrawDecorations(const EngineServices& services) const
{
    if (!SlopeAxis::Of(m_heading))
        return;
    for (int32_t k = 1; k < m_pieces; ++k) {
        if (!Visible(PieceCentre(k), kPieceSphere))
            continue;
        const bool last = k == m_pieces - 1;
        const PieceModel& model = k == 1 ? m_startDecoration
                                  : last ? m_endDecoration
                                         : m_middleDecorations[static_cast<size_t>(Variant(k))];
        glPushMatrix();
        glTranslatef(0.0f, F::kPieceRise * static_cast<float>(last ? m_pieces - 2 : k - 1),
                     -F::kPieceLength * static_cast<float>(k));
        model.Draw(services);
        glPopMatrix();
    }
}

void RockDodgeSlope::DrawRock(const RollingRocks::Rock& rock, const EngineServices& services) const
{
    const ScopedPlacement placed(rock.position, m_heading);
    glRotatef(rock.spinAngle, 1.0f, 0.0f, 0.0f);
    m_rock.Draw(services);
}

void RockDodgeSlope::RenderPlain(const EngineServices& services)
{
    const Colour& colour = GetColour();
    glPushMatrix();
    {
        const ScopedPlacement placed(m_position, m_heading);
        glColor4f(colour.r, colour.g, colour.b, colour.a);
        if (!m_shadow.IsOn())
            DrawBases(services);
        DrawDecorations(services);
    }
    const std::optional<SlopeGeometry> slope = Geometry();
    for (size_t slot = 0; slot < RollingRocks::kSlots && slope; ++slot) {
        const RollingRocks::Rock& rock = m_rocks.At(slot);
        const bool onSlope = rock.state == RollingRocks::State::Bouncing ||
                             (rock.state == RollingRocks::State::Rolling &&
                              slope->axis.Along(m_position, rock.position) > F::kBreakHalfWidth);
        if (onSlope && Visible(rock.position, kRockSphere))
            DrawRock(rock, services);
    }
    glPopMatrix();
}

void RockDodgeSlope::RenderBlended(const EngineServices& services)
{
    const std::optional<SlopeGeometry> slope = Geometry();
    if (slope) {
        const float h0 = slope->TopHeight() - 0.2f;
        // Fading in as they drop, fading out as they fall through the break.
        for (size_t slot = 0; slot < RollingRocks::kSlots; ++slot) {
            const RollingRocks::Rock& rock = m_rocks.At(slot);
            if (rock.state == RollingRocks::State::Dropping && Visible(rock.position, kPieceSphere)) {
                glColor4f(1.0f, 1.0f, 1.0f, 1.0f - (rock.position.y - h0) / m_dropHeight);
                DrawRock(rock, services);
            }
        }
        for (size_t slot = 0; slot < RollingRocks::kSlots; ++slot) {
            const RollingRocks::Rock& rock = m_rocks.At(slot);
            if (rock.state == RollingRocks::State::Rolling &&
                slope->axis.Along(m_position, rock.position) <= F::kBreakHalfWidth &&
                Visible(rock.position, kPieceSphere)) {
                glColor4f(1.0f, 1.0f, 1.0f, 1.0f - 0.2f * std::fabs(rock.position.y - m_position.y));
                DrawRock(rock, services);
            }
        }
    }
    if (m_shadow.IsOn()) {
        const Colour& c = GetColour();
        const float rgba[4] = {c.r, c.g, c.b, c.a};
        m_shadow.Draw(m_position, m_heading, rgba, m_heroCopy.y, [&] { DrawBases(services); },
                      Visible(m_shadow.Position(), kPieceSphere), FloorTilt::Of(m_heading, m_tilt));
    }
    if (slope)
        DrawRockShadows(*slope);
}

void RockDodgeSlope::DrawRockShadows(const SlopeGeometry& slope) const
{
    const float h0 = slope.TopHeight() - 0.2f;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_rockShadow.GlName());
    for (size_t slot = 0; slot < RollingRocks::kSlots; ++slot) {
        const RollingRocks::Rock& rock = m_rocks.At(slot);
        const Vector3& p = rock.position;
        float y = 0.0f, alpha = 1.0f, half = 1.0f;
        switch (rock.state) {
        case RollingRocks::State::Dropping: {
            const float over = p.y - h0;
            if (!(over < 10.0f) || !Visible(Vector3(p.x, h0 + 0.015f, p.z), kPieceSphere))
                continue;
            y = h0 + 0.015f;
            alpha = 1.0f - over / m_dropHeight;
            half = 0.5f + 0.5f * alpha;
            break;
        }
        case RollingRocks::State::Bouncing: {
            const float travelled = slope.LaneStartAlong() - slope.axis.Along(slope.origin, p);
            const float b = slope.TopHeight() - 0.25f - 0.2075f * travelled;
            if (!Visible(Vector3(p.x, b + 0.015f, p.z), kPieceSphere))
                continue;
            y = b + 0.005f;
            break;
        }
        case RollingRocks::State::Rolling:
            if (!Visible(Vector3(p.x, p.y - 0.85f, p.z), kPieceSphere))
                continue;
            y = p.y - 0.9f + (rock.tilt == 0.0f ? 0.05f : rock.tilt == 7.5f ? 0.1f : 0.0f);
            break;
        case RollingRocks::State::Idle: continue;
        }
        glColor4f(1.0f, 1.0f, 1.0f, alpha);
        const ScopedPlacement placed(Vector3(p.x, y, p.z), m_heading);
        glRotatef(rock.tilt, 1.0f, 0.0f, 0.0f);
        ShadowQuad::Draw(half);
    }
}

// The walkway's two sides, each piece's rise and the top's levelling out, at heading 0
// in outline units (two to a level unit).
void RockDodgeSlope::DrawOnMap(Texman&, InputDevice&, CameraList&)
{
    const LevelHero* hero = GetHero();
    if (!hero)
        return;
    const float scale = MapScale();
    MapOutline::Begin(*this, hero->GetPosition());
    for (const float side : {1.0f, -1.0f}) {
        glBegin(GL_LINE_STRIP);
        for (const auto& [x, z] : {std::pair{-12.5f, 12.5f}, {-12.5f, 8.0f}, {-6.25f, 7.0f}, {0.0f, 9.0f},
                                   {6.25f, 7.0f}, {12.5f, 8.5f}, {12.5f, 12.5f}})
            MapOutline::Vertex(x, side * z, scale);
        glEnd();
    }
    const int32_t m = m_pieces - 2;
    for (const float x : {-12.5f, 12.5f}) {
        glBegin(GL_LINE_STRIP);
        MapOutline::RaisedVertex(x, 2.5f, -37.5f, scale);
        MapOutline::RaisedVertex(x, 0.25f, -18.5f, scale);
        MapOutline::RaisedVertex(x, 0.0f, -12.5f, scale);
        glEnd();
        glBegin(GL_LINES);
        for (int32_t k = 1; k <= m_pieces - 3; ++k) {
            const float kf = static_cast<float>(k);
            MapOutline::RaisedVertex(x, 2.5f * kf + 2.5f, -25.0f * kf - 37.5f, scale);
            MapOutline::RaisedVertex(x, 2.5f * kf, -25.0f * kf - 12.5f, scale);
        }
        glEnd();
        const float mf = static_cast<float>(m);
        glBegin(GL_LINE_STRIP);
        MapOutline::RaisedVertex(x, 2.5f * mf + 2.5f, -25.0f * mf - 37.5f, scale);
        MapOutline::RaisedVertex(x, 2.5f * mf + 2.25f, -25.0f * mf - 31.5f, scale);
        MapOutline::RaisedVertex(x, 2.5f * mf, -25.0f * mf - 12.5f, scale);
        glEnd();
    }
    MapOutline::End();
}
