#include "Glowmarsh/objects/player/HeroBody.h"

#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/ModelManager.h"
#include "torvStatic/Models/StaticModel.h"

namespace {

constexpr float kBodyLoadRate = 30.0f;  // key frames per second of a model just loaded
constexpr int32_t kJumpRequestBit = 8;  // in phase A

// Clips played at other rates than their rows', in key frames per second.
constexpr float kHurriedStart = 60.0f;         // a walk or run start that a jump cuts short
constexpr float kWalkJumpFromStart = 40.0f;    // the walk jump that follows a hurried walk start
constexpr float kLandingAfterRunJump = 25.0f;  // the landing after a run jump
constexpr float kStopAfterWalkJump = 65.0f;
constexpr float kStopAfterRunJump = 50.0f;
constexpr float kScriptedWalkRate = 30.0f;     // a scripted walk's start and loop
// The run loop's rate grows with the run factor: 20 at the base top speed.
constexpr float kRunLoopBaseRate = 20.0f;
constexpr float kRunLoopRatePerFactor = 10.0f;

// Frames of the running clip a change waits for.
constexpr uint32_t kWalkStartJumpFrame = 15;
constexpr uint32_t kWalkStartLoopFrame = 16;
constexpr uint32_t kRunStartJumpFrame = 19;  // past the run start's frame 18

// Dropping more than this below the take-off height turns a walk or run into a fall.
constexpr float kFallAwayDrop = 1.5f;

// The stops that follow a stride: the last loop frame reached picks the clip; late in
// the stride the stop of the clip table plays.
struct StrideStop {
    int32_t upToFrame;
    uint32_t start, end;
};
constexpr StrideStop kWalkStrideStops[] = {{9, 33, 43}, {16, 45, 55}, {24, 57, 67}};
// A run stopped after its loop's frame 10 plays the short stop.
constexpr int32_t kRunStrideHalf = 10;
constexpr uint32_t kShortRunStopStart = 63, kShortRunStopEnd = 68;

struct ModelFile {
    const char* path;
    const char* name;
};
// In load order; the thrown rock is key-framed too, the static rock comes last.
constexpr ModelFile kBodyFiles[] = {
    {"data\\Models\\Common\\Wumpet_Hero_Idle.c3d", "SWumpetIdle"},
    {"data\\Models\\Common\\Wumpet_Hero_Walk.c3d", "SWumpetWalk"},
    {"data\\Models\\Common\\Wumpet_Hero_Run.c3d", "SWumpetRun"},
    {"data\\Models\\Common\\Wumpet_Hero_Jump.c3d", "SWumpetJump"},
    {"data\\Models\\Common\\Wumpet_Hero_SJ.c3d", "SWumpetSuperJump"},
    {"data\\Models\\Common\\Wumpet_Hero_RockThrow.c3d", "SWumpetThrow"},
    {"data\\Models\\Common\\Wumpet_Hero_RockThrow_Rock.c3d", "SWumpetThrowRock"},
};
constexpr ModelFile kStaticRockFile = {"data\\Models\\Common\\Wumpet_Hero_Rockthrow_Rock_ST.c3d",
                                       "SWumpetThrowRockST"};

}  // namespace

