// The cinematic camera in a level with the real hero and an active camera: message
// 60152 takes the controls away, hides the head-up display and shows the widescreen
// bars; the sequence's shots move the camera; the sequence ends or is skipped, and
// everything comes back. Its camera file is written by the tools' writer.
#include "BuildPaths.h"
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/objects/scripting/CineCamera.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "TriggerScene.h"
#include "support/HeroProbe.h"
#include "support/InstallationFolder.h"
#include "tools/mkcam/CameraFileWriter.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"

namespace {

namespace fs = std::filesystem;

class CineScene : public testing::Test {
protected:
    static std::vector<std::string> Names(std::initializer_list<std::string_view> names)
    {
        return {names.begin(), names.end()};
    }
    static inline const std::vector<std::string> kHud = Names({
        MovieNames::kHudBottomBar, MovieNames::kHudHeart, MovieNames::kHudTime, MovieNames::kHudPowerUp1,
        MovieNames::kHudPowerUp2, "ZEP_INGAMEGUI_PU3", "ZEP_INGAMEGUI_PU4", MovieNames::kHudPoints,
        MovieNames::kHudRadar,
    });
    static inline const std::vector<std::string> kHiddenForGood = Names({MovieNames::kHudMessage, MovieNames::kCursor});

    static CamPoint P(float x, float y, float z)
    {
        return CamPoint{0, x, y, z};
    }

    static CamKey Straight(float ms, CamPoint from, CamPoint to)
    {
        const auto along = [&](float t) {
            return P(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t);
        };
        return CamKey{0, ms, from, along(1.0f / 3.0f), along(2.0f / 3.0f), to};
    }

    static CamAim Aim(uint8_t kind, float x = 0, float y = 0, float z = 0, int32_t path = 0, std::string object = {})
    {
        CamAim aim;
        aim.kind = kind;
        aim.x = x;
        aim.y = y;
        aim.z = z;
        aim.pathIndex = path;
        aim.objectName = std::move(object);
        return aim;
    }

    static CamSequence Sequence(std::vector<CamStep> steps)
    {
        CamSequence sequence;
        sequence.steps = std::move(steps);
        return sequence;
    }

    static CamStep Step(const char* shot, float startS, float durationS)
    {
        return CamStep{0, shot, 0, 0.0f, startS, durationS};
    }

    // Sequence 1: the flight along the path looking at the target (3 s), then a still
    // shot (2 s). 2: no steps. 3: a step naming no shot. 4: points the file cannot place.
    static CameraScene Film()
    {
        CameraScene scene;
        scene.paths = {CamPath{0, "Sweep", 3000.0f, {Straight(1000, P(0, 10, 0), P(30, 10, 0)),
                                                     Straight(2000, P(30, 10, 0), P(30, 10, 60))}, {}}};
        scene.shots = {
            CamShot{0, "Fly", Aim(CamAim::kPath), Aim(CamAim::kObject, 0, 0, 0, 0, "Target")},
            CamShot{-1, "", {}, {}},
            CamShot{2, "Still", Aim(CamAim::kFixed, 1, 2, 3), Aim(CamAim::kFixed, 4, 5, 6)},
            CamShot{3, "Odd", Aim(3), Aim(CamAim::kPath, 0, 0, 0, 7)},
        };
        scene.sequences = {Sequence({Step("Fly", 0, 3), Step("Still", 3, 2)}), Sequence({}),
                           Sequence({Step("Nobody", 0, 1)}), Sequence({Step("Odd", 0, 1)})};
        return scene;
    }

    static std::string EmptyMovie(const std::string& name)
    {
        return "<TORVFLASH>\n<MOVIE>\n<NAME>" + name + "</NAME>\n<ANIMATION>\n<FRAMECOUNT>2</FRAMECOUNT>\n" +
               "<EOO>\n</EOO>\n</ANIMATION>\n</MOVIE>\n</TORVFLASH>\n";
    }

