/*
 * Runs a path tile with a spinning bar that hurts the hero, makes sounds and can turn see-through.
 * A touch found in Collide is only stored; the next UpdatePiece hands it to the hero, because
 * dealing damage needs the engine services. That update then spins the bar before choosing sounds
 * and placing the hit points, so both follow the new angle. The bar's alpha decides which of the
 * two drawing passes shows it, and the walkway itself is left to PathTile.
 */
#include "Glowmarsh/objects/obstacles/SpikesObstacle.h"

#include <GL/gl.h>

#include "Base/Content/ObstacleContent.h"
#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/piece/CavernModelPath.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "Glowmarsh/objects/tiles/PathClamp.h"
#include "Glowmarsh/objects/tiles/StraightTileShape.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/View/CameraList.h"

namespace {

constexpr SpinFrame kTileFrame{0.02f, 5.5f, {4.1f, 1.5f}, -3.0f, 3.0f};
constexpr PathContent::Model kPost[] = {{ObstacleContent::kSpikesPost.name, ObstacleContent::kSpikesPost.file}};
constexpr float kBandVolume = 50.0f;
constexpr float kSwishVolume = 75.0f;
constexpr float kSpikesHub = 5.625f;
// Ids of the block taken without effect, by their offset from its base.
constexpr int32_t kConsumedFirst = 16;
constexpr int32_t kConsumedLast = 19;

constexpr TileTraits kSpikesTraits{
    .piece = {.typeId = LevelTypeIds::kSpikesObstacle,
              .onState = SpikesObstacle::kOnState,
              .layout = PieceLayout::B,
              .horizontalStep = 12.5f,
              .verticalStep = 2.5f,
              .stateCodes = StateCodes::Any,
              .nudgesNeedOnFlag = true},  // the tile is moved and turned only while switched on
    .baseName = ObstacleContent::kSpikesBase.name,
    .baseFile = ObstacleContent::kSpikesBase.file,
    .decorations = kPost,
    .caps = StraightTileShape::kCaps,
    .outline = StraightTileShape::kOutline,
    .fades = false,
    .maskWithDecoration = false,
    .shadowTexture = "Shadow",
    .shadowNeedsOpaqueHero = false,
    .detailOnlyNear = false,
    .exactTurnWrap = true,
};

}  // namespace

SpikesObstacle::SpikesObstacle() : PathTile(kSpikesTraits), m_bar(kTileFrame)
{
    SetEndCaps(true);
}

bool SpikesObstacle::HandleClassMessage(const GameMessage& message)
{
    // Offsets 16 to 19 stop here: with a base of 100, ids 116 to 119 never reach ForwardToManager.
    const int32_t offset = message.id - Block().Base();
    if (offset >= kConsumedFirst && offset <= kConsumedLast)
        return true;
    return ForwardToManager(message);
}

bool SpikesObstacle::Collide(Vector3& hero, SoundManager& sounds)
{
    if (Box().Holds(m_position, hero) && PathClamp::IsGridHeading(m_heading)) {
        // The points are placed again for the position passed in, since UpdatePiece placed them
        // for the hero copy.
        m_bar.PlaceHitPoints(m_position, m_heading, hero);
        if (m_bar.Touches(hero, kPointsLowered) && GetHero() && m_damageWatch.ElapsedMs() > kDamagePeriodMs) {
            if (const std::optional<float> damage = kDamage.At(m_difficulty))
                m_pending = damage;
            // The wait starts again even if this difficulty yields no damage. A stored hit is
            // replaced by a later one, not added to it.
            m_damageWatch.Start();
        }
    }
    // The floor test runs whether or not the spikes touched, and it alone decides the result.
    return PathTile::Collide(hero, sounds);
}

void SpikesObstacle::AfterHeroLookup(const EngineServices& services)
{
    PathTile::AfterHeroLookup(services);
    // Starting the watch here means a touch counts only after more than 400 ms from this point.
    m_damageWatch.Start();
}

