/*
 * Swings the three hammers, parks them on request, fades them and tests their heads against the
 * hero. Each hammer carries a phase that Update advances, and the angle is always derived from it
 * through AngleOf; parking, hits and the swish all read that angle. RequestStop only leaves a
 * mark, and Update acts on it once the swing brings the hammer into its parking range. The fade
 * calls likewise only set flags, which Update works off through Fade.
 */
#include "Glowmarsh/objects/minigames/HammerPuzzleHammers.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kHammerFullTurn = 360.0f;
constexpr float kSwingReach = 270.0f;  // the swing runs from -135 to 135
constexpr float kSwingLimit = 135.0f;
constexpr float kParkWidth = 5.0f;
constexpr float kSwishLow[2] = {20.0f, 110.0f};
constexpr float kSwishHigh[2] = {50.0f, 140.0f};
constexpr int kMiddleHammer = 1;

// The squared sine eases the swing at both ends and runs it out and back within 180 degrees of
// phase: 0 gives -135, 45 gives 0, 90 gives 135 and 180 gives -135 again. At factor 1 that takes
// one second.
float AngleOf(float swingPhase)
{
    const double s = std::sin(swingPhase * std::numbers::pi / 180.0);
    return static_cast<float>(s * s * kSwingReach - kSwingLimit);
}

}  // namespace

HammerPuzzleHammers::HammerPuzzleHammers()
{
    // The outer hammers start at 135 and the middle one at -135, so they swing against each other.
    const float phases[] = {90.0f, 0.0f, 90.0f};
    for (size_t i = 0; i < m_hammers.size(); ++i) {
        m_hammers[i].swingPhase = phases[i];
        m_hammers[i].angle = AngleOf(phases[i]);
    }
}

void HammerPuzzleHammers::SetFactor(int hammer, float factor)
{
    if (factor >= 0.0f)
        m_hammers[static_cast<size_t>(hammer)].factor = factor;
}

int HammerPuzzleHammers::StageHammer(int stage)
{
    constexpr int kByStage[] = {0, 2, 1};
    return kByStage[stage];
}

bool HammerPuzzleHammers::Parks(int hammer) const
{
    // The middle hammer parks at the far end of its swing, the others at the near end.
    const float angle = m_hammers[static_cast<size_t>(hammer)].angle;
    if (hammer == kMiddleHammer)
        return angle >= -kSwingLimit && angle <= -kSwingLimit + kParkWidth;
    // These five degrees of angle cover about 15.6 degrees of phase, since the swing is slow at
    // its ends. At factor 1 and 60 frames per second a step is 3 degrees, so the hammer cannot
    // jump over the range.
    return angle >= kSwingLimit - kParkWidth && angle <= kSwingLimit;
}

void HammerPuzzleHammers::Update(float fps, bool swinging)
{
    for (int i = 0; i < HammerPuzzleGeometry::kHammers; ++i) {
        Hammer& hammer = m_hammers[static_cast<size_t>(i)];
        if (swinging) {
            if (!hammer.stopped && fps > 0.0f) {
                hammer.swingPhase += hammer.factor * kSwingSpeed / fps;
                if (hammer.swingPhase >= kHammerFullTurn)
                    hammer.swingPhase -= kHammerFullTurn;
            }
            hammer.angle = AngleOf(hammer.swingPhase);
        }
        // Tested after the swing, so the hammer stops at the angle just computed; its phase is not
        // advanced again.
        if (hammer.stopRequest && !hammer.stopped && Parks(i)) {
            hammer.stopped = true;
            hammer.fadeUp = false;
            hammer.fadeDown = true;
        }
        Fade(hammer, fps);
    }
}

void HammerPuzzleHammers::Fade(Hammer& hammer, float fps) const
{
    if (fps <= 0.0f)
        return;
    if (hammer.fadeUp) {
        hammer.brightness += 1.0f / fps;
        if (hammer.brightness >= 1.0f) {
            // The exact 1 matters: HammerPuzzleView::DrawPlain draws a hammer only when its
            // brightness equals 1.
            hammer.brightness = 1.0f;
            hammer.fadeUp = false;
        }
    }
    if (hammer.fadeDown) {
        hammer.brightness -= 1.0f / fps;
        if (hammer.brightness <= kDimmest) {
            hammer.brightness = kDimmest;
            hammer.fadeDown = false;
        }
    }
}

void HammerPuzzleHammers::FadeDownRunning()
{
    for (Hammer& hammer : m_hammers) {
        if (hammer.stopped)
            continue;
        // The opposite flag is cleared because Fade works off both, and a rise and a fall in one
        // update would cancel out.
        hammer.fadeUp = false;
        hammer.fadeDown = true;
    }
}

void HammerPuzzleHammers::FadeUpRunning()
{
    for (Hammer& hammer : m_hammers) {
        if (hammer.stopped)
            continue;
        hammer.fadeDown = false;
        hammer.fadeUp = true;
    }
}

void HammerPuzzleHammers::FadeUpAll()
{
    for (Hammer& hammer : m_hammers) {
        hammer.fadeDown = false;
        hammer.fadeUp = true;
    }
}

bool HammerPuzzleHammers::Hits(const Vector3& hero, const Vector3& position, float heading) const
{
    // Parked hammers need no exception: at either end of the swing the lower head is still almost
    // 7 above the puzzle's position.
    for (int i = 0; i < HammerPuzzleGeometry::kHammers; ++i) {
        for (Vector3 head : HammerPuzzleGeometry::HeadsLocal(i, m_hammers[static_cast<size_t>(i)].angle)) {
            head.y -= HammerPuzzleGeometry::kHeadDrop;
            const std::optional<Vector3> world = HammerPuzzleGeometry::ToWorld(head, position, heading);
            if (world && Vector3::Distance(*world, hero) < HammerPuzzleGeometry::kHitReach)
                return true;
        }
    }
    return false;
}

bool HammerPuzzleHammers::Swishes(int hammer) const
{
    const float angle = m_hammers[static_cast<size_t>(hammer)].angle;
    for (size_t band = 0; band < 2; ++band)
        if (angle > kSwishLow[band] && angle < kSwishHigh[band])
            return true;
    return false;
}
