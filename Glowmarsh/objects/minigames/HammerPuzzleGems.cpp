/*
 * Places a gem at either end of the path, keeps it moving and takes it away when the hero reaches
 * it. TurnTo sets where each end lies for a heading, and PutOut draws a gem's colour and motion
 * when Update finds it due. Update and Collect meet in the present flag: Collect clears it, and
 * Update needs it clear before that end gets another gem.
 */
#include "Glowmarsh/objects/minigames/HammerPuzzleGems.h"

#include "Glowmarsh/objects/piece/Angles.h"
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr float kSpotHeight = 0.5f;
constexpr float kSpotAlong = 4.625f;
constexpr float kFullTurn = 360.0f;
constexpr float kBobStep = 0.01f;
constexpr int kSpinSpeedRange = 60;
constexpr int kSlowestSpin = 30;

float DrawChannel()
{
    return static_cast<float>(std::rand() % 2);
}

}  // namespace

HammerPuzzleGems::HammerPuzzleGems()
{
    TurnTo(0.0f);
}

void HammerPuzzleGems::TurnTo(float heading)
{
    // In polar form about the puzzle's centre: the angle less the heading.
    const float along[2] = {kSpotAlong, -kSpotAlong};
    for (size_t end = 0; end < m_gems.size(); ++end) {
        // The ends lie at 90 and -90 degrees. At heading 90 the entry end comes to angle 0, so its
        // 4.625 along z becomes 4.625 along x, as in ToWorld.
        const double angle = std::atan2(static_cast<double>(along[end]), 0.0) - heading * std::numbers::pi / 180.0;
        const float radius = std::fabs(along[end]);
        Gem& gem = m_gems[end];
        gem.spot = {radius * static_cast<float>(std::cos(angle)), kSpotHeight, radius * static_cast<float>(std::sin(angle))};
    }
}

void HammerPuzzleGems::PutOut(Gem& gem) const
{
    // Three equal channels would give black or white, so they are drawn again; six colours remain.
    do {
        gem.r = DrawChannel();
        gem.g = DrawChannel();
        gem.b = DrawChannel();
    } while (gem.r == gem.g && gem.g == gem.b);
    gem.spin = static_cast<float>(std::rand() % 360);
    gem.spinSpeed = static_cast<float>(std::rand() % kSpinSpeedRange + kSlowestSpin);
    gem.bob = static_cast<float>(std::rand() % 360) * std::numbers::pi_v<float> / 180.0f;
    gem.present = true;
}

void HammerPuzzleGems::Update(float fps)
{
    Gem& due = m_gems[static_cast<size_t>(m_turn)];
    // The timer is not restarted while the due gem waits, so a gem taken after the interval is
    // replaced at the same end on the next update.
    if (m_timer.ElapsedMs() > kEveryMs && !due.present) {
        PutOut(due);
        m_turn = m_turn == kFarEnd ? kEntryEnd : kFarEnd;
        m_timer.Restart();
    }
    if (fps <= 0.0f)
        return;
    for (Gem& gem : m_gems) {
        if (!gem.present)
            continue;
        gem.spin += gem.spinSpeed / fps;
        if (gem.spin >= kFullTurn)
            gem.spin -= kFullTurn;
        gem.bob += std::numbers::pi_v<float> / fps;
        if (gem.bob > Angles::kTwoPi)
            gem.bob -= Angles::kTwoPi;
        gem.spot.y += kBobStep * std::sin(gem.bob);
    }
}

int HammerPuzzleGems::Collect(const Vector3& hero, const Vector3& position)
{
    int collected = 0;
    for (Gem& gem : m_gems) {
        if (!gem.present)
            continue;
        const Vector3 spot{position.x + gem.spot.x, position.y + gem.spot.y - kSpotHeight, position.z + gem.spot.z};
        if (Vector3::Distance(spot, hero) >= kReach)
            continue;
        gem.present = false;
        ++collected;
    }
    return collected;
}
