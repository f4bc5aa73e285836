// The model: the bytes as Data\Models\Fuzz\Fuzz.c3d, loaded through the model manager as
// each type a level object asks for (static .c3d, key-framed .c3d, the MD2 layout). A
// key-framed model is then played through its frames in every mode, from start and end
// frames the file's frame count allows; every model is drawn and given back, after
// which neither the model manager nor the texture manager may hold anything.
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzMovie.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/ModelManager.h"
#include "torvStatic/Models/StaticModel.h"

namespace {

void Play(KeyFrameModel& model, Texman& textures)
{
    const uint32_t frames = model.GetFrameCount();
    for (int32_t mode = 1; mode <= 13; ++mode) {
        model.SetAnimMode(mode);
        model.SetStartFrame(1);
        model.SetEndFrame(frames > 2 ? frames - 2 : 1);
        model.SetStopFrame(frames / 2);
        model.SetAnimSpeed(static_cast<float>(mode) * 7.5f);
        for (int step = 0; step < 24; ++step) {
            model.Animate(step % 5 == 0 ? 0.5f : 30.0f);
            model.Render(textures);
        }
    }
}

}  // namespace

void FuzzModel(std::span<const uint8_t> bytes)
{
    FuzzFolder::Put("Data/Models/Fuzz/Fuzz.c3d", bytes);
    FuzzMovieServices services;
    ModelManager models;
    for (const int32_t type : {ModelManager::kStaticModel, ModelManager::kKeyFrameModel, ModelManager::kMd2Model}) {
        const int32_t id = models.AddModel(services.textures);
        models.LoadModel(services.textures, "Data\\Models\\Fuzz\\Fuzz.c3d", "Fuzz", type);
        RequireFuzz(models.FindModel(id), "a loaded model has no entry");
        if (ModelBase* model = models.GetFoundModel()) {
            if (StaticModel* still = model->AsStaticModel())
                for (int draw = 0; draw < 2; ++draw)
                    still->Render(services.textures);
            if (KeyFrameModel* moving = model->AsKeyFrameModel())
                Play(*moving, services.textures);
        }
    }
    models.ReleaseAll(services.textures);
    RequireFuzz(models.EntryCount() == 0, "released models kept an entry");
    RequireFuzz(services.textures.EntryCount() == 0, "released models kept a texture");
}
