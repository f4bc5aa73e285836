// The sequence game's grading, one icon at a time on the board with the demo's icon
// movies: an icon of each kind brought to an exact x in the hit zone, then a press (or
// none) at the next update: the windows with both bounds inclusive, a doom icon that any
// control in its window punishes, an icon let pass, and a control that is not the
// icon's. Then the controls a player holds, read as the icon they answer, from the keys
// and from a game controller's stick, hat and buttons.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "BuildPaths.h"
#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/minigames/SequenceBoard.h"
#include "Glowmarsh/objects/minigames/SequenceGame.h"
#include "Glowmarsh/objects/minigames/SequenceRules.h"
#include "support/InstallationFolder.h"
#include "support/VirtualPad.h"
#include "torvStatic/Input/ControlBindings.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Movie/tfShape.h"

namespace {

using Icon = SequenceIcon;
using Grade = SequenceGrade;

// A board laid out on the demo's sixteen icon movies, in a harness whose clock the
// launch timer reads: one icon is launched and brought to the row's x.
class SequenceBoardBench {
public:
    SequenceBoardBench()
    {
        const std::filesystem::path ui = std::filesystem::path(GLOWMARSH_SOURCE_DIR) / "data/Data/UI";
        std::filesystem::copy(ui, folder / "Data/UI", std::filesystem::copy_options::recursive);
        FakeServices& fake = harness.fake;
        for (unsigned n = 1; n <= MiniGameContent::Sequence::kIconMovies; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "ZEP_PUZSEQ_ICON_%02u", n);
            fake.movies.LoadMovie(name, std::string(MiniGameContent::Sequence::kIconMovieFolder) + name + ".tfm",
                                  fake.textures, fake.sounds, fake.input);
        }
        board.FindElements(fake.movies);
        board.LayOut(fake.movies);
    }
    bool HasBothCopies() const { return board.SlotAt(0).elements[0] && board.SlotAt(0).elements[1]; }

    // Launches `icon` (the only one the rules play) and moves it from 850 to `x` in one
    // update, then runs one more update with `press` held; the gauge's change over it.
    float GradeAt(int level, Icon icon, float x, std::optional<Icon> press)
    {
        rules = *SequenceRules::ForLevel(level);
        rules.enabled = {};
        rules.enabled[static_cast<size_t>(icon)] = true;
        // Neither the speed-up nor the bat's own fall: the icon lands on x exactly, and
        // the gauge moves by the grades alone.
        rules.speedFactorRate = 0.0f;
        rules.fallAcceleration = 0.0f;
        SequenceBoard::Step step;
        step.speed = (SequenceBoard::kStartX - x) * step.fps;  // one update's step to x
        harness.fake.clock.AdvanceMs(1);                      // past the first launch's delay of 0
        board.Play(step, rules, nullptr, harness.fake.sounds);
        const float before = board.Gauge();
        Run(1, press);
        return board.Gauge() - before;
    }
    // Updates with the icon moving one unit each and `press` held; the clock stands, so
    // nothing more is launched.
    void Run(int updates, std::optional<Icon> press)
    {
        SequenceBoard::Step step;
        step.speed = step.fps;
        step.press = press;
        for (int i = 0; i < updates; ++i)
            board.Play(step, rules, nullptr, harness.fake.sounds);
    }
    const tfShape& Element(size_t copy) const { return *board.SlotAt(0).elements[copy]; }

    InstallationFolder folder;
    ObjectHarness harness;
    SequenceBoard board;
    SequenceRules rules = *SequenceRules::ForLevel(1);  // the last row's
};

