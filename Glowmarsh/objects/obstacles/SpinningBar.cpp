/*
 * Turns a bar of spikes at a swinging rate and works out from its angle what the hero hears and
 * what hurts him. Spin moves the phase and the angle; BandOf reads a phase, while Swish and
 * PlaceHitPoints read the angle. Touches tests the points that PlaceHitPoints last stored, so they
 * must be placed again after each Spin to match the bar.
 */
#include "Glowmarsh/objects/obstacles/SpinningBar.h"

#include <cmath>

#include "Glowmarsh/objects/piece/Angles.h"
#include "Glowmarsh/objects/tiles/PathClamp.h"
#include "torvStatic/View/Camera.h"

namespace {

constexpr float kHitReach = 1.3f;

float WrappedDegrees(float degrees)
{
    // Corrects by one turn at most, so a single frame's step must stay below 360 degrees; 370
    // becomes 10, and exactly 360 stays as it is.
    if (degrees > 360.0f)
        return degrees - 360.0f;
    if (degrees < 0.0f)
        return degrees + 360.0f;
    return degrees;
}

bool Inside(float a, float low, float high)
{
    return a > low && a < high;
}

}  // namespace

void SpinningBar::SetSpeed(float speed)
{
    if (speed >= 0.0f)
        m_speed = speed;
}

void SpinningBar::Spin(float fps)
{
    // The phase moves first because its sine sets this frame's turn. At speed 180 and 60 fps,
    // phase 90 turns the bar by 3 degrees and phase 270 turns it back by 3. The rate is a divisor,
    // so fps must be above 0.
    m_phase = WrappedDegrees(m_phase + m_speed * m_frame.phaseRate / fps);
    m_angle = WrappedDegrees(m_angle + std::sin(m_phase * Angles::kRadiansPerDegree) * m_speed / fps);
}

SpinningBar::Band SpinningBar::BandOf(float phase)
{
    if ((phase >= 0.0f && phase < 10.0f) || (phase >= 180.0f && phase < 190.0f))
        return Band::Start;
    if ((phase >= 170.0f && phase < 180.0f) || (phase >= 350.0f && phase < 360.0f))
        return Band::Stop;
    return Band::Loop;
}

std::optional<float> SpinningBar::HeroInRange(const Vector3& at, const Vector3& heroPoint) const
{
    const float d = at.DistanceTo(heroPoint);
    const bool inWindow = heroPoint.y > at.y + m_frame.rangeBelow && heroPoint.y < at.y + m_frame.rangeAbove;
    if (d < kHearingRange && inWindow)
        return d;
    return std::nullopt;
}

bool SpinningBar::Swish(float heading, const Vector3& at, const Vector3& hero)
{
    bool near = false;
    if (heading == 0.0f)
        near = hero.z >= at.z;
    else if (heading == 90.0f)
        near = hero.x >= at.x;
    else if (heading == 180.0f)
        near = hero.z < at.z;
    else if (heading == 270.0f)
        near = hero.x < at.x;
    else
        return false;
    // The two windows lie half a turn apart, one for each arm: 125 to 145.5 and 305 to 325.5 on
    // the near side, 35 to 55.5 and 215 to 235.5 otherwise. The first sounds only with the latch
    // off and the second only with it on, so swinging back through the same window stays silent.
    const float first = near ? 125.0f : 35.0f;
    const float second = first + 180.0f;
    if (Inside(m_angle, first, first + 20.5f) && !m_latch) {
        m_latch = true;
        return true;
    }
    if (Inside(m_angle, second, second + 20.5f) && m_latch) {
        m_latch = false;
        return true;
    }
    return false;
}

void SpinningBar::PlaceHitPoints(const Vector3& at, float heading, const Vector3& hero)
{
    // Cleared before the heading check, so an off-grid heading leaves no old points for Touches to
    // find.
    m_points.clear();
    if (!PathClamp::IsGridHeading(heading))
        return;
    for (const float r : m_frame.armLengths) {
        if (r <= 0.0f)
            continue;
        // Here x is the offset in height and y the one across the axis. At angle 0 the cosine of
        // 90 degrees makes x 0 and y equal to r, so the bar lies level.
        const float x = r * std::cos((m_angle + 90.0f) * Angles::kRadiansPerDegree);
        const float y = r * std::sin((m_angle + 90.0f) * Angles::kRadiansPerDegree);
        const float hub = at.y + m_frame.hubHeight;
        for (const float sign : {1.0f, -1.0f}) {
            if (heading == 0.0f)
                m_points.emplace_back(hero.x, hub + sign * x, at.z + sign * y);
            else if (heading == 90.0f)
                m_points.emplace_back(at.x + sign * y, hub + sign * x, hero.z);
            else if (heading == 180.0f)
                m_points.emplace_back(hero.x, hub + sign * x, at.z - sign * y);
            else
                m_points.emplace_back(at.x - sign * y, hub + sign * x, hero.z);
        }
    }
}

bool SpinningBar::Touches(const Vector3& probe, float lowered) const
{
    for (const Vector3& point : m_points)
        if (probe.DistanceTo(point - Vector3(0.0f, lowered, 0.0f)) < kHitReach)
            return true;
    return false;
}

void SpinningBar::SeeThrough(const Camera* camera, const Vector3& heroPoint, const Vector3& hazardPoint,
                             bool inCinematic)
{
    if (inCinematic) {
        m_alpha = 1.0f;
    } else if (!camera) {
        m_alpha = kSeeThrough;
    } else {
        const Vector3 eye = camera->GetEye();
        m_alpha = eye.DistanceTo(hazardPoint) < eye.DistanceTo(heroPoint) ? kSeeThrough : 1.0f;
    }
}
