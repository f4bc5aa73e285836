// The bat attack headless, in a level with the real hero, manager and router and the
// demo's crossbow and bat models: the push-out and the prompt by distance; an aim bot
// wins at difficulty 1, gets the hero back with a bat kill per bat and the completion
// message once the crossbow has faded; a passive run at difficulty 3 loses the hero's
// health and starts over with the camera and the controls given back; the last shot
// flies like every other.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "Glowmarsh/objects/minigames/BatAttack.h"
#include "MiniGameScene.h"
#include "support/HeroProbe.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/View/Camera.h"

namespace {

namespace Bats = MiniGameContent::Bat;
namespace Seq = MiniGameContent::Sequence;

// The crossbow's bat attack in a level.
class BatAttackScene : public ::testing::Test {
protected:
    using Mode = BatAttack::Mode;
    using State = BatFlock::State;

    static constexpr float kPi = 3.14159265f;

    // A crossbow named "Crossbow" at the origin facing -z, with its completion message to
    // the target; the hero stands far behind it until a test walks up.
    class BatScene : public MiniGameScene {
    public:
        bool Load(int difficulty)
        {
            WriteModels({Bats::kAttackLegs, Bats::kBase, Bats::kFrame, Bats::kSpear, Bats::kHolder, Bats::kBow,
                         Bats::kBowSpear, Seq::kBatBody, Seq::kBatHead, Seq::kBatLegs, Seq::kBatWings});
            std::srand(17);
            const std::string record = "record BatAttack {\n    name = \"Crossbow\"\n    message_flag = 1\n"
                                       "    message_target = \"Target\"\n    message_id = 11005\n}\n";
            if (!MiniGameScene::Load(record, difficulty))
                return false;
            game = scene.Find<BatAttack>("Crossbow");
            return game != nullptr;
        }

        // Walks up, mounts, and waits until the bow is ready to shoot.
        bool Mount()
        {
            scene.PlaceHero(Vector3(0.0f, 0.0f, 3.6f));
            if (!RunUntil([this] { return game->Near(); }, 500))
                return false;
            Press(InputDevice::kActionJump);
            return RunUntil([this] { return game->BowState() == BatAttack::Bow::Ready; }, 3000);
        }

        // Turns and tilts toward where the nearest live bat will be when a spear reaches
        // it, and shoots when the spear's line passes close enough.
        void AimAndShoot()
        {
            const CrossbowAim& aim = game->Aim();
            const Vector3 at = game->Position();
            const BatFlock& flock = game->Flock();
            const Vector3 start = aim.ShotStart(at);
            const BatFlock::Bat* best = nullptr;
            float bestDistance = 1e9f;
            for (size_t i = 0; i < flock.Count(); ++i) {
                const BatFlock::Bat& bat = flock.At(i);
                const bool live = bat.state == State::FadingIn || bat.state == State::Flying;
                const float d = bat.at.Length();
                if (live && d < bestDistance) {
                    best = &bat;
                    bestDistance = d;
                }
            }
            const float omega = (aim.Yaw() - m_lastYaw) * static_cast<float>(scene.harness.Fps());
            m_lastYaw = aim.Yaw();
            if (!best)
                return;
            // Where the bat will be when a spear gets there.
            Vector3 bat = at + best->at + Vector3(0.0f, 0.5f, 0.0f);
            Vector3 toTarget = at + Vector3(0.0f, BatFlock::kAboveCrossbow, 0.0f) - bat;
            const float speed =
                game->Row().speedFactor * BatTable::kBaseSpeed * (toTarget.Length() < 15.0f ? 3.0f : 1.0f);
            toTarget.Normalise();
            bat = bat + toTarget * (speed * (bat - start).Length() / CrossbowAim::kSpearSpeed);
            // Turning: toward the bat unless the turn already under way will carry the bow there.
            Vector3 flat(bat.x - at.x, 0.0f, bat.z - at.z);
            flat.Normalise();
            const Vector3& facing = aim.Aim();
            const float error =
                std::acos(std::fmax(-1.0f, std::fmin(1.0f, facing.x * flat.x + facing.z * flat.z))) * 180.0f / kPi;
            const Vector3 leftward = facing.RotatedY(1.0);
            const bool batLeft = leftward.x * flat.x + leftward.z * flat.z > facing.x * flat.x + facing.z * flat.z;
            const float coasting = 60.0f * (omega / 90.0f) * (omega / 90.0f);
            const bool turningToward = batLeft ? omega > 0.0f : omega < 0.0f;
            if (error > 0.5f && !(turningToward && coasting >= error))
                Press(batLeft ? InputDevice::kActionTurnLeft : InputDevice::kActionTurnRight);
            // Tilting toward the bat's elevation.
            const float across =
                std::sqrt((bat.x - start.x) * (bat.x - start.x) + (bat.z - start.z) * (bat.z - start.z));
            const float wanted = std::atan2(bat.y - start.y, across) * 180.0f / kPi;
            const float current = std::atan(aim.PitchVector().y) * 180.0f / kPi;
            if (current < wanted - 0.3f)
                Press(InputDevice::kActionForward);
            else if (current > wanted + 0.3f)
                Press(InputDevice::kActionBackward);
            // Shooting when the spear's line passes near.
            const Vector3 dir = aim.ShotDirection();
            const Vector3 off = bat - start;
            const float along = off.x * dir.x + off.y * dir.y + off.z * dir.z;
            const float miss = (off - dir * along).Length();
            if (game->CanFire() && along > 0.0f && miss < 0.5f * game->Row().hitRadius)
                Press(InputDevice::kActionJump);
        }