    void SetUp() override
    {
        fs::create_directories(folder / "Data/UI");
        fs::copy(fs::path(GLOWMARSH_SOURCE_DIR) / "data/Data/UI/Cine", folder / "Data/UI/Cine");
        fs::create_directories(folder / "Data/UI/Test");
        for (const std::vector<std::string>* list : {&kHud, &kHiddenForGood}) {
            for (const std::string& movie : *list) {
                folder.Write("Data/UI/Test/" + movie + ".tfm", EmptyMovie(movie));
                Stage().LoadMovie(movie, "Data\\UI\\Test\\" + movie + ".tfm", scene.harness.fake.textures,
                                  scene.harness.fake.sounds, scene.harness.fake.input);
            }
        }
        folder.Write("Data/Levels/Film.cam", CameraFileWriter::Write(Film()));
        const int32_t id = scene.harness.fake.cameras.AddCamera(std::make_unique<Camera>());
        scene.harness.fake.cameras.SelectActive(id);
        ASSERT_TRUE(scene.Load(R"(record CineCamera {
    name = "Cam"
    camera_file = "Data\\Levels\\Film.cam"
}
)"));
        cine = scene.Find<CineCamera>("Cam");
        ASSERT_NE(cine, nullptr);
        scene.PlaceHero({0, 0, 0});
        for (const std::vector<std::string>* list : {&kHud, &kHiddenForGood})
            for (const std::string& movie : *list)
                Stage().ShowMovie(movie);
    }

    MovieStage& Stage() { return scene.harness.fake.movies; }
    Camera& ActiveCamera() { return *scene.harness.fake.cameras.GetActiveCamera(); }
    bool Shown(std::string_view movie) { return Stage().IsShown(movie); }
    // Starts sequence n with 60152 through the router and runs until it plays.
    void Start(const char* text = "Cam 1")
    {
        scene.harness.Post(CineCamera::kStartId, text);
        ASSERT_TRUE(scene.harness.RunUntil([&] { return cine->PlayStateNow() == CineCamera::kPlaying; }, 200));
    }
    bool RunUntilIdle(uint32_t ms)
    {
        return scene.harness.RunUntil([&] { return cine->PlayStateNow() == CineCamera::kIdle; }, ms);
    }

    InstallationFolder folder;
    TriggerScene scene;
    CineCamera* cine = nullptr;
};

}  // namespace

TEST_F(CineScene, ASequenceTakesTheControlsAndTheDisplayAwayAndGivesThemBack)
{
    ASSERT_EQ(cine->File().Sequences().size(), 4u);
    for (const std::string_view movie : {CineCamera::kFadeInMovie, CineCamera::kFadeOutMovie,
                                         CineCamera::kWidescreenMovie, CineCamera::kNormalScreenMovie})
        EXPECT_NE(Stage().FindElement(movie, std::string(movie).substr(9) + "_ANIM"), nullptr) << movie;
    ASSERT_TRUE(HeroProbe(*scene.hero).IsControlEnabled());
    Start();

    EXPECT_FALSE(HeroProbe(*scene.hero).IsControlEnabled());
    EXPECT_TRUE(scene.hero->IsInCinematic());
    EXPECT_TRUE(ActiveCamera().IsFrozen());
    for (const std::string& movie : kHud)
        EXPECT_FALSE(Shown(movie)) << movie;
    for (const std::string& movie : kHiddenForGood)
        EXPECT_FALSE(Shown(movie)) << movie;
    EXPECT_TRUE(Shown(CineCamera::kWidescreenMovie));
    EXPECT_FALSE(Shown(CineCamera::kNormalScreenMovie));
    EXPECT_TRUE(Shown(CineCamera::kFadeInMovie)) << "faded through black";
    EXPECT_FALSE(Shown(CineCamera::kFadeOutMovie));

    ASSERT_TRUE(scene.harness.RunUntil([&] { return cine->PlayStateNow() == CineCamera::kFadingBack; }, 6000));
    EXPECT_TRUE(Shown(CineCamera::kFadeOutMovie)) << "the end fades out";
    EXPECT_FALSE(HeroProbe(*scene.hero).IsControlEnabled());
    ASSERT_TRUE(RunUntilIdle(1200));

    EXPECT_TRUE(HeroProbe(*scene.hero).IsControlEnabled());
    EXPECT_FALSE(scene.hero->IsInCinematic());
    EXPECT_FALSE(ActiveCamera().IsFrozen());
    for (const std::string& movie : kHud)
        EXPECT_TRUE(Shown(movie)) << movie;
    for (const std::string& movie : kHiddenForGood)
        EXPECT_FALSE(Shown(movie)) << movie << " stays hidden";
    EXPECT_FALSE(Shown(CineCamera::kWidescreenMovie));
    EXPECT_TRUE(Shown(CineCamera::kNormalScreenMovie));
    EXPECT_TRUE(Shown(CineCamera::kFadeInMovie));
    EXPECT_FALSE(Shown(CineCamera::kFadeOutMovie));
}

