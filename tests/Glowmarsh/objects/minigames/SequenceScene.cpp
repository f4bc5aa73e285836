/*
 * Sets up a level around one sequence machine and plays it frame by frame for the tests. The .seq
 * file has to be written before Load, which puts screens, camera and records in place and stores
 * the game pointer that the run and play helpers use without a check. Those helpers move time
 * through Frame, which RunUntil repeats until a condition holds or its deadline passes.
 * PlayPerfectly only reads the board and presses a control, so a test calls it once before each
 * frame, inside RunUntil's condition.
 */
#include "SequenceScene.h"

#include <filesystem>
#include <memory>

#include "BuildPaths.h"
#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/core/MovieNames.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Movie/tfShape.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/MouseLookCamera.h"
#include "torvStatic/View/CameraList.h"
#include "tools/mkseq/SeqWriter.h"

namespace {

namespace fs = std::filesystem;

// The screens the game flow loads with a level that the machine drives.
constexpr std::pair<std::string_view, std::string_view> kScreens[] = {
    {MovieNames::kPuzzleWin, "Data\\UI\\Common\\ZEP_Puzzle_Win.tfm"},
    {MovieNames::kPuzzleLose, "Data\\UI\\Common\\ZEP_Puzzle_Lose.tfm"},
    {MovieNames::kContinue, "Data\\UI\\Common\\ZEP_Continue.tfm"},
    {MovieNames::kBlackIn, "Data\\UI\\Common\\ZEP_BlackIn.tfm"},
    {MovieNames::kBlackOut, "Data\\UI\\Common\\ZEP_BlackOut.tfm"},
    {MovieNames::kBlackFlash, "Data\\UI\\Common\\ZEP_Black_Flash.tfm"},
    {MovieNames::kBlackIn33, "Data\\UI\\Common\\ZEP_BlackIn33.tfm"},
    {MovieNames::kBlackOut33, "Data\\UI\\Common\\ZEP_BlackOut33.tfm"},
};

}  // namespace

void SequenceScene::WriteSequence(const std::string& name, int speed, int seconds, int spacing,
                                  std::string_view steps)
{
    folder.Write("Data/Levels/" + name, SeqWriter::Write(speed, seconds, spacing, steps));
}

bool SequenceScene::Load(std::string_view machineFields)
{
    // The demo's hand-written screens, straight from the sources.
    const fs::path ui = fs::path(GLOWMARSH_SOURCE_DIR) / "data/Data/UI";
    // The recursive copy creates only the last directory of its target, so the parent has to exist
    // first.
    fs::create_directories(folder / "Data/UI");
    fs::copy(ui, folder / "Data/UI", fs::copy_options::recursive | fs::copy_options::overwrite_existing);

    const EngineServices& services = scene.harness.Services();
    FakeServices& fake = scene.harness.fake;
    for (const auto& [name, file] : kScreens)
        fake.movies.LoadMovie(name, file, fake.textures, fake.sounds, fake.input);
    for (const MiniGameContent::NamedFile& movie : MiniGameContent::Sequence::kMovies)
        fake.movies.LoadMovie(movie.name, movie.path, fake.textures, fake.sounds, fake.input);
    // The icon movies count from 1 with two digits: n = 1 gives ZEP_PUZSEQ_ICON_01, the name both
    // of the movie and of its .tfm file.
    for (unsigned n = 1; n <= MiniGameContent::Sequence::kIconMovies; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "ZEP_PUZSEQ_ICON_%02u", n);
        fake.movies.LoadMovie(name, std::string(MiniGameContent::Sequence::kIconMovieFolder) + name + ".tfm",
                              fake.textures, fake.sounds, fake.input);
    }
    (void)services;
    auto levelCamera = std::make_unique<MouseLookCamera>();
    levelCamera->SetKind(Camera::kKindMouseLook);
    const int32_t id = fake.cameras.AddCamera(std::move(levelCamera));
    fake.cameras.SelectActive(id);
    // Ownership went to the camera list, so this is a borrowed pointer, read back once the new
    // camera is the active one.
    camera = fake.cameras.GetActiveCamera();

    // The machine before the hero, as the demo level lists them: its update comes first
    // in each pass, so the map key it eats never reaches the hero.
    const std::string record = "record SequenceGame {\n    name = \"Machine\"\n" + std::string(machineFields) + "}\n";
    // The scene is loaded only after the level loaded; either failure ends here with `game` still
    // unset.
    if (!scene.harness.LoadLevel(ObjectHarness::LevelText("    difficulty = 1", record)) || !scene.Load(""))
        return false;
    game = scene.Find<SequenceGame>("Machine");
    return game != nullptr;
}