TEST(SequenceBoardGrades, GradesAPressByTheWindowThatHoldsTheIconAndTheIconsItMisses)
{
    struct Row {
        const char* what;
        int level;
        Icon icon;
        float x;
        std::optional<Icon> press;
        std::optional<Grade> grade;
    };
    using enum SequenceIcon;
    const Row rows[] = {
        {"dead centre", 1, Up, 400.0f, Up, Grade::Perfect},
        {"perfect's low bound", 1, Down, 395.0f, Down, Grade::Perfect},
        {"perfect's high bound", 1, Right, 405.0f, Right, Grade::Perfect},
        {"just past perfect", 1, Left, 405.5f, Left, Grade::Excellent},
        {"excellent's bounds", 1, Up, 390.0f, Up, Grade::Excellent},
        {"good's bounds", 1, Up, 415.0f, Up, Grade::Good},
        {"bad's bounds", 1, Up, 380.0f, Up, Grade::Bad},
        {"the outer window is a no", 1, Up, 425.0f, Up, Grade::No},
        {"the outer window's low bound", 1, Up, 375.0f, Up, Grade::No},
        {"right of every window", 1, Up, 425.5f, Up, std::nullopt},
        {"level 3's narrow perfect", 3, Up, 402.0f, Up, Grade::Perfect},
        {"level 3 just past it", 3, Up, 402.5f, Up, Grade::Excellent},
        {"level 2's bad pays", 2, Up, 418.0f, Up, Grade::Bad},
        {"another arrow's control", 1, Up, 400.0f, Down, std::nullopt},
        {"a diagonal answered", 3, UpRight, 400.0f, UpRight, Grade::Perfect},
        {"a diagonal's straight half", 3, DownLeft, 400.0f, Left, std::nullopt},
        {"the smiley on Cam", 2, Smiley, 400.0f, Smiley, Grade::Perfect},
        {"the unhappy face on Cam", 2, Unhappy, 400.0f, Smiley, std::nullopt},
        {"doom at its window's low bound", 2, Doom, 368.0f, Up, Grade::Doom},
        {"doom at its high bound, on Jump", 2, Doom, 432.0f, Unhappy, Grade::Doom},
        {"doom just past its window", 2, Doom, 432.5f, Up, std::nullopt},
        {"doom left alone", 2, Doom, 400.0f, std::nullopt, std::nullopt},
        {"an arrow let pass", 1, Up, 364.0f, std::nullopt, Grade::No},
        {"a face let pass", 2, Unhappy, 364.0f, std::nullopt, Grade::No},
        {"an arrow not yet past", 1, Up, 365.0f, std::nullopt, std::nullopt},
        {"doom let pass costs nothing", 2, Doom, 364.0f, std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SequenceBoardBench fresh;
        ASSERT_TRUE(fresh.HasBothCopies());
        const float change = fresh.GradeAt(row.level, row.icon, row.x, row.press);
        if (!row.grade) {
            EXPECT_EQ(change, 0.0f);
            EXPECT_EQ(fresh.Element(0).LineStyle(), 0);
            continue;
        }
        // Both copies of the icon take the grade: its move of the bat counts twice.
        const float each = SequenceRules::ForLevel(row.level)->gaugeChanges[static_cast<size_t>(*row.grade)];
        EXPECT_NEAR(change, 2.0f * each, 1e-3f);
        const SequenceGradeLook& look = SequenceRules::Look(*row.grade);
        for (const size_t copy : {size_t{0}, size_t{1}}) {
            const tfShape& element = fresh.Element(copy);
            EXPECT_EQ(element.LineStyle(), 1);
            EXPECT_FLOAT_EQ(element.LineThickness(), look.thicknessFactor);  // 800 wide: the factor itself
            EXPECT_FLOAT_EQ(element.LineColour()[0], look.r);
            EXPECT_FLOAT_EQ(element.LineColour()[1], look.g);
        }
    }
}

// A graded icon is judged once: held on, the control grades it no further, and an
// icon let pass costs its penalty once.
TEST(SequenceBoardGrades, JudgesAnIconOnce)
{
    SequenceBoardBench graded;
    EXPECT_FLOAT_EQ(graded.GradeAt(1, Icon::Up, 400.0f, Icon::Up), 4.0f);
    const float after = graded.board.Gauge();
    graded.Run(60, Icon::Up);
    EXPECT_FLOAT_EQ(graded.board.Gauge(), after);

    SequenceBoardBench missed;
    EXPECT_FLOAT_EQ(missed.GradeAt(1, Icon::Up, 366.0f, std::nullopt), 0.0f);
    const float before = missed.board.Gauge();
    missed.Run(180, std::nullopt);  // past the miss line and off the board
    EXPECT_FLOAT_EQ(missed.board.Gauge(), before - 2.0f);
    EXPECT_FALSE(missed.board.SlotAt(0).active);
}

// Only the game's Load reads the settings: a game never loaded plays with the keys.
TEST(SequenceGamePress, ReadsTheKeysAsTheIconTheyAnswer)
{
    struct Row {
        const char* what;
        std::initializer_list<int> keys;
        std::optional<Icon> press;
    };
    constexpr int kUp = InputDevice::kActionForward, kDown = InputDevice::kActionBackward;
    constexpr int kLeft = InputDevice::kActionTurnLeft, kRight = InputDevice::kActionTurnRight;
    constexpr int kJump = InputDevice::kActionJump, kCam = InputDevice::kActionCam;
    using enum SequenceIcon;
    const Row rows[] = {
        {"nothing", {}, std::nullopt},
        {"forward", {kUp}, Up},
        {"back", {kDown}, Down},
        {"right", {kRight}, Right},
        {"left", {kLeft}, Left},
        {"forward and right", {kUp, kRight}, UpRight},
        {"back and right", {kDown, kRight}, DownRight},
        {"back and left", {kDown, kLeft}, DownLeft},
        {"forward and left", {kUp, kLeft}, UpLeft},
        {"Jump", {kJump}, Unhappy},
        {"Cam", {kCam}, Smiley},
        {"a direction before Jump", {kJump, kLeft}, Left},
        {"Jump before Cam", {kCam, kJump}, Unhappy},
        {"the map key answers nothing", {InputDevice::kActionMap}, std::nullopt},
    };
    ObjectHarness harness;
    SequenceGame game;
    InputDevice& input = harness.fake.input;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        input.ClearKeys();
        for (const int key : row.keys)
            input.SetKeyState(key, 1);
        EXPECT_EQ(game.ReadPress(input), row.press);
    }
}

