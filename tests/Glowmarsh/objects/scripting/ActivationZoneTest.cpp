// The activation zone with the real hero: his use flag and the no-jump billboard while
// he is inside, the sphere's regard for another object's prompt, and letting go.
#include "Glowmarsh/objects/scripting/ActivationZone.h"

#include <gtest/gtest.h>

#include "Glowmarsh/objects/scripting/Checkpoint.h"
#include "TriggerScene.h"
#include "support/HeroProbe.h"

namespace {

constexpr int32_t kNoJump = 7;

// What the zone does to the hero: 1 when his use action is available, plus 2 when the
// no-jump billboard is up.
int HeroMarks(const Hero& hero)
{
    return (hero.IsUseAvailable() ? 1 : 0) + (HeroProbe(hero).BillboardKind() == kNoJump ? 2 : 0);
}

}  // namespace

TEST(ActivationZone, TheHeroCanUseButNotJumpWhileInsideOnlyWhileActiveAndUnpaused)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(R"(record ActivationZone {
    name = "Zone"
    kind = 1
    state = 15102
    z = 10
    size_x = 4
    size_y = 4
    size_z = 4
}
)"));
    const TriggerScene::Step steps[] = {
        {"outside", TriggerScene::kOut, 200, 0, "", false, 0},
        {"enter", TriggerScene::kIn, 100, 0, "", false, 3},
        {"stay", TriggerScene::kIn, 2000, 0, "", false, 3},
        {"leave", TriggerScene::kOut, 100, 0, "", false, 0},
        {"re-enter", TriggerScene::kIn, 100, 0, "", false, 3},
        {"leave again", TriggerScene::kOut, 100, 0, "", false, 0},
        {"disabled (60526)", TriggerScene::kOut, 100, 60526, "Zone", false, 0},
        {"disabled: entering does nothing", TriggerScene::kIn, 1000, 0, "", false, 0},
        {"enabled (60525) inside", TriggerScene::kIn, 100, 60525, "Zone", false, 3},
        {"leave once more", TriggerScene::kOut, 100, 0, "", false, 0},
        {"paused: entering does nothing", TriggerScene::kIn, 1000, 0, "", true, 0},
        {"resumed inside", TriggerScene::kIn, 100, 0, "", true, 3},
    };
    scene.RunTable(steps, [&] { return HeroMarks(*scene.hero); });
}

// A sphere zone entered while another object's use prompt is up leaves the hero to it.
TEST(ActivationZone, ASphereDoesNotTakeAHeroWhoseUsePromptIsUp)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(R"(record ActivationZone {
    name = "Ball"
    kind = 2
    state = 15102
    z = 10
    radius = 3
}
)"));
    const ActivationZone& ball = *scene.Find<ActivationZone>("Ball");
    scene.hero->ShowPrompt(Hero::Prompt::PushButton, true, "Push");
    scene.PlaceHero({0.0f, 0.0f, 12.9f});
    scene.harness.Frames(3);
    EXPECT_FALSE(ball.IsHolding());
    EXPECT_EQ(HeroProbe(*scene.hero).BillboardKind(), kNoJump) << "shown whenever he is inside";
    scene.hero->ShowPrompt(Hero::Prompt::PushButton, false, "");
    scene.PlaceHero({0.0f, 0.0f, 13.1f});
    scene.harness.Frames(2);
    scene.PlaceHero({0.0f, 0.0f, 12.9f});
    scene.harness.Frames(2);
    EXPECT_TRUE(ball.IsHolding());
    EXPECT_EQ(HeroMarks(*scene.hero), 3);
    EXPECT_TRUE(ball.IsArmed()) << "entering never disarms it";
    scene.PlaceHero({0.0f, 0.0f, 13.1f});
    scene.harness.Frames(2);
    EXPECT_EQ(HeroMarks(*scene.hero), 0);
}

// Switched off while the hero stands inside, the zone lets go of him: it would never
// see him leave.
TEST(ActivationZone, SwitchedOffWhileHoldingTheHeroItLetsGo)
{
    for (const int32_t id : {60526, 60501, 10000}) {
        SCOPED_TRACE(id);
        TriggerScene scene;
        ASSERT_TRUE(scene.Load(R"(record ActivationZone {
    name = "Zone"
    kind = 1
    state = 15102
    z = 10
    size_x = 4
    size_y = 4
    size_z = 4
}
)"));
        scene.PlaceHero(TriggerScene::kIn);
        scene.harness.Frames(2);
        ASSERT_EQ(HeroMarks(*scene.hero), 3);
        scene.harness.Post(id, "Zone");
        scene.harness.Frames(3);
        EXPECT_FALSE(scene.Find<ActivationZone>("Zone")->IsActive());
        EXPECT_EQ(HeroMarks(*scene.hero), 0);
    }
}

// The loader places the zone where its record says, whatever the level's offset.
TEST(ActivationZone, ItIsPlacedWithoutTheLevelsOffset)
{
    TriggerScene scene;
    ASSERT_TRUE(scene.Load(R"(record ActivationZone {
    name = "Zone"
    kind = 1
    x = 3
    y = 4
    z = 5
}
record Checkpoint {
    name = "Stone"
    kind = 1
    x = 3
    y = 4
    z = 5
}
)", Vector3(1000, 0, 1000)));
    EXPECT_EQ(scene.Find<ActivationZone>("Zone")->Position().x, 3.0f);
    EXPECT_EQ(scene.Find<ActivationZone>("Zone")->Position().z, 5.0f);
    EXPECT_EQ(scene.Find<Checkpoint>("Stone")->Position().x, 1003.0f);
}