// Each body code's clip: the model it plays on, its first and last frame, key frames
// per second and whether it loops. A clip change waits for the running clip's last frame
// unless a step says otherwise.
constexpr HeroBody::Clip HeroBody::kClips[] = {
    {Code::Idle, Model::Idle, 1, 1, 20.0f, PlayMode::Once},
    {Code::WalkStart, Model::Idle, 1, 16, 32.5f, PlayMode::Once},
    {Code::StandingJumpStart, Model::Idle, 25, 32, 32.5f, PlayMode::Once},
    {Code::WalkLoop, Model::Walk, 1, 31, 32.5f, PlayMode::Loop},
    {Code::WalkStop, Model::Walk, 122, 132, 32.5f, PlayMode::Once},
    {Code::RunStart, Model::Idle, 18, 23, 25.0f, PlayMode::Once},
    {Code::WalkToRun, Model::Walk, 69, 74, 32.5f, PlayMode::Once},
    {Code::RunLoop, Model::Run, 1, 19, 25.0f, PlayMode::Loop},
    {Code::RunStop, Model::Run, 21, 34, 25.0f, PlayMode::Once},
    {Code::StandingJumpRise, Model::Jump, 1, 14, 32.5f, PlayMode::Once},
    {Code::JumpLanding, Model::Jump, 16, 27, 32.5f, PlayMode::Once},
    {Code::WalkJumpStart, Model::Walk, 76, 83, 32.5f, PlayMode::Once},
    {Code::WalkJumpRise, Model::Jump, 1, 14, 32.5f, PlayMode::Once},
    {Code::WalkJumpLanding, Model::Jump, 29, 41, 32.5f, PlayMode::Once},
    {Code::RunJumpStart, Model::Run, 48, 61, 35.0f, PlayMode::Once},
    {Code::RunJumpRise, Model::Jump, 1, 14, 25.0f, PlayMode::Once},
    {Code::RunJumpLanding, Model::Jump, 43, 57, 25.0f, PlayMode::Once},
    {Code::WalkFall, Model::Walk, 85, 120, 45.0f, PlayMode::Once},
    {Code::FallLanding, Model::SuperJump, 70, 99, 20.0f, PlayMode::Once},
    {Code::WalkFallBounce, Model::SuperJump, 101, 117, 22.0f, PlayMode::Once},
    {Code::RunFallBounce, Model::SuperJump, 101, 117, 22.0f, PlayMode::Once},
    {Code::RunFall, Model::Walk, 85, 120, 45.0f, PlayMode::Once},
};

void HeroBody::Load(ModelManager& models, Texman& textures, float fps)
{
    for (size_t i = 0; i < std::size(kBodyFiles); ++i) {
        m_ids[i] = models.AddModel(textures);
        models.LoadModel(textures, kBodyFiles[i].path, kBodyFiles[i].name, ModelManager::kKeyFrameModel);
        KeyFrameModel* model = nullptr;
        if (m_ids[i] != 0 && models.FindModel(m_ids[i]) && models.GetFoundModel())
            model = models.GetFoundModel()->AsKeyFrameModel();
        // A file that could not be read gives an empty model: no frames, nothing to play.
        if (model && model->GetFrameCount() < 2)
            model = nullptr;
        m_models[i] = model;
        if (model) {
            model->SetAnimSpeed(kBodyLoadRate);
            model->SetStartFrame(1);
            model->SetEndFrame(1);
            model->SetAnimMode(static_cast<int32_t>(PlayMode::Once));
            model->Animate(fps);
        }
    }
    m_staticRockId = models.AddModel(textures);
    models.LoadModel(textures, kStaticRockFile.path, kStaticRockFile.name, ModelManager::kStaticModel);
    if (m_staticRockId != 0 && models.FindModel(m_staticRockId) && models.GetFoundModel())
        m_staticRock = models.GetFoundModel()->AsStaticModel();
    SetCode(Code::Idle);
}

void HeroBody::Unload(ModelManager& models, Texman& textures)
{
    for (size_t i = 0; i < m_ids.size(); ++i) {
        if (m_ids[i] != 0)
            models.ReleaseModel(m_ids[i], textures);
        m_ids[i] = 0;
        m_models[i] = nullptr;
    }
    if (m_staticRockId != 0)
        models.ReleaseModel(m_staticRockId, textures);
    m_staticRockId = 0;
    m_staticRock = nullptr;
}

const HeroBody::Clip& HeroBody::ClipOf(Code code)
{
    static_assert([] {
        for (size_t i = 0; i < std::size(kClips); ++i)
            for (size_t j = i + 1; j < std::size(kClips); ++j)
                if (kClips[i].code == kClips[j].code)
                    return false;
        return std::size(kClips) == 22;
    }(), "one clip for each body code");
    for (const Clip& clip : kClips)
        if (clip.code == code)
            return clip;
    return kClips[0];  // not reached: every code has its row
}

HeroBody::Model HeroBody::ModelOf(Code code)
{
    return ClipOf(code).model;
}

void HeroBody::Play(const Clip& clip)
{
    m_code = clip.code;
    m_waitFrame = clip.end;
    KeyFrameModel* model = Get(clip.model);
    if (!model)
        return;
    model->SetAnimSpeed(clip.speed);
    model->SetStartFrame(clip.start);
    model->SetEndFrame(clip.end);
    model->SetCurrentFrame(clip.start);
    model->SetAnimMode(static_cast<int32_t>(clip.mode));
}

