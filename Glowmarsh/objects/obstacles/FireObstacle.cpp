/*
 * Builds a path tile whose three burners shoot flames across it, and hurts a hero caught in one.
 * Requests to start or stop the cycle wait for UpdatePiece, which has the services to carry them
 * out. Collide marks the burners whose box holds the hero, and UpdatePiece turns a mark on a
 * burning flame into damage before its loop steps the burners. Offsets, boxes and azimuths turn
 * with the tile, while sound points and burn marks are worked out from the unturned table and the
 * heading.
 */
#include "Glowmarsh/objects/obstacles/FireObstacle.h"

#include <GL/gl.h>

#include "Base/Content/ObstacleContent.h"
#include "Base/Content/PathContent.h"
#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/obstacles/ObstacleEmitters.h"
#include "Glowmarsh/objects/piece/HeadingTurn.h"
#include "Glowmarsh/objects/piece/ParticleEmitters.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "Glowmarsh/objects/tiles/PathClamp.h"
#include "Glowmarsh/objects/tiles/StraightTileShape.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Particles/ParticleSystem.h"
#include "torvStatic/Runtime/FrameRateController.h"

namespace {

// The ids of the block beyond the common scheme, by their offset from its base.
namespace FireOffset {
constexpr int32_t kStartCycle = 10;
constexpr int32_t kStopCycle = 11;
constexpr int32_t kLightFirst = 17;  // 17, 18, 19: burner 1, 2, 3 lit
constexpr int32_t kLightAll = 20;    // all lit and held
constexpr int32_t kOutFirst = 27;    // 27, 28, 29: burner 1, 2, 3 out
constexpr int32_t kConsumed = 30;
constexpr int32_t kInFlameFirst = 31;  // 31, 32, 33: the hero marked in a burner's flame
}  // namespace FireOffset

constexpr PathContent::Model kScenery[] = {{ObstacleContent::kFireScenery.name, ObstacleContent::kFireScenery.file}};

// The burners at heading 0: where each flame starts, which way it shoots (azimuth; polar
// 90, level), its hit box across the walkway and the z of its burn mark and sound point.
struct BurnerPlace {
    Vector3 emitter;
    float azimuth;
    TileBox box;
    float z;
    float phase;
};
constexpr float kFlamePolar = 90.0f;
// Burner 2 sits on the opposite side, and the phases spread the ignitions: with 2500 ms intervals
// and a steady rate, burner 3 lights after about 850 ms, burner 2 after 1675 and burner 1 after
// 2500.
const BurnerPlace kPlaces[FireObstacle::kBurners] = {
    {{2.85f, 0.8f, 2.45f}, 270.0f, {-6.25f, -0.1f, 1.825f, 6.25f, 5.0f, 3.075f}, 2.45f, 0.0f},
    {{-2.85f, 0.8f, 0.0f}, 90.0f, {-6.25f, -0.1f, -0.625f, 6.25f, 5.0f, 0.625f}, 0.0f, 0.33f},
    {{2.85f, 0.8f, -2.45f}, 270.0f, {-6.25f, -0.1f, -3.075f, 6.25f, 5.0f, -1.825f}, -2.45f, 0.66f},
};
constexpr const char* kStartSounds[] = {"Fire1BurnStart", "Fire2BurnStart", "Fire3BurnStart"};
constexpr const char* kLoopSounds[] = {"Fire1BurnLoop", "Fire2BurnLoop", "Fire3BurnLoop"};

constexpr TileTraits kFireTraits{
    .piece = {.typeId = LevelTypeIds::kFireObstacle,
              .onState = FireObstacle::kOnState,
              .layout = PieceLayout::B,
              .horizontalStep = 12.5f,
              .verticalStep = 2.5f,
              .stateCodes = StateCodes::Any},
    .baseName = ObstacleContent::kFireBase.name,
    .baseFile = ObstacleContent::kFireBase.file,
    .decorations = kScenery,
    .caps = StraightTileShape::kCaps,
    .outline = StraightTileShape::kOutline,
    .fades = false,
    .maskWithDecoration = false,
    .shadowTexture = "Shadow",
    .shadowNeedsOpaqueHero = false,
    .detailOnlyNear = false,
    .exactTurnWrap = true,
    .boxAbove = FireObstacle::kBoxAbove,
};

}  // namespace