        BatAttack* game = nullptr;

    private:
        float m_lastYaw = 0.0f;
    };
};

}  // namespace

TEST_F(BatAttackScene, PushesOutPromptsNearAndClearsFartherByDistance)
{
    BatScene s;
    ASSERT_TRUE(s.Load(1));
    SoundManager& sounds = s.scene.harness.fake.sounds;
    struct Row {
        const char* what;
        Vector3 hero;
        Vector3 after;
        bool near;
    };
    const Row kRows[] = {
        {"beyond twice the radius keeps the last", {0.0f, 0.0f, 9.0f}, {0.0f, 0.0f, 9.0f}, false},
        {"inside the radius prompts", {3.9f, 0.0f, 0.0f}, {3.9f, 0.0f, 0.0f}, true},
        {"beyond twice the radius keeps the prompt", {0.0f, 0.0f, 8.5f}, {0.0f, 0.0f, 8.5f}, true},
        {"between the radius and twice it clears", {0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 5.0f}, false},
        {"exactly the push radius is not pushed", {0.0f, 0.0f, 3.25f}, {0.0f, 0.0f, 3.25f}, true},
        {"nearer is pushed out along the line", {0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 3.25f}, true},
        {"from above, upward", {0.0f, 1.0f, 0.0f}, {0.0f, 3.25f, 0.0f}, true},
        {"on the crossbow itself stays put", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, true},
    };
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        Vector3 hero = r.hero;
        EXPECT_FALSE(s.game->Collide(hero, sounds));
        EXPECT_NEAR(hero.x, r.after.x, 1e-4f);
        EXPECT_NEAR(hero.y, r.after.y, 1e-4f);
        EXPECT_NEAR(hero.z, r.after.z, 1e-4f);
        EXPECT_EQ(s.game->Near(), r.near);
    }
}

TEST_F(BatAttackScene, AnAimBotWinsAtDifficultyOneAndTheHeroIsGivenBack)
{
    BatScene s;
    ASSERT_TRUE(s.Load(1));
    EXPECT_EQ(s.game->Flock().Count(), 5u);
    EXPECT_EQ(s.game->ShotsLeft(), 99);
    ASSERT_TRUE(s.Mount());
    Hero& hero = *s.scene.hero;
    EXPECT_FALSE(HeroProbe(hero).IsControlEnabled());
    EXPECT_FALSE(hero.IsVisible());
    EXPECT_TRUE(s.camera->IsFrozen());
    ASSERT_TRUE(s.RunUntil([&s] {
        s.AimAndShoot();
        return s.game->GetMode() != Mode::Fighting;
    }, 120000));
    int struck = 0;
    for (size_t i = 0; i < s.game->Flock().Count(); ++i)
        struck += s.game->Flock().At(i).reached ? 0 : 1;
    EXPECT_GE(struck, 3);  // most of them shot down
    EXPECT_EQ(hero.Score().BatsKilled(), 5);  // one kill a bat, however it ended
    EXPECT_TRUE(HeroProbe(hero).IsControlEnabled());
    EXPECT_TRUE(hero.IsVisible());
    EXPECT_FALSE(s.camera->IsFrozen());
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->GetMode() == Mode::Done; }, 1000));
    EXPECT_EQ(s.game->CrossbowFade(), 0.0f);
    const double doneAt = s.NowMs();
    ASSERT_TRUE(s.RunUntil([&s] { return s.scene.Received() == 1; }, 2000));
    EXPECT_GE(s.NowMs() - doneAt, 1000.0 - 1000.0 / s.scene.harness.Fps());
}

