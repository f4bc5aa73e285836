#include "MiniGameScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tools/mkc3d/MiniGameShapes.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"
#include "torvStatic/View/MouseLookCamera.h"

void MiniGameScene::WriteModels(std::initializer_list<MiniGameContent::Model> models)
{
    for (const MiniGameContent::Model& model : models) {
        const auto shape = MiniGameShapes::Named(model.file);
        ASSERT_TRUE(shape.has_value()) << model.file;
        folder.Write("data/Models/" + std::string(model.folder) + "/" + std::string(model.file) + ".c3d",
                     WriteC3d(*shape));
    }
}

bool MiniGameScene::Load(std::string_view records, int difficulty)
{
    auto levelCamera = std::make_unique<MouseLookCamera>();
    levelCamera->SetKind(Camera::kKindMouseLook);
    FakeServices& fake = scene.harness.fake;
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
    RunUntil([] { return false; }, ms);
}
