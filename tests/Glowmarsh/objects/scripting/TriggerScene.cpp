/*
 * Sets up a level with a real hero, a floor that follows him and a probe that records messages,
 * and runs tables of timed steps on it. The constructor hands the floor and the probe to the
 * harness and keeps plain pointers to them. Load must succeed before PlaceHero or RunTable is
 * called, since both use the hero it finds. Each table row carries on from the state the last one
 * left.
 */
#include "TriggerScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Glowmarsh/level/LevelTypeIds.h"
#include "torvStatic/Input/InputDevice.h"

// Holds the hero up at its height everywhere.
class TriggerScene::Floor final : public GameObject {
public:
    Floor() { SetName("Floor"); }
    bool Collide(Vector3& hero, SoundManager&) override
    {
        // Heights up to 0.05 above the floor still count as standing: with the floor at 10, a hero
        // at 10.04 is set to 10 and one at 10.06 is not.
        if (hero.y > height + 0.05f)
            return false;
        hero.y = height;
        return true;
    }
    void Update(const EngineServices&) override {}
    float height = 0.0f;
};

TriggerScene::TriggerScene()
{
    m_floor = harness.Add(std::make_unique<Floor>(), LevelTypeIds::kPathStraight);
    target = harness.Add(std::make_unique<ProbeObject>("Target", MessageBlock(11000, 14, 16)), LevelTypeIds::kPathCurve);
}

bool TriggerScene::Load(std::string_view records, const Vector3& offset, int difficulty)
{
    const std::string hero = "record Hero {\n    name = \"SuperWumpet\"\n}\n";
    const std::string header = "    level_time = 600\n    lives = 3\n    difficulty = " + std::to_string(difficulty);
    if (!harness.LoadLevel(ObjectHarness::LevelText(header, hero + std::string(records)), offset))
        return false;
    this->hero = harness.Find<Hero>("SuperWumpet");
    if (!this->hero)
        return false;
    // Far from the triggers the tests build, so the two settling frames do not count as an entry.
    PlaceHero(Vector3(0.0f, 0.0f, -50.0f));
    harness.Frames(2);  // the hero's first frame lets go of every key
    return true;
}

void TriggerScene::PlaceHero(const Vector3& at)
{
    m_floor->height = at.y;
    hero->SetPosition(at.x, at.y, at.z);
}

int TriggerScene::Received(int32_t id) const
{
    return static_cast<int>(std::count_if(target->handled.begin(), target->handled.end(),
        [id](const ProbeObject::Handled& h) { return h.id == id; }));
}

void TriggerScene::RunTable(std::span<const Step> steps, const std::function<int()>& observe)
{
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        PlaceHero(step.hero);
        if (step.postId != 0)
            harness.Post(step.postId, step.postText);
        if (step.pause)
            harness.Press(InputDevice::kActionPause);
        harness.RunMs(step.ms);
        EXPECT_EQ(observe(), step.expected);
    }
}