// Steps (0 s, 3 s) and (3 s, 2 s): the shot changes 3 seconds after the start and the
// sequence ends 5 seconds after it, then fades back for a second.
TEST_F(CineScene, StepsChangeShotsAtTheirEndsAndTheLastEndsTheSequence)
{
    Start();
    const double start = scene.harness.NowMs();
    EXPECT_EQ(cine->CurrentShot(), 0);
    ASSERT_TRUE(scene.harness.RunUntil([&] { return cine->CurrentShot() == 2; }, 4000));
    EXPECT_NEAR(scene.harness.NowMs() - start, 3000.0, 40.0);
    ASSERT_TRUE(scene.harness.RunUntil([&] { return cine->PlayStateNow() == CineCamera::kFadingBack; }, 3000));
    EXPECT_NEAR(scene.harness.NowMs() - start, 5000.0, 40.0);
    ASSERT_TRUE(RunUntilIdle(2000));
    EXPECT_NEAR(scene.harness.NowMs() - start, 6000.0, 60.0);
}

// The eye flies the path at the shot's clock; the look-at point follows the object it
// names, read anew every frame; a fixed shot holds its points.
TEST_F(CineScene, TheCameraFollowsThePathTheObjectAndTheFixedPoints)
{
    Start();
    const CameraPath& path = cine->File().Paths()[0];
    for (int frame = 0; frame < 120; ++frame) {
        if (frame == 60)
            scene.target->SetPosition(-7.0f, 1.0f, 9.0f);
        scene.harness.Frame();
        const float clock = cine->File().Shots()[0].clockMs;
        const Vector3 eye = ActiveCamera().GetEye();
        const Vector3 expected = path.PointAt(clock);
        ASSERT_NEAR(eye.x, expected.x, 1e-3f) << frame;
        ASSERT_NEAR(eye.z, expected.z, 1e-3f) << frame;
        ASSERT_EQ(ActiveCamera().GetTarget().x, scene.target->Position().x) << frame;
    }
    EXPECT_NEAR(cine->File().Shots()[0].clockMs, 2000.0f, 20.0f);
    EXPECT_EQ(ActiveCamera().GetTarget().z, 9.0f);
    ASSERT_TRUE(scene.harness.RunUntil([&] { return cine->CurrentShot() == 2; }, 2000));
    scene.harness.Frame();
    EXPECT_EQ(ActiveCamera().GetEye().y, 2.0f);
    EXPECT_EQ(ActiveCamera().GetTarget().z, 6.0f);
    EXPECT_EQ(cine->File().Shots()[0].clockMs, 0.0f) << "its step has ended";
}

// Skip keys in the first two seconds do nothing; after that one press ends the sequence
// with the fade-out. Other keys never do.
TEST_F(CineScene, MovementJumpOrCamSkipsOnlyAfterTwoSeconds)
{
    const int skips[] = {InputDevice::kActionForward, InputDevice::kActionBackward, InputDevice::kActionTurnLeft,
                         InputDevice::kActionTurnRight, InputDevice::kActionJump, InputDevice::kActionCam};
    for (int action : skips) {
        SCOPED_TRACE(action);
        Start();
        scene.harness.RunMs(1900);
        scene.harness.Press(action);
        scene.harness.Frame();
        EXPECT_EQ(cine->PlayStateNow(), CineCamera::kPlaying);
        scene.harness.Press(InputDevice::kActionEscape);
        scene.harness.RunMs(300);
        EXPECT_EQ(cine->PlayStateNow(), CineCamera::kPlaying);
        scene.harness.Press(action);
        scene.harness.Frame();
        EXPECT_EQ(cine->PlayStateNow(), CineCamera::kFadingBack);
        EXPECT_TRUE(Shown(CineCamera::kFadeOutMovie));
        ASSERT_TRUE(RunUntilIdle(1100));
        EXPECT_TRUE(HeroProbe(*scene.hero).IsControlEnabled());
    }
}

// A skipped shot keeps its clock, and the next play of it goes on from there.
TEST_F(CineScene, ASkippedShotGoesOnFromWhereItWasTheNextTime)
{
    Start();
    scene.harness.RunMs(2500);
    scene.harness.Press(InputDevice::kActionJump);
    scene.harness.Frame();
    const float kept = cine->File().Shots()[0].clockMs;
    EXPECT_NEAR(kept, 2500.0f, 40.0f);
    ASSERT_TRUE(RunUntilIdle(1100));
    Start();
    EXPECT_NEAR(cine->File().Shots()[0].clockMs, kept, 40.0f);
    const CameraPath& path = cine->File().Paths()[0];
    EXPECT_NEAR(ActiveCamera().GetEye().z, path.PointAt(cine->File().Shots()[0].clockMs).z, 1e-3f);
}