FireObstacle::FireObstacle() : PathTile(kFireTraits)
{
    SetEndCaps(true);
    for (size_t i = 0; i < kBurners; ++i) {
        m_burners[i].SetProgress(kPlaces[i].phase);
        m_boxes[i] = kPlaces[i].box;
        m_offsets[i] = kPlaces[i].emitter;
        m_azimuths[i] = kPlaces[i].azimuth;
    }
}

Vector3 FireObstacle::EmitterPosition(size_t burner) const
{
    return m_position + m_offsets.at(burner);
}

void FireObstacle::TurnAttached(float polarDegrees)
{
    for (size_t i = 0; i < kBurners; ++i) {
        // Turns the stored offset in place, so each call adds to the turns already made instead of
        // starting from heading 0.
        HeadingTurn::Turn(m_offsets[i].x, m_offsets[i].z, polarDegrees);
        m_boxes[i].Turn(polarDegrees);
    }
    AimFlames();
}

// Level flames at the four headings; at any other heading they keep their aim.
void FireObstacle::AimFlames()
{
    if (!PathClamp::IsGridHeading(m_heading))
        return;
    for (size_t i = 0; i < kBurners; ++i) {
        // Starts from the table, so the aim does not add up over several turns. At heading 270
        // burner 2 gets 90 - 270 = -180, which becomes 180; adding 360 once is enough for the four
        // headings.
        float azimuth = kPlaces[i].azimuth - m_heading;
        if (azimuth < 0.0f)
            azimuth += 360.0f;
        m_azimuths[i] = azimuth;
        // If no emitter is found, the azimuth stored above still counts: LoadExtras creates the
        // flame with it.
        if (ParticleSystem* flame = m_particles.Find(m_emitterIds[i]))
            flame->SetDirection(kFlamePolar, azimuth);
    }
}

void FireObstacle::SetHeading(float degrees)
{
    // The base goes first because AimFlames reads m_heading. The offsets turn by the negative
    // angle, as in TurnForward, where a quarter turn is -90.
    PathTile::SetHeading(degrees);
    TurnAttached(-degrees);
}

void FireObstacle::TurnBackward()
{
    PathTile::TurnBackward();
    TurnAttached(90.0f);
}

void FireObstacle::TurnForward()
{
    PathTile::TurnForward();
    TurnAttached(-90.0f);
}

void FireObstacle::OnStateChanged(int32_t)
{
    switch (State()) {
    case kOffState:
        // Off leaves the cycling flags alone, so a running cycle can light the flames again;
        // StopCycle is what ends it.
        for (FireBurner& burner : m_burners)
            burner.SetBurning(false);
        m_hold = false;
        break;
    // Only noted here, since StartCycle needs the services, which this call does not receive.
    case kStartState: m_startRequest = true; break;
    case kStopState: m_stopRequest = true; break;
    case kHoldState:
        for (FireBurner& burner : m_burners)
            burner.SetBurning(true);
        m_hold = true;
        break;
    default: break;  // a code, not one of our enums: the on code and any other are stored only
    }
}

void FireObstacle::StartCycle(const EngineServices& services)
{
    // The progress is not reset, so the burners go on from the phase they were given or from where
    // the last cycle stopped. The hold must end too, as UpdatePiece steps no burner in its loop
    // while it is on.
    for (FireBurner& burner : m_burners)
        burner.SetCycling(true);
    m_hold = false;
    StepBurner(0, services);
    // A start can also come as a message, which sets the request without storing a state, so the
    // code is stored here.
    StoreState(kStartState);
    m_startRequest = false;
}

void FireObstacle::StopCycle()
{
    // Both flags are cleared: with cycling left on, a later step would light the flame again.
    for (FireBurner& burner : m_burners) {
        burner.SetBurning(false);
        burner.SetCycling(false);
    }
    StoreState(kStopState);
    m_stopRequest = false;
}

