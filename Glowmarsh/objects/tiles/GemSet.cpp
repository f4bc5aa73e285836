/*
 * Runs a tile's gems from layout to pickup on one array of slots. Load picks a pattern, fills the
 * slots and prepares the models, shadows and shared atlas; Lift and Turn then adjust the slots, so
 * they must follow LayOut, which resets them. Animate moves the gems in use and Draw hands the
 * slots to the batch. Collect clears a slot's inUse flag and queues its points, which PayPoints
 * later awards. The sound entries run parallel to the slots, so both arrays must keep the same
 * length.
 */
#include "Glowmarsh/objects/tiles/GemSet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "Base/Content/PathContent.h"
#include "Glowmarsh/objects/piece/Angles.h"
#include "Glowmarsh/objects/piece/CavernModelPath.h"
#include "Glowmarsh/objects/piece/HeadingTurn.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/objects/links/HeroGemSounds.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Sound/SoundManager.h"

GemSet::GemSet(const GemLayoutTable* table) : m_table(table)
{
    const size_t slots = table ? table->slots : 0;
    m_slots.resize(slots);
    m_sounds.resize(slots);
}

// The order matters: the batch must take the models before MakeAtlas asks it for their textures,
// and Reserve sizes its arrays from the models taken.
void GemSet::Load(const EngineServices& services)
{
    if (!m_table)
        return;
    m_pattern = m_table->Choose();
    LayOut(m_pattern);
    m_cube.Load(services, CavernModelPath(PathContent::kGemCube.file), PathContent::kGemCube.name);
    // A table without triangles skips this load, so its patterns must name no triangle.
    if (m_table->triangles)
        m_triangle.Load(services, CavernModelPath(PathContent::kGemTriangle.file), PathContent::kGemTriangle.name);
    m_triangleShadow.Load(services, "TriShadow", "Data\\Images\\GemShadow_Triangle.png");
    m_cubeShadow.Load(services, "CubeShadow", "Data\\Images\\GemShadow_Cube.png");
    m_batch.TakeModel(GemKind::Cube, m_cube.DrawnMesh());
    m_batch.TakeModel(GemKind::Triangle, m_triangle.DrawnMesh());
    MakeAtlas(services);
    m_batch.Reserve(m_slots.size());
}

void GemSet::MakeAtlas(const EngineServices& services)
{
    // The order is the one UseAtlas expects in its boxes: triangle gem, cube gem, triangle shadow,
    // cube shadow.
    const std::array<uint32_t, 4> parts{m_batch.ModelTexture(GemKind::Triangle), m_batch.ModelTexture(GemKind::Cube),
                                        m_triangleShadow.GlName(), m_cubeShadow.GlName()};
    // Each picture goes in once: the two models share one in the demo.
    std::vector<uint32_t> pictures;
    // With textures 7, 7, 8 and 9 the list becomes 7, 8, 9, and both gem models later get the box
    // of place 0.
    for (const uint32_t part : parts)
        if (std::find(pictures.begin(), pictures.end(), part) == pictures.end())
            pictures.push_back(part);
    const GemAtlas::Layout layout = GemAtlas::LayOut(GemAtlas::SizesOf(pictures));
    m_atlas.Make(services, "GemAtlas", GemAtlas::KeyFor(pictures),
                 [&pictures] { return GemAtlas::Compose(GemAtlas::Read(pictures)); });
    // The layout's places follow the order of `pictures`, so a picture's index finds its box. The
    // search cannot miss, as each part was put in the list above.
    const auto box = [&](uint32_t part) {
        const auto found = std::find(pictures.begin(), pictures.end(), part);
        return layout.places[static_cast<size_t>(found - pictures.begin())].box;
    };
    m_batch.UseAtlas(m_atlas.GlName(), {box(parts[0]), box(parts[1]), box(parts[2]), box(parts[3])});
}

void GemSet::Release(const EngineServices& services)
{
    m_cube.Release(services);
    m_triangle.Release(services);
    m_triangleShadow.Release(services);
    m_cubeShadow.Release(services);
    m_atlas.Release(services);
}

// Two of the eight on/off mixes are thrown again, which leaves the other six equally likely.
void GemSet::RandomColour(GemSlot& slot)
{
    // One of the six saturated colours: never white, never black.
    do {
        slot.r = static_cast<float>(std::rand() % 2);
        slot.g = static_cast<float>(std::rand() % 2);
        slot.b = static_cast<float>(std::rand() % 2);
    } while ((slot.r == 0.0f && slot.g == 0.0f && slot.b == 0.0f) ||
             (slot.r == 1.0f && slot.g == 1.0f && slot.b == 1.0f));
}

// An unknown number returns before the reset, so the slots keep what they held. Where pattern and
// slots differ in length the shorter one rules: three gems in five slots leave the last two out of
// use.
void GemSet::LayOut(int number)
{
    const GemPattern* pattern = m_table ? m_table->Find(number) : nullptr;
    if (!pattern)
        return;
    // A layout replaces whatever the slots held.
    for (GemSlot& slot : m_slots)
        slot = GemSlot{};
    for (size_t i = 0; i < pattern->gems.size() && i < m_slots.size(); ++i) {
        GemSlot& slot = m_slots[i];
        const GemPlace& place = pattern->gems[i];
        slot.inUse = true;
        slot.kind = place.kind;
        slot.x = place.x;
        slot.z = place.z;
        RandomColour(slot);
        slot.spinOn = true;
        slot.spinAngle = static_cast<float>(std::rand() % 360);
        // The remainder is 0 to 59, so the speed is 30 to 89 degrees a second.
        slot.spinSpeed = static_cast<float>(std::rand() % 60 + 30);
        slot.bobOn = true;
        slot.bobPhase = static_cast<float>(std::rand() % 360) * Angles::kRadiansPerDegree;
        // Half a turn of phase a second, so a full bob takes two seconds whatever the starting
        // phase.
        slot.bobSpeed = Angles::kPi;
    }
}