TEST_F(CineScene, PauseHoldsTheSequence)
{
    Start();
    scene.harness.RunMs(1000);
    scene.harness.Press(InputDevice::kActionPause);
    scene.harness.RunMs(10000);
    EXPECT_EQ(cine->PlayStateNow(), CineCamera::kPlaying);
    EXPECT_EQ(cine->CurrentShot(), 0);
    scene.harness.Press(InputDevice::kActionPause);
    const double resumed = scene.harness.NowMs();
    ASSERT_TRUE(scene.harness.RunUntil([&] { return cine->PlayStateNow() == CineCamera::kFadingBack; }, 6000));
    EXPECT_NEAR(scene.harness.NowMs() - resumed, 4000.0, 60.0);
}

// Messages that start nothing: a sequence the file lacks or one without steps, a
// message without a number, one for another camera. None stays in the queue.
TEST_F(CineScene, AStartThatNamesNoPlayableSequenceStartsNothing)
{
    for (const char* text : {"Cam 2", "Cam 0", "Cam 5", "Cam -1", "Cam", "Cam x", "Cam 2147483647", "Cam -2147483648"}) {
        SCOPED_TRACE(text);
        cine->PostMessageAt(CineCamera::kStartId, 0.0f, text);
        scene.harness.Frames(3);
        EXPECT_EQ(cine->PlayStateNow(), CineCamera::kIdle);
        EXPECT_TRUE(HeroProbe(*scene.hero).IsControlEnabled());
        EXPECT_EQ(cine->Queue().Count(), 0u);
    }
    cine->PostMessageAt(CineCamera::kStartId, 0.0f, "Another 1");
    scene.harness.Frames(3);
    EXPECT_EQ(cine->PlayStateNow(), CineCamera::kIdle);
    EXPECT_EQ(cine->Queue().Count(), 0u);
}

// A step naming no shot leaves the camera where it was; points the file cannot place
// (an unknown kind, a path it lacks) stand at the origin.
TEST_F(CineScene, ShotsAndPointsTheFileCannotPlaceHoldTheCameraOrStandAtTheOrigin)
{
    Start("Cam 3");
    ActiveCamera().SetEyeXYZ(5, 5, 5);  // frozen now: the hero's camera lets it be
    scene.harness.RunMs(300);
    EXPECT_EQ(cine->CurrentShot(), -1);
    EXPECT_EQ(ActiveCamera().GetEye().x, 5.0f);
    ASSERT_TRUE(RunUntilIdle(3000));

    Start("Cam 4");
    scene.harness.Frame();
    EXPECT_EQ(ActiveCamera().GetEye().x, 0.0f);
    EXPECT_EQ(ActiveCamera().GetEye().y, 0.0f);
    EXPECT_EQ(ActiveCamera().GetTarget().z, 0.0f);
    ASSERT_TRUE(RunUntilIdle(3000));
}

// A camera file that cannot be used says so in a box captioned "Error" and leaves the
// camera without sequences: 60152 then starts nothing.
TEST_F(CineScene, AFileThatCannotBeReadIsReportedAndLeavesNothingToPlay)
{
    folder.Write("Data/Levels/Empty.cam", std::string());
    std::vector<uint8_t> cut = CameraFileWriter::Write(Film());
    cut.resize(cut.size() / 2);
    folder.Write("Data/Levels/Cut.cam", cut);
    struct Case {
        const char* file;
        const char* box;
    };
    const Case cases[] = {
        {"Data\\Levels\\Missing.cam", "[Error] Could not open camera File: Data\\Levels\\Missing.cam"},
        {"Data\\Levels\\Empty.cam", "[Error] Camera File: Data\\Levels\\Empty.cam, contains No data"},
        {"Data\\Levels\\Cut.cam", "[Error] Camera File: Data\\Levels\\Cut.cam, is damaged: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(cine->ReadCameraFile(c.file));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.box), std::string::npos) << said;
        EXPECT_TRUE(cine->File().IsEmpty());
        cine->PostMessageAt(CineCamera::kStartId, 0.0f, "Cam 1");
        scene.harness.Frames(3);
        EXPECT_EQ(cine->PlayStateNow(), CineCamera::kIdle);
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(cine->ReadCameraFile(""));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "an empty name reads nothing";
}
