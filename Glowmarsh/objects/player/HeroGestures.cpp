/*
 * Plays the hero's gestures and writes the mouth shapes onto the body models. Load takes those
 * models from the body, so the body has to be loaded first; it also starts the breathing track and
 * slides the eyes of each model it collected. The lip track advances on every StepMouth call, but
 * its shape reaches a body model only while no gesture is active. Draw takes over during a
 * gesture, and its false return tells the caller to draw the body instead.
 */
#include "Glowmarsh/objects/player/HeroGestures.h"

#include "Glowmarsh/objects/face/MouthPatch.h"
#include "Glowmarsh/objects/player/HeroBody.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Runtime/FrameRateController.h"

namespace {

// The six body models the mouth is written into.
constexpr HeroBody::Model kMouthModels[] = {HeroBody::Model::Idle, HeroBody::Model::Walk, HeroBody::Model::Run,
                                            HeroBody::Model::Jump, HeroBody::Model::SuperJump,
                                            HeroBody::Model::Throw};

}  // namespace

void HeroGestures::Load(const EngineServices& services, const HeroBody& body)
{
    m_player.InitGestureTable();
    m_player.SetHasModel(GestureTable::kWave, true);
    m_player.LoadModels(services.models, services.textures);
    m_player.BindModels(services.models, services.frameRate.GetFPS());
    m_lips.StartBreathing(kBreathing);
    std::vector<KeyFrameModel*> models;
    for (HeroBody::Model which : kMouthModels)
        models.push_back(body.Get(which));
    models.push_back(m_player.Entry(GestureTable::kWave)->model);
    m_faces.assign(models.size(), FaceBlock());
    for (size_t i = 0; i < models.size(); ++i) {
        // Saved before the slide, so m_faces keeps the eyes as they were built. Entry i belongs to
        // models[i]: the body models in kMouthModels order, then the wave.
        m_faces[i].Save(models[i]);
        m_faces[i].Restore(models[i]);
        FaceBlock::OffsetU(models[i], 20.0f);
        FaceBlock::OffsetV(models[i], 20.0f);
    }
}

void HeroGestures::Unload(const EngineServices& services)
{
    m_player.Unload(services.models, services.textures);
    m_faces.clear();
}

void HeroGestures::StepMouth(const HeroBody& body)
{
    // Stepped before the gesture test, so the track keeps its timing while a gesture hides the
    // body.
    const int shape = m_lips.Step();
    if (m_player.IsActive())
        return;  // the gesture model is the current one: not a body model
    if (KeyFrameModel* model = body.Get(HeroBody::ModelOf(body.GetCode())))
        MouthPatch::Show(*model, MouthPatch::kHeroFirstCorner, shape);
}

void HeroGestures::Pause(bool paused)
{
    if (paused)
        m_lips.PauseClock();
    else
        m_lips.ResumeClock();
}

bool HeroGestures::Draw(Texman& textures, float fps, bool paused)
{
    KeyFrameModel* model = m_player.CurrentGestureModel();
    if (!m_player.IsActive() || !model)
        return false;
    if (!paused)
        model->Animate(fps);
    model->Render(textures);
    // Tested after Render, so the last frame is still drawn. This call returns true as well, and
    // the body comes back with the next one.
    if (m_player.ReachedLastFrame())
        m_player.SetActive(false);
    return true;
}
