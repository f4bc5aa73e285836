/*
 * Runs a rock and its winch through one key-frame loop and reports when the rock lands. Load comes
 * first, as it fills in the frame counts and rests both models; Start and Stop then switch the
 * animation mode of both. Each draw records the current frame before moving on, and TakeStomp
 * judges that recorded frame, so it belongs after the rock's draw.
 */
#include "Glowmarsh/objects/obstacles/StompCycle.h"

#include "Base/Content/ObstacleContent.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Runtime/FrameRateController.h"

void StompCycle::Rest(KeyFrameModel* model, float fps, float speed) const
{
    if (!model)
        return;
    model->SetAnimSpeed(speed);
    model->SetCurrentFrame(m_restFrame);
    // Current and stop frame are the same, so the single Animate call poses the model on the rest
    // frame and it holds there.
    model->SetStopFrame(m_restFrame);
    model->SetAnimMode(kRunToStopMode);
    model->Animate(fps);
}

void StompCycle::Load(const EngineServices& services, std::string_view rockPath, std::string_view rockName,
                      std::string_view winchPath, std::string_view winchName, float loadSpeed)
{
    m_rock.Load(services, rockPath, rockName);
    m_winch.Load(services, winchPath, winchName);
    m_rockFrames = m_rock.Model() ? static_cast<int32_t>(m_rock.Model()->GetFrameCount()) : 0;
    m_winchFrames = m_winch.Model() ? static_cast<int32_t>(m_winch.Model()->GetFrameCount()) : 0;
    const float fps = services.frameRate.GetFPS();
    Rest(m_rock.Model(), fps, loadSpeed);
    Rest(m_winch.Model(), fps, loadSpeed);
    // Rest has just set the load speed on both models, so a cycle time chosen earlier has to be
    // applied again after it.
    if (m_cycleTime > 0.0f)
        ApplySpeed();
}

void StompCycle::Release(const EngineServices& services)
{
    m_rock.Release(services);
    m_winch.Release(services);
}

void StompCycle::ApplySpeed() const
{
    // A cycle time of 2 seconds gives 80 / 2 = 40 key frames a second. Both callers make sure the
    // divisor is above 0.
    const float speed = kFramesPerCycle / m_cycleTime;
    for (KeyFrameModel* model : {m_rock.Model(), m_winch.Model()})
        if (model)
            model->SetAnimSpeed(speed);
}

void StompCycle::SetCycleTime(float seconds)
{
    // Written as a negated range so that a NaN is refused along with 0, negatives and anything
    // over 5.
    if (!(seconds > 0.0f && seconds <= kLongestCycle))
        return;
    m_cycleTime = seconds;
    ApplySpeed();
}

void StompCycle::SetMode(int32_t mode) const
{
    for (KeyFrameModel* model : {m_rock.Model(), m_winch.Model()})
        if (model) {
            // The stop frame is set before the mode, so the model already knows where to halt when
            // it starts running out.
            if (mode == kRunToStopMode)
                model->SetStopFrame(m_restFrame);
            model->SetAnimMode(mode);
        }
}

void StompCycle::Start()
{
    SetMode(kLoopMode);
}

void StompCycle::Stop()
{
    SetMode(kRunToStopMode);
}

void StompCycle::AdvanceAndDraw(const EngineServices& services, bool paused)
{
    AdvanceAndDrawRock(services, paused);
    AdvanceAndDrawWinch(services, paused);
}

void StompCycle::AdvanceAndDrawRock(const EngineServices& services, bool paused)
{
    if (KeyFrameModel* rock = m_rock.Model())
        m_rockFrame = rock->GetCurrentFrame();
    m_rock.AnimateAndDraw(services, services.frameRate.GetFPS(), !paused);
}

void StompCycle::AdvanceAndDrawWinch(const EngineServices& services, bool paused)
{
    if (KeyFrameModel* winch = m_winch.Model())
        m_winchFrame = winch->GetCurrentFrame();
    m_winch.AnimateAndDraw(services, services.frameRate.GetFPS(), !paused);
}

bool StompCycle::TakeStomp()
{
    // With 60 frames, numbered 0 to 59, frames 57 and 58 count as the landing.
    const bool landing = m_rockFrames > 0 && (m_rockFrame == m_rockFrames - 3 || m_rockFrame == m_rockFrames - 2);
    const bool counted = landing && !m_latch;
    // The latch follows the landing state on each call: frame 58 after 57 is not counted again,
    // nor is a rock paused there, and the first call outside the two frames arms it for the next
    // loop.
    m_latch = landing;
    return counted;
}

std::optional<float> StompCycle::RockHeight() const
{
    const KeyFrameModel* rock = m_rock.Model();
    const std::optional<Vector3> corner =
        rock ? rock->PoseCorner(static_cast<size_t>(ObstacleContent::kStompHeightVertex)) : std::nullopt;
    if (!corner)
        return std::nullopt;
    return corner->y;
}