void HeroBody::PlayAt(Code code, float speed)
{
    Clip clip = ClipOf(code);
    clip.speed = speed;
    Play(clip);
}

void HeroBody::SetCode(Code code)
{
    Play(ClipOf(code));
}

void HeroBody::ThenPlay(Code next)
{
    if (AtEnd())
        SetCode(next);
}

void HeroBody::ResetToIdle()
{
    m_phaseA = 1;
    m_phaseB = 1;
    SetCode(Code::Idle);
}

bool HeroBody::Reached(uint32_t frame) const
{
    const KeyFrameModel* model = Get(ModelOf(m_code));
    return !model || model->GetCurrentFrame() >= static_cast<int32_t>(frame);
}

bool HeroBody::AtEnd() const
{
    return Reached(m_waitFrame);
}

bool HeroBody::IsWalking() const
{
    return m_code == Code::WalkStart || m_code == Code::WalkLoop || m_code == Code::WalkToRun;
}

bool HeroBody::IsRunning() const
{
    return m_code == Code::RunStart || m_code == Code::RunLoop;
}

void HeroBody::StopFromWalk()
{
    Clip clip = ClipOf(Code::WalkStop);
    if (const KeyFrameModel* walk = Get(Model::Walk)) {
        for (const StrideStop& stop : kWalkStrideStops) {
            if (walk->GetCurrentFrame() <= stop.upToFrame) {
                clip.start = stop.start;
                clip.end = stop.end;
                break;
            }
        }
    }
    Play(clip);
}

void HeroBody::StopFromRun()
{
    Clip clip = ClipOf(Code::RunStop);
    const KeyFrameModel* run = Get(Model::Run);
    if (run && run->GetCurrentFrame() > kRunStrideHalf) {
        clip.start = kShortRunStopStart;
        clip.end = kShortRunStopEnd;
    }
    Play(clip);
}

// Each body code's step: the clip that follows it this frame, if any.
void HeroBody::Animate(const Situation& s)
{
    m_phaseA = s.jumpRequested ? (m_phaseA | kJumpRequestBit) : (m_phaseA & ~kJumpRequestBit);
    switch (m_code) {
    case Code::Idle: FromIdle(s); break;
    case Code::WalkStart: StartingToWalk(s); break;
    case Code::WalkLoop: Walking(s); break;
    case Code::WalkStop:
    case Code::RunStop: Stopping(s); break;
    case Code::RunStart: StartingToRun(s); break;
    case Code::WalkToRun: ThenPlay(Code::RunLoop); break;
    case Code::RunLoop: Running(s); break;
    case Code::StandingJumpStart: ThenPlay(Code::StandingJumpRise); break;
    case Code::StandingJumpRise: ThenPlay(Code::JumpLanding); break;
    case Code::JumpLanding: ThenPlay(Code::Idle); break;
    case Code::WalkJumpStart: ThenPlay(Code::WalkJumpRise); break;
    case Code::WalkJumpRise: ThenPlay(s.forward ? Code::WalkJumpLanding : Code::JumpLanding); break;
    case Code::WalkJumpLanding:
        LandFromMovingJump(s.forward, Code::WalkLoop, Code::WalkStop, kStopAfterWalkJump);
        break;
    case Code::RunJumpStart: ThenPlay(Code::RunJumpRise); break;
    case Code::RunJumpRise: RisingFromRun(s); break;
    case Code::RunJumpLanding:
        LandFromMovingJump(s.forward, Code::RunLoop, Code::RunStop, kStopAfterRunJump);
        break;
    case Code::WalkFall:
    case Code::RunFall: Falling(s); break;
    case Code::FallLanding: ThenPlay(Code::Idle); break;
    case Code::WalkFallBounce: ThenPlay(Code::WalkLoop); break;
    case Code::RunFallBounce: ThenPlay(Code::RunLoop); break;
    }
}

void HeroBody::FromIdle(const Situation& s)
{
    if (s.jumpRequested)
        SetCode(Code::StandingJumpStart);
    else if (s.forward)
        SetCode(s.runMode ? Code::RunStart : Code::WalkStart);
}

