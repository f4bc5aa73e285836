/*
 * Wraps one key-framed model so that its owner can play, animate and query it without checking
 * whether it loaded. Load has to come first; until a model is held, Play and Animate do nothing
 * and the frame queries return 0.
 */
#include "Glowmarsh/objects/piece/KeyFramePart.h"

#include "torvStatic/EngineServices.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Runtime/FrameRateController.h"

void KeyFramePart::Load(const EngineServices& services, std::string_view path, std::string_view name, float speed)
{
    m_model.Load(services, path, name);
    // Without a model there is no pose to set, and Model() below would be null.
    if (!IsLoaded())
        return;
    // Rests on frame 1 until something plays it.
    Play(1, 1, kPlayForwardAndHold, speed);
    Model()->Animate(services.frameRate.GetFPS());
}

void KeyFramePart::Release(const EngineServices& services)
{
    m_model.Release(services);
}

void KeyFramePart::Play(int32_t start, int32_t end, int32_t mode, float speed)
{
    KeyFrameModel* model = Model();
    if (!model)
        return;
    model->SetAnimSpeed(speed);
    model->SetStartFrame(static_cast<uint32_t>(start));
    model->SetEndFrame(static_cast<uint32_t>(end));
    model->SetAnimMode(mode);
}

void KeyFramePart::Animate(const EngineServices& services)
{
    if (KeyFrameModel* model = Model())
        model->Animate(services.frameRate.GetFPS());
}

void KeyFramePart::AnimateAndDraw(const EngineServices& services, bool paused)
{
    // The flag is inverted, since the model is told whether to move and not whether it is paused.
    m_model.AnimateAndDraw(services, services.frameRate.GetFPS(), !paused);
}

int32_t KeyFramePart::CurrentFrame() const
{
    return IsLoaded() ? Model()->GetCurrentFrame() : 0;
}

int32_t KeyFramePart::FrameCount() const
{
    return IsLoaded() ? static_cast<int32_t>(Model()->GetFrameCount()) : 0;
}
