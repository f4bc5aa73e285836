/*
 * Spins a bar of spikes under a hover pad and hurts the hero in two steps: Collide tests the bar's
 * hit points against the hero's body and stores an amount, and the next UpdateHazard deals it.
 * UpdateHazard then turns the bar, sounds it by its phase and its distance from the hero, and sets
 * how see-through it is. That transparency picks the one draw pass that shows the spikes. Collide
 * and UpdateHazard both place the hit points afresh from the pad's position and heading.
 */
#include "Glowmarsh/objects/obstacles/HoverSpikesObstacle.h"

#include <GL/gl.h>

#include <algorithm>

#include "Base/Content/ObstacleContent.h"
#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "Glowmarsh/objects/tiles/PathClamp.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/View/CameraList.h"

namespace {

constexpr SpinFrame kHoverFrame{0.04f, 0.0f, {4.1f, 0.0f}, -10.0f, 3.0f};
constexpr TileBox kTestBox{-6.25f, -6.0f, -6.25f, 6.25f, 2.0f, 6.25f};
const Vector3 kSpikesEmitters[4] = {
    {-5.85f, -0.25f, 0.0f}, {5.85f, -0.25f, 0.0f}, {-5.75f, 2.75f, 0.0f}, {5.75f, 2.75f, 0.0f}};
constexpr float kJetStartSize = 2.0f;
constexpr float kHoverBandVolume = 50.0f;
constexpr float kHoverSwishVolume = 75.0f;
// Ids of the block taken without effect, by their offset from its base; B+10 and B+11
// are not the class's and go on to the manager.
constexpr int32_t kHoverConsumedFirst = 16;
constexpr int32_t kHoverConsumedLast = 19;

HoverTraits HoverSpikesTraits()
{
    HoverTraits traits;
    traits.typeId = LevelTypeIds::kHoverSpikesObstacle;
    traits.onState = HoverSpikesObstacle::kOnState;
    traits.offState = HoverSpikesObstacle::kOffState;
    traits.startState = HoverSpikesObstacle::kOffState;
    traits.pad = ObstacleContent::kSpikesPad;
    traits.lift = 0.5f;
    traits.humAbove = 3.0f;
    traits.humHeroRaise = HoverSpikesObstacle::kBodyRaise;
    return traits;
}

}  // namespace

HoverSpikesObstacle::HoverSpikesObstacle() : HoverPad(HoverSpikesTraits()), m_bar(kHoverFrame)
{
    m_box = kTestBox;
}

bool HoverSpikesObstacle::HandleClassMessage(const GameMessage& message)
{
    const int32_t offset = message.id - Block().Base();
    if (offset >= kHoverConsumedFirst && offset <= kHoverConsumedLast)
        return true;
    return ForwardToManager(message);
}

void HoverSpikesObstacle::TurnAttached(float polarDegrees, bool quarterTurn)
{
    // Only the placement turns the test box; the quarter turns leave it as it is.
    if (!quarterTurn)
        m_box.Turn(polarDegrees);
}

// The result is false even on a hit, and the base's own result is dropped: the spikes hurt but do
// not report a placement of the hero.
bool HoverSpikesObstacle::Collide(Vector3& heroPosition, SoundManager& sounds)
{
    HoverPad::Collide(heroPosition, sounds);
    // A pad turned off the grid headings never hurts, though its bar goes on spinning.
    if (!m_box.Holds(m_position, m_hero) || !PathClamp::IsGridHeading(m_heading))
        return false;
    const Vector3 body = m_hero + Vector3(0.0f, kBodyRaise, 0.0f);
    m_bar.PlaceHitPoints(m_position, m_heading, body);
    if (m_bar.Touches(body, 0.0f) && GetHero() && m_damageWatch.ElapsedMs() > kDamagePeriodMs) {
        // A difficulty without a damage value leaves m_pending as it was, yet the wait below still
        // starts. A new hit replaces an undealt one and does not add to it.
        if (const std::optional<float> damage = kDamage.At(m_difficulty))
            m_pending = damage;
        m_damageWatch.Start();
    }
    return false;
}