// Overwrites height, tilt and shadow values only; slots beyond the end of `lifts` keep theirs.
void GemSet::Lift(std::span<const GemLift> lifts)
{
    for (size_t i = 0; i < lifts.size() && i < m_slots.size(); ++i) {
        GemSlot& slot = m_slots[i];
        const GemLift& lift = lifts[i];
        slot.y = lift.y;
        slot.bobBase = lift.bobBase;
        slot.tilt = lift.tilt;
        slot.shadowLevel = lift.shadowLevel;
        slot.shadowRef = lift.shadowRef;
    }
}

// Rewrites the offsets in place, so calls add up: two turns of 90 leave the gems at 180.
void GemSet::Turn(float degrees)
{
    for (GemSlot& slot : m_slots)
        HeadingTurn::Turn(slot.x, slot.z, degrees);
}

void GemSet::CopyHeroSounds(const HeroGemSounds& sounds)
{
    for (GemSoundEntry& entry : m_sounds) {
        entry.cube = sounds.cube;
        entry.cubeVolume = sounds.cubeVolume;
        // Each slot draws its own triangle sound from the hero's two, so the gems of one tile can
        // differ.
        entry.triangle = sounds.triangle[static_cast<size_t>(std::rand() % 2)];
        entry.triangleVolume = sounds.triangleVolume;
    }
}

void GemSet::Animate(float fps)
{
    // Written as a negated test so that a NaN rate is turned away along with zero and negative
    // ones.
    if (!(fps > 0.0f))
        return;
    for (GemSlot& slot : m_slots) {
        if (slot.spinOn) {
            slot.spinAngle += slot.spinSpeed / fps;
            // One subtraction is enough while a frame's step stays under a full turn: 89 degrees a
            // second at 30 frames is about 3 degrees.
            if (slot.spinAngle >= 360.0f)
                slot.spinAngle -= 360.0f;
        }
        if (slot.bobOn) {
            slot.bobPhase += slot.bobSpeed / fps;
            if (slot.bobPhase > Angles::kTwoPi)
                slot.bobPhase -= Angles::kTwoPi;
            // With the default base of 0.75 the gem moves between 0.5 and 1.0.
            slot.y = slot.bobBase + 0.25f * std::sin(slot.bobPhase);
        }
    }
}

// A cube is worth twice a triangle: 4 against 2 at difficulty 1, 2 against 1 at 2, and 1 against
// 0.5 at 3.
float GemSet::HealthFor(GemKind kind, float difficulty)
{
    const float scale = kind == GemKind::Cube ? 2.0f : 1.0f;
    if (difficulty == 1.0f)
        return 2.0f * scale;
    if (difficulty == 2.0f)
        return 1.0f * scale;
    if (difficulty == 3.0f)
        return 0.5f * scale;
    return 0.0f;
}

void GemSet::Collect(const Vector3& at, const Vector3& heroCopy, LevelHero* hero, bool rewardAllowed, float difficulty,
                     SoundManager& sounds)
{
    for (size_t i = 0; i < m_slots.size(); ++i) {
        GemSlot& slot = m_slots[i];
        if (!slot.inUse)
            continue;
        // Taking the hero's own height cancels the vertical part of the distance. A gem 0.3 off in
        // x and 0.4 in z is 0.5 away, within the 0.65 reach, however high it floats.
        const Vector3 gem(at.x + slot.x, heroCopy.y, at.z + slot.z);
        if (!(heroCopy.DistanceTo(gem) < kPickupRadius))
            continue;
        // Cleared before the reward is checked, so a gem touched without a hero or a reward still
        // disappears, and no gem pays twice.
        slot.inUse = false;
        if (!hero || !rewardAllowed)
            continue;
        // Points wait for the next Update; two gems in one frame both count.
        m_pendingPoints.push_back(PointsFor(slot.kind));
        hero->AddHealth(HealthFor(slot.kind, difficulty));
        const GemSoundEntry& entry = m_sounds[i];
        const bool cube = slot.kind == GemKind::Cube;
        sounds.PlaySound(cube ? entry.cube : entry.triangle);
        sounds.SetCurrentVolume(cube ? entry.cubeVolume : entry.triangleVolume);
    }
}

// Each gem gets its own AddPoints call instead of one sum. The queue is emptied even without a
// hero, so those points are dropped, not held over.
void GemSet::PayPoints(LevelHero* hero, const EngineServices& services)
{
    if (hero)
        for (const int32_t points : m_pendingPoints)
            hero->AddPoints(points, services);
    m_pendingPoints.clear();
}

int32_t GemSet::PendingPoints() const
{
    int32_t total = 0;
    for (const int32_t points : m_pendingPoints)
        total += points;
    return total;
}

size_t GemSet::Remaining() const
{
    size_t count = 0;
    for (const GemSlot& slot : m_slots)
        count += slot.inUse ? 1 : 0;
    return count;
}

void GemSet::Draw(const Vector3& at, const FloorLean& lean) const
{
    m_batch.Draw(m_slots, at, lean, {kGemAlpha, kShadowAlpha});
}
