/*
 * Plays four key-frame models through the steps, turns and releases of a brick machine and draws
 * them at their place over the board. A forward step or a turn raises a flag when it starts; the
 * caller polls Arrived or TurnArrived, which lowers the flag and puts the parts at rest. The frame
 * ranges move the parts within one step, while Draw's offsets carry whole steps, so the caller has
 * to raise its depth or across count when an arrival is reported.
 */
#include "Glowmarsh/objects/minigames/BrickTrolleys.h"

#include <GL/gl.h>

#include "Base/Content/MiniGameContent.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Runtime/FrameRateController.h"

namespace {

namespace Bb = MiniGameContent::Brick;

constexpr float kSpeed = 45.0f;
constexpr float kTrolleyStep = 1.25f;  // a lane's or a column's width

struct Frames {
    uint32_t from, to;
};
// Each part's key frames for one step; the lead part's last frame is its arrival.
struct StepFrames {
    Frames big, small, holder, held;
    bool moveBig;
    uint32_t holderRest, heldRest;
};
// After a depth step the holder and the brick rest on the first frames of their own ranges, 60 and
// 40; after an across step they rest on 1.
constexpr StepFrames kDepthStep{{2, 12}, {16, 26}, {60, 70}, {40, 50}, true, 60, 40};
constexpr StepFrames kAcrossStep{{0, 0}, {2, 12}, {46, 56}, {26, 36}, false, 1, 1};
constexpr uint32_t kLeadArrives = 12;
constexpr Frames kTurnFrames{2, 12};
constexpr Frames kReleaseFrames{26, 31};

void Play(KeyFrameModel* model, Frames frames, int32_t mode)
{
    if (!model)
        return;
    model->SetStartFrame(frames.from);
    model->SetEndFrame(frames.to);
    model->SetAnimMode(mode);
}

// A range of one frame holds the model still on it.
void Rest(KeyFrameModel* model, uint32_t frame)
{
    Play(model, {frame, frame}, KeyFrameModel::kAnimOnce);
}

const StepFrames& FramesOf(BrickTrolleys::Axis axis)
{
    return axis == BrickTrolleys::Axis::Depth ? kDepthStep : kAcrossStep;
}

}  // namespace

void BrickTrolleys::Load(const EngineServices& services, float fps)
{
    m_big.Load(services, Bb::kBigTrolley.path, Bb::kBigTrolley.name);
    m_small.Load(services, Bb::kSmallTrolley.path, Bb::kSmallTrolley.name);
    m_holder.Load(services, Bb::kHolder.path, Bb::kHolder.name);
    m_held.Load(services, Bb::kHeld.path, Bb::kHeld.name);
    for (const PieceKeyFrameModel* part : {&m_big, &m_small, &m_holder, &m_held})
        if (KeyFrameModel* model = part->Model()) {
            model->SetAnimSpeed(kSpeed);
            Rest(model, 1);
            model->Animate(fps);
        }
}

void BrickTrolleys::Release(const EngineServices& services)
{
    for (PieceKeyFrameModel* part : {&m_big, &m_small, &m_holder, &m_held})
        part->Release(services);
}

// A step back swaps the ends of each range and plays downwards, so 2 to 12 becomes 12 to 2. It
// raises no flag of its own for Arrived to report.
void BrickTrolleys::StartStep(Axis axis, bool forward)
{
    const StepFrames& f = FramesOf(axis);
    const int32_t mode = forward ? KeyFrameModel::kAnimOnce : KeyFrameModel::kAnimOnceDown;
    const auto frames = [forward](Frames step) { return forward ? step : Frames{step.to, step.from}; };
    if (f.moveBig)
        Play(m_big.Model(), frames(f.big), mode);
    Play(m_small.Model(), frames(f.small), mode);
    Play(m_holder.Model(), frames(f.holder), mode);
    Play(m_held.Model(), frames(f.held), mode);
    if (forward)
        m_moving[static_cast<size_t>(axis)] = true;
}

bool BrickTrolleys::Arrived(Axis axis)
{
    // The big trolley leads in depth and the small one across; both lead ranges end on frame 12,
    // so one constant serves the two axes.
    const PieceKeyFrameModel& lead = axis == Axis::Depth ? m_big : m_small;
    if (!Moving(axis) || !lead.Reached(kLeadArrives))
        return false;
    m_moving[static_cast<size_t>(axis)] = false;
    const StepFrames& f = FramesOf(axis);
    Rest(m_big.Model(), 1);
    Rest(m_small.Model(), 1);
    Rest(m_holder.Model(), f.holderRest);
    Rest(m_held.Model(), f.heldRest);
    return true;
}

void BrickTrolleys::StartTurn()
{
    Play(m_holder.Model(), kTurnFrames, KeyFrameModel::kAnimOnce);
    Play(m_held.Model(), kTurnFrames, KeyFrameModel::kAnimOnce);
    m_turning = true;
}

bool BrickTrolleys::TurnArrived()
{
    if (!m_turning || !m_holder.Reached(kTurnFrames.to))
        return false;
    Rest(m_holder.Model(), 1);
    Rest(m_held.Model(), 1);
    m_turning = false;
    return true;
}

void BrickTrolleys::StartRelease()
{
    // Only the holder plays here and no flag is raised; HolderFrame lets the caller follow the
    // opening.
    Play(m_holder.Model(), kReleaseFrames, KeyFrameModel::kAnimOnce);
}

int32_t BrickTrolleys::HolderFrame() const
{
    const KeyFrameModel* holder = m_holder.Model();
    return holder ? holder->GetCurrentFrame() : 0;
}

void BrickTrolleys::RestAll()
{
    for (const PieceKeyFrameModel* part : {&m_big, &m_small, &m_holder, &m_held})
        Rest(part->Model(), 1);
    m_moving = {};
    m_turning = false;
}

void BrickTrolleys::Draw(const EngineServices& services, int depth, int across, bool heldShown, bool animate) const
{
    const float fps = services.frameRate.GetFPS();
    const auto draw = [&services, fps, animate](const PieceKeyFrameModel& part) {
        if (KeyFrameModel* model = part.Model())
            model->SetAnimSpeed(kSpeed);
        part.AnimateAndDraw(services, fps, animate);
    };
    // Two lanes and three columns on give dz = -2.5 and dx = -3.75.
    const float dz = -kTrolleyStep * static_cast<float>(depth), dx = -kTrolleyStep * static_cast<float>(across);
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, dz);
    draw(m_big);
    glPopMatrix();
    // The second push starts from the machine's frame again, so dz is given anew for the parts
    // that also move across.
    glPushMatrix();
    glTranslatef(dx, 0.0f, dz);
    draw(m_small);
    draw(m_holder);
    if (heldShown)
        draw(m_held);
    glPopMatrix();
}