bool FireObstacle::HandleClassMessage(const GameMessage& message)
{
    // Ids are read relative to the block's base: offset 18 minus 17 gives index 1, the second
    // burner. Offset 30 is taken without effect, and an offset with no branch here goes to the
    // manager.
    const int32_t offset = message.id - Block().Base();
    if (offset == FireOffset::kStartCycle) {
        m_startRequest = true;
    } else if (offset == FireOffset::kStopCycle) {
        m_stopRequest = true;
    } else if (offset >= FireOffset::kLightFirst && offset < FireOffset::kLightFirst + 3) {
        // Lights the flame without starting its burn watch. Outside the cycle no Step checks the
        // burn time, so it stays lit until something else puts it out.
        m_burners[offset - FireOffset::kLightFirst].SetBurning(true);
    } else if (offset == FireOffset::kLightAll) {
        for (FireBurner& burner : m_burners)
            burner.SetBurning(true);
        m_hold = true;
    } else if (offset >= FireOffset::kOutFirst && offset < FireOffset::kOutFirst + 3) {
        m_burners[offset - FireOffset::kOutFirst].SetBurning(false);
    } else if (offset >= FireOffset::kInFlameFirst && offset < FireOffset::kInFlameFirst + 3) {
        m_burners[offset - FireOffset::kInFlameFirst].heroInFlame = true;
    } else if (offset != FireOffset::kConsumed) {
        return ForwardToManager(message);
    }
    return true;
}

bool FireObstacle::Collide(Vector3& hero, SoundManager& sounds)
{
    // The flame marks change only while the hero is on the tile.
    if (Box().Holds(m_position, hero)) {
        // All three marks are rewritten together, so walking from one flame into another clears
        // the old mark.
        for (size_t i = 0; i < kBurners; ++i)
            m_burners[i].heroInFlame = m_boxes[i].Holds(m_position, hero);
    }
    return PathTile::Collide(hero, sounds);
}

void FireObstacle::AfterHeroLookup(const EngineServices& services)
{
    PathTile::AfterHeroLookup(services);
    // The first hit can come no sooner than 400 ms after this start.
    m_damageWatch.Start();
}

void FireObstacle::PauseClocks(bool paused)
{
    // A paused watch keeps its reading, so a pause does not use up a flame's burn time.
    for (FireBurner& burner : m_burners)
        burner.PauseClock(paused);
}

void FireObstacle::DealDamage(const EngineServices& services)
{
    if (!(m_damageWatch.ElapsedMs() > kDamagePeriodMs))
        return;
    for (FireBurner& burner : m_burners) {
        // A mark on a dark burner is kept, so a hero already standing there when it lights can be
        // hit without a new Collide.
        if (!burner.heroInFlame || !burner.IsBurning())
            continue;
        if (LevelHero* hero = GetHero()) {
            if (hero->GetHealth() > 0) {
                // A difficulty other than 1, 2 or 3 takes no health, yet the watch restarts and
                // the mark is cleared as for a real hit.
                if (const std::optional<float> damage = kDamage.At(m_difficulty))
                    hero->TakeDamage(*damage, services);
                m_damageWatch.Start();
            }
            // Used up even when the hero has no health left; the burner has to be marked again
            // before it can hurt him anew.
            burner.heroInFlame = false;
        }
    }
}

// The sound point of a burner: its mark's middle on the walkway at the four headings.
Vector3 FireObstacle::SoundPoint(size_t burner) const
{
    // Worked out afresh from the table, with x 0 as the walkway's middle: at heading 180 burner 1
    // goes from z 2.45 to -2.45.
    float x = 0.0f;
    float z = kPlaces[burner].z;
    HeadingTurn::Turn(x, z, -m_heading);
    return m_position + Vector3(x, 0.0f, z);
}

void FireObstacle::StepBurner(size_t burner, const EngineServices& services)
{
    const std::optional<float> loudness =
        FireBurner::Loudness(BurnerVoice::PathBurner, SoundPoint(burner), m_heading, GetHero());
    m_lastSteps[burner] = m_burners[burner].Step(services.frameRate.GetFPS(), loudness, services.sounds);
}