void HoverSpikesObstacle::BandSound(SoundManager& sounds)
{
    const SpinningBar::Band band = SpinningBar::BandOf(m_bar.Phase());
    const PieceSound* sound = band == SpinningBar::Band::Start ? &m_start
                            : band == SpinningBar::Band::Stop  ? &m_stop
                                                               : nullptr;
    // A sound still playing is left alone, otherwise it would start again at each update while the
    // bar stays in the band. The volume is therefore fixed when the sound starts.
    if (!sound || sound->Id() == 0 || sounds.IsSoundPlaying(sound->Id()))
        return;
    const Vector3 body = m_hero + Vector3(0.0f, kBodyRaise, 0.0f);
    if (const std::optional<float> d = m_bar.HeroInRange(m_position, body)) {
        sounds.PlaySound(sound->Id());
        // Falls from 50 at distance 0 through 25 at 12.5 to 0 at 25; the clamp holds it at 0
        // beyond that.
        sounds.SetSoundVolume(sound->Id(), std::clamp((25.0f - *d) * 0.04f * kHoverBandVolume, 0.0f, 100.0f));
    }
}

void HoverSpikesObstacle::UpdateHazard(const EngineServices& services)
{
    // The amount is cleared even when there is no hero, so it cannot strike one who appears later.
    if (m_pending) {
        if (LevelHero* hero = GetHero())
            hero->TakeDamage(*m_pending, services);
        m_pending.reset();
    }
    Hum(services.sounds);
    const float fps = services.frameRate.GetFPS();
    m_bar.Spin(fps);
    // Comes after Spin, so the band is chosen by this update's phase.
    BandSound(services.sounds);
    const Vector3 body = m_hero + Vector3(0.0f, kBodyRaise, 0.0f);
    if (const std::optional<float> d = m_bar.HeroInRange(m_position, body)) {
        if (m_bar.Swish(m_heading, m_position, m_hero)) {
            // Counts the passes within hearing, also when no swish sound is loaded.
            ++m_swishes;
            if (m_swish.Id() != 0) {
                services.sounds.PlaySound(m_swish.Id());
                // Linear in the distance: 75 at the hero, 37.5 at half the hearing range, 0 at its
                // end.
                services.sounds.SetSoundVolume(
                    m_swish.Id(), (SpinningBar::kHearingRange - *d) / SpinningBar::kHearingRange * kHoverSwishVolume);
            }
        }
    }
    m_bar.PlaceHitPoints(m_position, m_heading, body);
    const LevelHero* hero = GetHero();
    // The pad's centre is given at the height of the hero's body, so the two differ only
    // horizontally.
    m_bar.SeeThrough(services.cameras.GetActiveCamera(), body, Vector3(m_position.x, body.y, m_position.z),
                     hero && hero->IsInCinematic());
}

void HoverSpikesObstacle::LoadHazard(const EngineServices& services)
{
    m_spikes.Load(services, "data\\Models\\Cavern\\SpinningSpikes.c3d", ObstacleContent::kHoverSpikes.name);
    AddJetsAndGlows(kSpikesEmitters, kJetStartSize, services);
}

void HoverSpikesObstacle::LoadHazardSounds(const EngineServices& services)
{
    m_start.Load(services, "SpikesStart", ObstacleContent::kSpinStartFile, PieceSound::kPlayOnce);
    m_stop.Load(services, "SpikesEnd", ObstacleContent::kSpinStopFile, PieceSound::kPlayOnce);
    m_swish.Load(services, "SpikesSwish", ObstacleContent::kSwishFile, PieceSound::kPlayOnce);
}

void HoverSpikesObstacle::DrawSpikes(const EngineServices& services, float alpha) const
{
    // Both turns are about x and so add up: a bar angle of 30 draws the model at 120.
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(m_bar.Angle(), 1.0f, 0.0f, 0.0f);
    const Colour& colour = GetColour();
    glColor4f(colour.r, colour.g, colour.b, alpha);
    m_spikes.Draw(services);
}

void HoverSpikesObstacle::DrawHazard(const EngineServices& services)
{
    // The exact comparison with 1 is matched in DrawHazardBlended, so a bar is drawn in one pass
    // or, at alpha 0, in neither.
    if (m_bar.Alpha() == 1.0f)
        DrawSpikes(services, GetColour().a);
}

void HoverSpikesObstacle::DrawHazardBlended(const EngineServices& services)
{
    if (m_bar.Alpha() == 1.0f || !(m_bar.Alpha() > 0.0f))
        return;
    // This pass sets the pad's place, lift and heading itself, which DrawHazard does not.
    const ScopedPlacement placed(Vector3(m_position.x, m_position.y + m_pad.lift, m_position.z), m_heading);
    DrawSpikes(services, m_bar.Alpha());
}

void HoverSpikesObstacle::ReleaseHazard(const EngineServices& services)
{
    m_spikes.Release(services);
    for (PieceSound* sound : {&m_start, &m_stop, &m_swish}) {
        // Stopped before Release, while the sound still has its id.
        if (sound->Id() != 0)
            services.sounds.StopSound(sound->Id());
        sound->Release(services);
    }
}
