/*
 * Sets up and runs a mini-game level for tests. Model and movie files go into the scene's own
 * folder first, then Load adds a mouse-look camera and builds the level from record text. Frame
 * advances the level and then the active camera, and the timed runs repeat Frame until a condition
 * holds or the harness clock reaches a deadline.
 */
#include "MiniGameScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/objects/MadeModels.h"
#include "tools/mkc3d/MiniGameShapes.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"
#include "torvStatic/View/MouseLookCamera.h"

void MiniGameScene::WriteModels(std::initializer_list<MiniGameContent::Model> models)
{
    for (const MiniGameContent::Model& model : models) {
        const std::vector<uint8_t>& bytes = MadeModel(MiniGameShapes::Named, model.file);
        // A failed assert leaves only this function: later models stay unwritten, while the
        // calling test runs on.
        ASSERT_FALSE(bytes.empty()) << model.file;
        folder.Write("data/Models/" + std::string(model.folder) + "/" + std::string(model.file) + ".c3d", bytes);
    }
}

void MiniGameScene::LoadPuzzleScreens(std::initializer_list<MiniGameContent::NamedFile> more)
{
    static constexpr MiniGameContent::NamedFile kScreens[] = {
        {MovieNames::kPuzzleWin, "Data\\UI\\Common\\ZEP_Puzzle_Win.tfm"},
        {MovieNames::kPuzzleLose, "Data\\UI\\Common\\ZEP_Puzzle_Lose.tfm"},
        {MovieNames::kPuzzleTime, "Data\\UI\\Common\\ZEP_Puzzle_Time.tfm"},
        {MovieNames::kContinue, "Data\\UI\\Common\\ZEP_Continue.tfm"},
        {MovieNames::kBlackIn, "Data\\UI\\Common\\ZEP_BlackIn.tfm"},
        {MovieNames::kBlackOut, "Data\\UI\\Common\\ZEP_BlackOut.tfm"},
        {MovieNames::kBlackFlash, "Data\\UI\\Common\\ZEP_Black_Flash.tfm"},
        {MovieNames::kToWideScreen, "Data\\UI\\Common\\ZEP_ToWideScreen.tfm"},
        {MovieNames::kToNormalScreen, "Data\\UI\\Common\\ZEP_ToNormalScreen.tfm"},
        {MovieNames::kCursor, "Data\\UI\\Common\\ZEP_Cursor.tfm"},
    };
    namespace fs = std::filesystem;
    const fs::path ui = fs::path(GLOWMARSH_SOURCE_DIR) / "data/Data/UI";
    fs::create_directories(folder / "Data/UI");
    // The copy must come before the loads below, since the screens' paths lie under Data\UI.
    fs::copy(ui, folder / "Data/UI", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    FakeServices& fake = scene.harness.fake;
    for (const MiniGameContent::NamedFile& movie : kScreens)
        fake.movies.LoadMovie(movie.name, movie.path, fake.textures, fake.sounds, fake.input);
    for (const MiniGameContent::NamedFile& movie : more)
        fake.movies.LoadMovie(movie.name, movie.path, fake.textures, fake.sounds, fake.input);
}

bool MiniGameScene::Load(std::string_view records, int difficulty)
{
    auto levelCamera = std::make_unique<MouseLookCamera>();
    levelCamera->SetKind(Camera::kKindMouseLook);
    FakeServices& fake = scene.harness.fake;
    // The list takes ownership of the camera, so the pointer tests use is fetched back from it and
    // must not be deleted.
    fake.cameras.SelectActive(fake.cameras.AddCamera(std::move(levelCamera)));
    camera = fake.cameras.GetActiveCamera();
    return scene.Load(records, {}, difficulty);
}

void MiniGameScene::Frame()
{
    scene.harness.Frame();
    scene.harness.fake.cameras.UpdateActive(scene.harness.Fps(), nullptr, true);
}

bool MiniGameScene::RunUntil(const std::function<bool()>& condition, uint32_t deadlineMs)
{
    // The condition is tested before each frame, so one that already holds runs none, and it may
    // press keys as a side effect. From 1000 with a 300 ms deadline, frames run until the clock
    // reads 1300 or more; the condition gets a last test before false is returned.
    const double end = NowMs() + deadlineMs;
    while (!condition()) {
        if (NowMs() >= end)
            return false;
        Frame();
    }
    return true;
}

void MiniGameScene::RunMs(uint32_t ms)
{
    // The condition never holds, so the false result is expected and dropped.
    RunUntil([] { return false; }, ms);
}