// A jump hurries a walk or run start on to the frame its jump follows from. True while
// the jump is requested.
bool HeroBody::JumpFromStart(const Situation& s, uint32_t fromFrame, Code jump, float jumpRate)
{
    if (!s.jumpRequested)
        return false;
    if (KeyFrameModel* idle = Get(Model::Idle))
        idle->SetAnimSpeed(kHurriedStart);
    if (Reached(fromFrame))
        PlayAt(jump, jumpRate);
    return true;
}

void HeroBody::StartingToWalk(const Situation& s)
{
    if (JumpFromStart(s, kWalkStartJumpFrame, Code::WalkJumpStart, kWalkJumpFromStart))
        return;
    if (!s.forward) {
        StopFromWalk();
    } else if (Reached(kWalkStartLoopFrame)) {
        SetCode(Code::WalkLoop);
    }
}

void HeroBody::Walking(const Situation& s)
{
    if (!s.onSurface && s.belowTakeOff > kFallAwayDrop)
        SetCode(Code::WalkFall);
    else if (s.jumpRequested)
        SetCode(Code::WalkJumpStart);
    else if (!s.forward)
        StopFromWalk();
    else if (s.runMode)
        SetCode(Code::WalkToRun);
}

void HeroBody::Stopping(const Situation& s)
{
    if (s.forward)
        SetCode(s.runMode ? Code::RunStart : Code::WalkStart);
    else
        ThenPlay(Code::Idle);
}

void HeroBody::StartingToRun(const Situation& s)
{
    if (JumpFromStart(s, kRunStartJumpFrame, Code::RunJumpStart, ClipOf(Code::RunJumpStart).speed))
        return;
    if (!s.forward)
        StopFromRun();
    else
        ThenPlay(Code::RunLoop);
}

void HeroBody::Running(const Situation& s)
{
    if (!s.onSurface && s.belowTakeOff > kFallAwayDrop) {
        SetCode(Code::RunFall);
        return;
    }
    if (KeyFrameModel* run = Get(Model::Run))
        run->SetAnimSpeed(kRunLoopBaseRate + kRunLoopRatePerFactor * (s.topSpeed - s.baseTopSpeed) / s.baseTopSpeed);
    if (s.jumpRequested)
        SetCode(Code::RunJumpStart);
    else if (!s.forward)
        StopFromRun();
    else if (!s.runMode)
        SetCode(Code::WalkLoop);
}

// A moving jump lands into its loop while Forward is held, else into its stop, hurried.
void HeroBody::LandFromMovingJump(bool forward, Code loop, Code stop, float stopRate)
{
    if (!AtEnd())
        return;
    if (forward)
        SetCode(loop);
    else
        PlayAt(stop, stopRate);
}

// A run jump lands into its own landing while Forward is held, else into every jump's
// landing, played slower.
void HeroBody::RisingFromRun(const Situation& s)
{
    if (!AtEnd())
        return;
    if (s.forward)
        SetCode(Code::RunJumpLanding);
    else
        PlayAt(Code::JumpLanding, kLandingAfterRunJump);
}

// On the ground at last: a walking fall whose clip has run lands hard; any other
// bounces and goes on as it came.
void HeroBody::Falling(const Situation& s)
{
    if (!s.onSurface)
        return;
    if (m_code == Code::WalkFall && AtEnd()) {
        SetCode(Code::FallLanding);
        return;
    }
    SetCode(m_code == Code::WalkFall ? Code::WalkFallBounce : Code::RunFallBounce);
    m_bounced = true;
}

void HeroBody::StartScriptedWalk(bool run)
{
    if (run)
        SetCode(Code::RunLoop);
    else
        PlayAt(Code::WalkStart, kScriptedWalkRate);
}

void HeroBody::KeepScriptedWalk(bool run)
{
    if (!run && m_code == Code::WalkStart && Reached(kWalkStartLoopFrame))
        PlayAt(Code::WalkLoop, kScriptedWalkRate);
}

void HeroBody::StopScriptedWalk(bool run)
{
    if (run && m_code == Code::RunLoop)
        StopFromRun();
    else if (!run && (m_code == Code::WalkLoop || m_code == Code::WalkStart))
        StopFromWalk();
}

void HeroBody::Draw(Texman& textures, float fps, bool paused)
{
    KeyFrameModel* model = Get(ModelOf(m_code));
    if (!model)
        return;
    if (!paused)
        model->Animate(fps);
    model->Render(textures);
}