TEST_F(BatAttackScene, APassiveRunLosesTheHeroAndStartsOverWithTheControlsGivenBack)
{
    BatScene s;
    ASSERT_TRUE(s.Load(3));
    EXPECT_EQ(s.game->Flock().Count(), 20u);
    ASSERT_TRUE(s.Mount());
    EXPECT_TRUE(s.camera->IsFrozen());
    EXPECT_FALSE(HeroProbe(*s.scene.hero).IsControlEnabled());
    // Two bats reach the crossbow at 50 damage each.
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->GetMode() == Mode::Idle; }, 60000));
    EXPECT_LE(s.scene.hero->GetHealth(), 0);
    EXPECT_FALSE(s.game->Manned());
    EXPECT_EQ(s.game->ShotsLeft(), 25);
    for (size_t i = 0; i < s.game->Flock().Count(); ++i)
        EXPECT_EQ(s.game->Flock().At(i).state, State::Waiting) << i;
    EXPECT_TRUE(s.scene.hero->IsVisible());
    EXPECT_FALSE(s.camera->IsFrozen());
    EXPECT_TRUE(HeroProbe(*s.scene.hero).IsControlEnabled());
    // The crossbow can be mounted again.
    s.RunMs(100);
    s.scene.hero->AddHealth(100.0f);
    s.scene.PlaceHero(Vector3(0.0f, 0.0f, 3.6f));
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->Near(); }, 500));
    s.Press(InputDevice::kActionJump);
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->GetMode() == Mode::Fighting; }, 1000));
}

TEST_F(BatAttackScene, TheLastShotFliesLikeEveryOther)
{
    BatScene s;
    ASSERT_TRUE(s.Load(3));
    ASSERT_TRUE(s.Mount());
    // Shoot every spear away from the bats (they come from ahead), healing the hero so
    // that no attack starts the game over.
    ASSERT_TRUE(s.RunUntil([&s] {
        s.Press(InputDevice::kActionTurnLeft);
        return std::fabs(s.game->Aim().Yaw() - 180.0f) < 30.0f;
    }, 10000));
    ASSERT_TRUE(s.RunUntil([&s] {
        s.scene.hero->AddHealth(100.0f);
        if (s.game->CanFire())
            s.Press(InputDevice::kActionJump);
        return s.game->ShotsLeft() == 0;
    }, 80000));
    EXPECT_EQ(s.game->GetMode(), Mode::Fighting);
    const Vector3 loosed = s.game->Aim().Spear();
    ASSERT_TRUE(s.RunUntil([&s] { return s.game->SpearFlying(); }, 1000));
    s.RunMs(500);
    EXPECT_GT((s.game->Aim().Spear() - loosed).Length(), 20.0f);
    // No spear rests on the bow now, and Jump shoots nothing more.
    s.RunMs(2100);
    EXPECT_FALSE(s.game->CanFire());
    EXPECT_FALSE(s.game->SpearFlying());
}

TEST_F(BatAttackScene, PressesWhilePausedNeitherTurnNorShoot)
{
    BatScene s;
    ASSERT_TRUE(s.Load(1));
    ASSERT_TRUE(s.Mount());
    s.RunMs(2100);
    ASSERT_TRUE(s.game->CanFire());
    const float yaw = s.game->Aim().Yaw();
    s.Press(InputDevice::kActionPause);
    s.Frame();
    ASSERT_TRUE(s.game->IsPaused());
    for (int i = 0; i < 120; ++i) {
        s.Press(InputDevice::kActionTurnLeft);
        s.Press(InputDevice::kActionJump);
        s.Frame();
    }
    EXPECT_EQ(s.game->Aim().Yaw(), yaw);
    EXPECT_EQ(s.game->ShotsLeft(), 99);
    s.Press(InputDevice::kActionPause);
    s.Frame();
    EXPECT_FALSE(s.game->IsPaused());
}
