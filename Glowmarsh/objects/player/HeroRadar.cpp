/*
 * Turns the positions that objects report each frame into blips on the HUD's radar and animates
 * the ping over them. Add converts a world position to a dial position and stores it; Step then
 * turns the dial, restarts the ping when its period is over and has Sweep draw the rings and place
 * the blips; Clear empties the lists for the next frame. So Add has to come before Step, and Clear
 * after it. FindElements fills the shape pairs that the drawing writes to, and Start sets the two
 * clocks going that time the ping.
 */
#include "Glowmarsh/objects/player/HeroRadar.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Glowmarsh/core/MovieNames.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Movie/tfShape.h"

namespace {

constexpr std::array<std::string_view, HeroRadar::kKinds> kBlipNames{"INGAMEGUI_RADAR_GOAL_", "INGAMEGUI_RADAR_REWARD_",
                                                                    "INGAMEGUI_RADAR_MINION_"};
constexpr float kRingSizes[] = {20.0f, 14.0f, 8.0f};
constexpr float kGlowSizes[] = {20.0f, 14.0f, 8.0f, 2.0f};
constexpr double kRiseMs = 250.0;
constexpr float kGrowth = 82.0f;

template <typename F>
void Each(const auto& pair, F&& f)
{
    for (tfShape* shape : pair.shapes)
        if (shape)
            f(*shape);
}

}  // namespace

HeroRadar::Pair HeroRadar::Find(MovieStage& stage, std::string_view name)
{
    // The marks are reset once per name and not between the two lookups, so that the second lookup
    // can go on to the second copy.
    Pair pair;
    stage.ResetFindMarks();
    for (tfShape*& shape : pair.shapes)
        shape = stage.FindNextElement(MovieNames::kHudRadar, name);
    return pair;
}

void HeroRadar::FindElements(MovieStage& stage)
{
    m_directions = Find(stage, "INGAMEGUI_RADAR_DIRECTIONS");
    m_background = Find(stage, "INGAMEGUI_RADAR_PING_BK");
    char name[48];
    for (size_t i = 0; i < m_rings.size(); ++i) {
        std::snprintf(name, sizeof name, "INGAMEGUI_RADAR_PING_%02zu", i + 1);
        m_rings[i] = Find(stage, name);
    }
    for (size_t i = 0; i < m_glows.size(); ++i) {
        std::snprintf(name, sizeof name, "INGAMEGUI_RADAR_PING_GLOW_%02zu", i + 1);
        m_glows[i] = Find(stage, name);
    }
    // Blip names carry two digits: index 0 gives "01", index 8 "09" and index 9 "10", up to "20".
    for (size_t kind = 0; kind < kKinds; ++kind)
        for (size_t i = 0; i < kBlips; ++i)
            m_blipShapes[kind][i] = Find(stage, std::string(kBlipNames[kind]) + (i < 9 ? "0" : "") + std::to_string(i + 1));
}

void HeroRadar::Start()
{
    m_pingClock.Start();
    m_animationClock.Start();
}

void HeroRadar::Add(Kind kind, float x, float z, const Vector3& hero, float heroHeading)
{
    // z is negated because the screen's y grows downward. At heading 0 a thing 30 units away along
    // +z lands 16 above the centre, at y 500.875. The range of 48 on the dial is 90 world units.
    const Vector3 v = Vector3((x - hero.x) * kScale, 0.0f, (z - hero.z) * -kScale).RotatedY(heroHeading);
    Blip blip{kCentreX + v.x, kCentreY + v.z, 0.0f};
    blip.distance = std::hypot(blip.x - kCentreX, blip.y - kCentreY);
    // The same strict test stands in PlaceBlips, so a stored blip always passes there, while an
    // empty slot with its distance of 9999 fails.
    if (blip.distance < kRange && m_counts[kind] < kBlips)
        m_blips[kind][m_counts[kind]++] = blip;
}

bool HeroRadar::Step(float heroHeading, int difficulty)
{
    for (const Pair* pair : {&m_directions, &m_background})
        Each(*pair, [&](tfShape& shape) { shape.SetRotation(0.0f, -heroHeading, 0.0f); });
    static constexpr double kPeriods[] = {10000.0, 15000.0, 30000.0};
    // Difficulty 1 gives 10 s, 2 gives 15 s and 3 gives 30 s; a value outside 1 to 3 falls back to
    // 10 s.
    const double period = kPeriods[difficulty >= 1 && difficulty <= 3 ? difficulty - 1 : 0];
    bool started = false;
    if (m_pingClock.ElapsedMs() > period) {
        m_pinging = true;
        m_pingClock.Restart();
        // The sweep's time counts from this restart. The first sweep runs from Start instead, and
        // Step does not report it as a new ping.
        m_animationClock.Restart();
        started = true;
    }
    // m_pinging is true from construction and nothing here clears it, so blips go on being placed
    // after the sweep has ended.
    if (m_pinging)
        Sweep(m_animationClock.ElapsedMs());
    return started;
}