// The game with a virtual controller that Settings.ini names: the stick's two axes at
// their defaults (Y forward and back, X left and right), the hat, and the Jump and Cam
// buttons mapped onto their actions at each update.
class SequenceGameWithJoystick : public ::testing::Test {
protected:
    static constexpr int16_t kFull = 32767;
    static constexpr int16_t kPartway = 15400;  // past the diagonal's quarter, short of half

    void SetUp() override
    {
        ASSERT_TRUE(pad.Ok()) << SDL_GetError();
        harness.fake.input.Init();
        harness.SetPolling(true);
        game = harness.Add(std::make_unique<SequenceGame>(), LevelTypeIds::kSequenceGame);
        ASSERT_NE(game, nullptr);
        game->Load(harness.Services());
        ASSERT_EQ(game->Bindings().controlType, ControlBindings::kJoystick);
    }
    // Holds the stick at (fb, lr) in raw units, the hat and the buttons for one frame.
    std::optional<Icon> Hold(int16_t fb, int16_t lr, uint8_t hat, std::initializer_list<int> buttons)
    {
        pad.SetAxis(1, fb);
        pad.SetAxis(0, lr);
        pad.SetHat(hat);
        for (int button = 0; button < 12; ++button)
            pad.SetButton(button, false);
        for (const int button : buttons)
            pad.SetButton(button, true);
        harness.Frame();
        return game->ReadPress(harness.fake.input);
    }

    InstallationFolder folder;
    VirtualPad pad{folder};
    ObjectHarness harness;
    SequenceGame* game = nullptr;
};

TEST_F(SequenceGameWithJoystick, ReadsTheStickTheHatAndTheButtonsAsTheIconTheyAnswer)
{
    struct Row {
        const char* what;
        int16_t fb, lr;
        uint8_t hat;
        std::initializer_list<int> buttons;
        std::optional<Icon> press;
    };
    constexpr int16_t kF = kFull, kP = kPartway;
    constexpr uint8_t kC = SDL_HAT_CENTERED;
    using enum SequenceIcon;
    const Row rows[] = {
        {"centred", 0, 0, kC, {}, std::nullopt},
        {"stick forward", -kF, 0, kC, {}, Up},
        {"stick back", kF, 0, kC, {}, Down},
        {"stick right", 0, kF, kC, {}, Right},
        {"stick left", 0, -kF, kC, {}, Left},
        {"stick forward and right", -kF, kF, kC, {}, UpRight},
        {"stick back and right", kF, kF, kC, {}, DownRight},
        {"stick back and left", kF, -kF, kC, {}, DownLeft},
        {"stick forward and left", -kF, -kF, kC, {}, UpLeft},
        {"partway forward and right: a diagonal", -kP, kP, kC, {}, UpRight},
        {"partway forward alone: nothing", -kP, 0, kC, {}, std::nullopt},
        {"hat up", 0, 0, SDL_HAT_UP, {}, Up},
        {"hat right", 0, 0, SDL_HAT_RIGHT, {}, Right},
        {"hat down", 0, 0, SDL_HAT_DOWN, {}, Down},
        {"hat left", 0, 0, SDL_HAT_LEFT, {}, Left},
        {"hat up and right", 0, 0, SDL_HAT_RIGHTUP, {}, UpRight},
        {"hat down and right", 0, 0, SDL_HAT_RIGHTDOWN, {}, DownRight},
        {"hat down and left", 0, 0, SDL_HAT_LEFTDOWN, {}, DownLeft},
        {"hat up and left", 0, 0, SDL_HAT_LEFTUP, {}, UpLeft},
        {"the Jump button", 0, 0, kC, {0}, Unhappy},
        {"the Cam button", 0, 0, kC, {1}, Smiley},
        {"the hat before Jump", 0, 0, SDL_HAT_UP, {0}, Up},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Hold(row.fb, row.lr, row.hat, row.buttons), row.press);
    }
    // The partway stick reads past the diagonal's quarter and short of half.
    Hold(-kP, kP, kC, {});
    EXPECT_GT(game->LeftRightValue(), 0.25f);
    EXPECT_LT(game->LeftRightValue(), 0.5f);
    // In joystick mode the keys of the four directions answer nothing.
    Hold(0, 0, kC, {});
    harness.fake.input.SetKeyState(InputDevice::kActionForward, 1);
    EXPECT_EQ(game->ReadPress(harness.fake.input), std::nullopt);
}

}  // namespace