void SpikesObstacle::Sounds(SoundManager& sounds)
{
    // With no distance to the hero, nothing is started, stopped or changed in volume.
    const std::optional<float> d = m_bar.HeroInRange(m_position, HeroCopy());
    if (!d)
        return;
    const SpinningBar::Band band = SpinningBar::BandOf(m_bar.Phase());
    const PieceSound& sound = band == SpinningBar::Band::Start ? m_start
                            : band == SpinningBar::Band::Stop  ? m_stop
                                                               : m_loop;
    const auto playing = [&sounds](const PieceSound& s) { return s.Id() != 0 && sounds.IsSoundPlaying(s.Id()); };
    if (band == SpinningBar::Band::Loop) {
        // The loop waits until the start and stop clips have finished, so they do not overlap.
        if (!playing(m_start) && !playing(m_stop) && !playing(m_loop) && m_loop.Id() != 0)
            sounds.PlaySound(m_loop.Id());
    } else if (!playing(sound) && sound.Id() != 0) {
        // The loop has no end of its own, so it is stopped before the start or stop clip plays.
        if (m_loop.Id() != 0)
            sounds.StopSound(m_loop.Id());
        sounds.PlaySound(sound.Id());
    }
    // Volume falls in a straight line with distance: 50 at the bar, 25 at half the hearing range.
    // The swish below does the same from 75.
    if (sound.Id() != 0)
        sounds.SetSoundVolume(sound.Id(), (SpinningBar::kHearingRange - *d) / SpinningBar::kHearingRange * kBandVolume);
    if (m_bar.Swish(m_heading, m_position, HeroCopy()) && m_swish.Id() != 0) {
        sounds.PlaySound(m_swish.Id());
        sounds.SetSoundVolume(m_swish.Id(), (SpinningBar::kHearingRange - *d) / SpinningBar::kHearingRange * kSwishVolume);
    }
}

void SpikesObstacle::UpdatePiece(const EngineServices& services)
{
    if (m_pending) {
        if (LevelHero* hero = GetHero())
            hero->TakeDamage(*m_pending, services);
        // Cleared even when there is no hero, so an old hit cannot land on one found later.
        m_pending.reset();
    }
    const float fps = services.frameRate.GetFPS();
    m_bar.Spin(fps);
    Sounds(services.sounds);
    m_bar.PlaceHitPoints(m_position, m_heading, HeroCopy());
    const LevelHero* hero = GetHero();
    // A missing hero counts as not being in a cinematic.
    m_bar.SeeThrough(services.cameras.GetActiveCamera(), HeroCopy(), m_position, hero && hero->IsInCinematic());
    PathTile::UpdatePiece(services);
}

void SpikesObstacle::LoadExtras(const EngineServices& services)
{
    m_spikes.Load(services, CavernModelPath(ObstacleContent::kTileSpikes.file), ObstacleContent::kTileSpikes.name);
    m_start.Load(services, "SpikesStart", ObstacleContent::kSpinStartFile, PieceSound::kPlayOnce);
    m_loop.Load(services, "SpikesLoop", ObstacleContent::kFanHumFile, PieceSound::kLoop);
    m_stop.Load(services, "SpikesEnd", ObstacleContent::kSpinStopFile, PieceSound::kPlayOnce);
    m_swish.Load(services, "SpikesSwish", ObstacleContent::kSwishFile, PieceSound::kPlayOnce);
}

void SpikesObstacle::ReleaseExtras(const EngineServices& services)
{
    m_spikes.Release(services);
    for (PieceSound* sound : {&m_start, &m_loop, &m_stop, &m_swish}) {
        // An id of 0 is skipped as not loaded; a playing sound is stopped before its resource is
        // released.
        if (sound->Id() != 0)
            services.sounds.StopSound(sound->Id());
        sound->Release(services);
    }
}

// In the tile's frame: the bar turns about its axis on top of the post.
void SpikesObstacle::DrawSpikes(const EngineServices& services, float alpha) const
{
    const Colour& colour = GetColour();
    glColor4f(colour.r, colour.g, colour.b, alpha);
    // No matrix is pushed here: the steps after the draw undo these in reverse order, so a change
    // to one needs its opposite changed too. Both turns are about x and simply add up: a bar angle
    // of 30 draws the model at 120.
    glTranslatef(0.0f, kSpikesHub, 0.0f);
    glRotatef(m_bar.Angle(), 1.0f, 0.0f, 0.0f);
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    m_spikes.Draw(services);
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(-m_bar.Angle(), 1.0f, 0.0f, 0.0f);
    glTranslatef(0.0f, -kSpikesHub, 0.0f);
}

// Called inside the tile's transform.
void SpikesObstacle::DrawPlainExtras(const EngineServices& services)
{
    // Exactly 1 belongs to this pass and values between 0 and 1 to the blended one, so the bar is
    // not drawn twice.
    if (m_bar.Alpha() == 1.0f)
        DrawSpikes(services, GetColour().a);
}

void SpikesObstacle::DrawBlendedExtras(const EngineServices& services)
{
    if (m_bar.Alpha() == 1.0f || !(m_bar.Alpha() > 0.0f))
        return;
    // This pass sets up the tile's placement itself, where the plain one is already inside it.
    const ScopedPlacement placed(m_position, m_heading);
    // Depth writes are off so that the see-through bar does not hide things drawn behind it
    // afterwards; they must come back on for later drawing.
    glDepthMask(GL_FALSE);
    DrawSpikes(services, m_bar.Alpha());
    glDepthMask(GL_TRUE);
}