void HeroRadar::Sweep(double t)
{
    if (t <= kRiseMs) {
        // 0.004 per ms reaches 1 at the end of the 250 ms rise; at 125 ms the rings stand at 0.5
        // and the background at 0.33.
        const float alpha = static_cast<float>(t) * 0.004f;
        Each(m_background, [&](tfShape& s) { s.SetFillComponent(3, alpha * 0.66f); });
        for (size_t i = 0; i < m_rings.size(); ++i)
            Each(m_rings[i], [&](tfShape& s) {
                s.SetWidth(kRingSizes[i]);
                s.SetHeight(kRingSizes[i]);
                s.SetLineComponent(3, alpha);
            });
        for (size_t i = 0; i < m_glows.size(); ++i)
            Each(m_glows[i], [&](tfShape& s) {
                s.SetWidth(kGlowSizes[i]);
                s.SetHeight(kGlowSizes[i]);
                s.SetLineComponent(3, alpha);
            });
        // Blips are not placed during the rise; their shapes keep what the last placing gave them.
        return;
    }
    // Past its end the sweep stands as it ends, whatever the frame rate: the rings faded
    // out wholly, not at the alpha of the last frame before it (their lines, at alpha 0,
    // are then not drawn at all until the next ping).
    const bool sweeping = t <= kSweepMs;
    // Halfway, at 2125 ms, the part is 0.5: the first ring is 20 + 41 = 61 wide and its line has
    // alpha 0.5.
    GrowRings(sweeping ? static_cast<float>((t - kRiseMs) / (kSweepMs - kRiseMs)) : 1.0f);
    PlaceBlips(t, sweeping);
}

void HeroRadar::GrowRings(float p)
{
    for (size_t i = 0; i < m_rings.size(); ++i)
        Each(m_rings[i], [&](tfShape& s) {
            s.SetWidth(kRingSizes[i] + kGrowth * p);
            s.SetHeight(kRingSizes[i] + kGrowth * p);
            s.SetLineComponent(3, 1.0f - p);
        });
    for (size_t i = 0; i < m_glows.size(); ++i)
        Each(m_glows[i], [&](tfShape& s) {
            s.SetWidth(kGlowSizes[i] + kGrowth * p);
            s.SetHeight(kGlowSizes[i] + kGrowth * p);
        });
    // Only the last two glows fade with the sweep, from 0.2 and 0.15 down to 0.
    Each(m_glows[2], [&](tfShape& s) { s.SetLineComponent(3, 0.2f * (1.0f - p)); });
    Each(m_glows[3], [&](tfShape& s) { s.SetLineComponent(3, 0.15f * (1.0f - p)); });
}

// While the ping sweeps out a blip shows once the ring has reached it; after the
// sweep every blip in range shows, fading beyond 40 from the centre.
void HeroRadar::PlaceBlips(double t, bool sweeping)
{
    // The reach runs to 53, past the range of 48, so even the farthest blip shows before the sweep
    // ends, at about 3650 ms.
    const float reach = sweeping ? 53.0f * static_cast<float>((t - kRiseMs) / (kSweepMs - kRiseMs)) : kRange;
    for (size_t kind = 0; kind < kKinds; ++kind)
        for (size_t i = 0; i < kBlips; ++i) {
            const Blip& blip = m_blips[kind][i];
            const bool inRange = blip.distance < kRange;
            // The fade takes an eighth per unit: alpha is 1 at 40, 0.5 at 44 and would be 0 at 48,
            // where the range ends.
            const float alpha = !inRange || (sweeping && reach < blip.distance) ? 0.0f
                                : blip.distance <= 40.0f                        ? 1.0f
                                                                                : 1.0f - (blip.distance - 40.0f) * 0.125f;
            Each(m_blipShapes[kind][i], [&](tfShape& s) {
                // Each slot is written, used or not, so a blip that is gone since the last frame
                // moves off the screen.
                s.SetPositionComponent(0, inRange ? blip.x : kEmpty);
                s.SetPositionComponent(1, inRange ? blip.y : kEmpty);
                s.SetFillComponent(3, alpha);
            });
        }
}

void HeroRadar::Clear()
{
    m_counts.fill(0);
    // The blips must be reset along with the counts, because PlaceBlips goes by each slot's
    // distance and never reads the counts.
    for (auto& list : m_blips)
        list.fill(Blip{});
}