void FireObstacle::UpdatePiece(const EngineServices& services)
{
    // Start is handled before stop, so with both requests pending the burners end up stopped.
    if (m_startRequest)
        StartCycle(services);
    if (m_stopRequest)
        StopCycle();
    // Runs before the loop below, so a flame that goes out there can still hurt in this update.
    DealDamage(services);
    // Cleared first so that a burner not stepped below reports nothing instead of its older
    // events.
    m_lastSteps = {};
    // A hold freezes the progress and skips the burn time check, which is why held flames stay
    // lit.
    if (!m_hold)
        for (size_t i = 0; i < kBurners; ++i)
            if (m_burners[i].IsCycling())
                StepBurner(i, services);
    PathTile::UpdatePiece(services);
    // Comes after the base update so that the flames take the position it left.
    for (size_t i = 0; i < kBurners; ++i)
        if (ParticleSystem* flame = m_particles.Find(m_emitterIds[i])) {
            const Vector3 at = EmitterPosition(i);
            flame->SetPosition(at.x, at.y, at.z);
        }
}

void FireObstacle::LoadExtras(const EngineServices& services)
{
    m_burnMark.Load(services, "BurnMark", "Data\\Models\\Cavern\\Images\\Path_Burn.png");
    for (size_t i = 0; i < kBurners; ++i) {
        FireBurner& burner = m_burners[i];
        // Add fills in the id by which AimFlames and UpdatePiece find the flame again. The list
        // owns the emitter; the burner only borrows it.
        burner.SetEmitter(ParticleEmitters::Add(m_particles, ParticleEmitters::NameOf(GetName(), static_cast<int>(i)),
                                                ObstacleEmitters::kFlame, EmitterPosition(i), kFlamePolar,
                                                m_azimuths[i], services, m_emitterIds[i]));
        burner.LoadSounds(services, kStartSounds[i], kLoopSounds[i]);
        // Not idle: the emitter is new, and this call gives it the particle count for a flag that
        // was set before loading.
        burner.SetBurning(burner.IsBurning());
        burner.heroInFlame = false;
    }
    m_particles.UpdateAll(services.frameRate.GetFPS());
}

void FireObstacle::ReleaseExtras(const EngineServices& services)
{
    m_burnMark.Release(services);
    for (FireBurner& burner : m_burners) {
        // Sounds stop while their ids are still held, and the burners let go of the emitters
        // before the list removes them, so none keeps a pointer to one that is gone.
        burner.StopSounds(services.sounds);
        burner.ReleaseSounds(services);
        burner.SetEmitter(nullptr);
    }
    m_particles.RemoveAll(services.textures);
}

// One scorched strip across the walkway per burner, lit or not.
void FireObstacle::DrawBurnMarks() const
{
    const ScopedPlacement placed(m_position, m_heading);
    glColor4f(1.0f, 1.0f, 1.0f, 0.25f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_burnMark.GlName());
    glBegin(GL_QUADS);
    for (size_t i = 0; i < kBurners; ++i) {
        // The unturned z serves here because the placement above already applies the tile's
        // position and heading.
        const float z = kPlaces[i].z;
        // Burners 1 and 3 scorch from x 4 to -3, burner 2 (on the other side) from 3 to -4.
        const bool fromPlusX = kPlaces[i].azimuth == 270.0f;
        const float near = fromPlusX ? 4.0f : 3.0f;
        const float far = fromPlusX ? -3.0f : -4.0f;
        // Puts u 0 on the side the flame comes from: x 4 for burners 1 and 3, x -4 for burner 2,
        // whose texture is therefore mirrored.
        const float uNear = fromPlusX ? 0.0f : 1.0f;
        glTexCoord2f(uNear, 0.0f);
        glVertex3f(near, 0.025f, z - 0.625f);
        glTexCoord2f(1.0f - uNear, 0.0f);
        glVertex3f(far, 0.025f, z - 0.625f);
        glTexCoord2f(1.0f - uNear, 1.0f);
        glVertex3f(far, 0.025f, z + 0.625f);
        glTexCoord2f(uNear, 1.0f);
        glVertex3f(near, 0.025f, z + 0.625f);
    }
    glEnd();
}

void FireObstacle::DrawBlendedExtras(const EngineServices& services)
{
    // The marks go first so that the flames are drawn over them.
    DrawBurnMarks();
    ParticleEmitters::StepAndDraw(m_particles, services.frameRate.GetFPS(), !m_paused);
}
