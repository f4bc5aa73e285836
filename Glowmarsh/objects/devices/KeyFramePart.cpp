/*
 * Holds one key-frame model by its manager id and passes playing, stepping and drawing on to it.
 * Load must come first; until it succeeds, and after Release, the model pointer is null, so the
 * other calls do nothing and the frame queries give 0.
 */
#include "Glowmarsh/objects/devices/KeyFramePart.h"

#include "torvStatic/EngineServices.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/ModelManager.h"
#include "torvStatic/Runtime/FrameRateController.h"

void KeyFramePart::Load(const EngineServices& services, std::string_view path, std::string_view name, float speed)
{
    m_id = services.models.AddModel(services.textures);
    m_model = nullptr;
    if (m_id == 0)
        return;
    services.models.LoadModel(services.textures, path, name, ModelManager::kKeyFrameModel);
    // FindModel picks the model and GetFoundModel hands it over, so the two calls belong together.
    // If a step yields null, m_model stays null while m_id is kept for Release.
    if (services.models.FindModel(m_id))
        if (ModelBase* found = services.models.GetFoundModel())
            m_model = found->AsKeyFrameModel();
    if (!m_model)
        return;
    // Rests on frame 1 until something plays it.
    Play(1, 1, kPlayForwardAndHold, speed);
    m_model->Animate(services.frameRate.GetFPS());
}

void KeyFramePart::Release(const EngineServices& services)
{
    // Goes by the id and not the pointer, so an entry whose model failed to load is released too.
    if (m_id != 0)
        services.models.ReleaseModel(m_id, services.textures);
    m_id = 0;
    m_model = nullptr;
}

void KeyFramePart::Play(int32_t start, int32_t end, int32_t mode, float speed)
{
    if (!m_model)
        return;
    m_model->SetAnimSpeed(speed);
    m_model->SetStartFrame(static_cast<uint32_t>(start));
    m_model->SetEndFrame(static_cast<uint32_t>(end));
    m_model->SetAnimMode(mode);
}

void KeyFramePart::Animate(const EngineServices& services)
{
    if (m_model)
        m_model->Animate(services.frameRate.GetFPS());
}

void KeyFramePart::AnimateAndDraw(const EngineServices& services, bool paused)
{
    if (!m_model)
        return;
    if (!paused)
        m_model->Animate(services.frameRate.GetFPS());
    m_model->Render(services.textures);
}

int32_t KeyFramePart::CurrentFrame() const
{
    return m_model ? m_model->GetCurrentFrame() : 0;
}

int32_t KeyFramePart::FrameCount() const
{
    return m_model ? static_cast<int32_t>(m_model->GetFrameCount()) : 0;
}