bool SequenceScene::LoadFileMachine()
{
    // Speed 200 and 60 seconds differ from level 1's 50 and the record's 90, so a test can tell
    // that the file's values won. Spacing 80 is level 1's own.
    WriteSequence("Test.seq", 200, 60, 80, kEveryIcon);
    return Load(kFileMachine);
}

bool SequenceScene::Start()
{
    scene.harness.Post(kStart, "Machine");
    return RunToState(SequenceGame::kPlay, 10000);
}

void SequenceScene::Frame()
{
    scene.harness.Frame();
    // As the game flow runs the level's camera, without the player's hand on it.
    scene.harness.fake.cameras.UpdateActive(scene.harness.Fps(), nullptr, true);
}

bool SequenceScene::RunUntil(const std::function<bool()>& condition, uint32_t deadlineMs)
{
    // The condition is tested before the clock: one that already holds costs no frame, and one met
    // by the very frame that crosses the deadline still counts.
    const double end = scene.harness.NowMs() + deadlineMs;
    while (!condition()) {
        if (scene.harness.NowMs() >= end)
            return false;
        Frame();
    }
    return true;
}

bool SequenceScene::RunToState(int32_t state, uint32_t deadlineMs)
{
    // The state is compared between whole frames, so one entered and left within a single frame is
    // missed and the run goes on to its deadline.
    return RunUntil([this, state] { return game->GameState() == state; }, deadlineMs);
}

int SequenceScene::ActionFor(SequenceIcon icon)
{
    switch (icon) {
    case SequenceIcon::Up: return InputDevice::kActionForward;
    case SequenceIcon::Down: return InputDevice::kActionBackward;
    case SequenceIcon::Right: return InputDevice::kActionTurnRight;
    case SequenceIcon::Left: return InputDevice::kActionTurnLeft;
    case SequenceIcon::Smiley: return InputDevice::kActionCam;
    case SequenceIcon::Unhappy: return InputDevice::kActionJump;
    // With -1 PlayPerfectly presses nothing and looks at the next slot.
    case SequenceIcon::UpRight:
    case SequenceIcon::DownRight:
    case SequenceIcon::DownLeft:
    case SequenceIcon::UpLeft:
    case SequenceIcon::Doom:
    case SequenceIcon::Blank:
        return -1;
    }
    // Reached only by a value outside the enumerators, which the cast from a slot's code could
    // bring.
    return -1;
}

void SequenceScene::PlayPerfectly()
{
    const SequenceBoard& board = game->Board();
    for (size_t i = 0; i < SequenceBoard::kSlots; ++i) {
        const SequenceBoard::Slot& slot = board.SlotAt(i);
        if (!slot.active || !slot.elements[0])
            continue;
        // Graded at the next update at the x it shows now.
        const float x = slot.elements[0]->X();
        const auto icon = static_cast<SequenceIcon>(slot.code);
        // Ends the whole search, so an icon in a later slot gets no press this frame either, even
        // inside its perfect window.
        if (icon == SequenceIcon::Doom && SequenceRules::kDoomWindow.Holds(x))
            return;  // hands off
        const int action = ActionFor(icon);
        // A judged icon is passed over so that the next one gets its press; at level 1 the window
        // is 395 to 405.
        if (action >= 0 && !slot.judged && game->Rules().windows[0].Holds(x)) {
            scene.harness.Press(action);
            return;
        }
    }
}
