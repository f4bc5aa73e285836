#include "Glowmarsh/objects/player/HeroBody.h"

#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/ModelManager.h"
#include "torvStatic/Models/StaticModel.h"

namespace {

constexpr int32_t kLoop = 9;
constexpr int32_t kOnce = 10;
constexpr float kLoadRate = 30.0f;
constexpr float kHurried = 60.0f;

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
            model->SetAnimSpeed(kLoadRate);
            model->SetStartFrame(1);
            model->SetEndFrame(1);
            model->SetAnimMode(kOnce);
            model->Animate(fps);
        }
    }
    m_staticRockId = models.AddModel(textures);
    models.LoadModel(textures, kStaticRockFile.path, kStaticRockFile.name, ModelManager::kStaticModel);
    if (m_staticRockId != 0 && models.FindModel(m_staticRockId) && models.GetFoundModel())
        m_staticRock = models.GetFoundModel()->AsStaticModel();
    SetCode(1);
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

HeroBody::Model HeroBody::ModelOf(int32_t code)
{
    switch (code) {
    case 4: case 5: case 7: case 13: case 19: case 25:
        return Model::Walk;
    case 8: case 9: case 10: case 16:
        return Model::Run;
    case 11: case 12: case 14: case 15: case 17: case 18:
        return Model::Jump;
    case 20: case 21: case 22:
        return Model::SuperJump;
    default:
        return Model::Idle;
    }
}

HeroBody::Clip HeroBody::ClipOf(int32_t code)
{
    switch (code) {
    case 2: return {Model::Idle, 1, 16, 32.5f, kOnce};
    case 3: return {Model::Idle, 25, 32, 32.5f, kOnce};
    case 4: return {Model::Walk, 1, 31, 32.5f, kLoop};
    case 5: return {Model::Walk, 122, 132, 32.5f, kOnce};
    case 6: return {Model::Idle, 18, 23, 25.0f, kOnce};
    case 7: return {Model::Walk, 69, 74, 32.5f, kOnce};
    case 8: return {Model::Run, 1, 19, 25.0f, kLoop};
    case 9: return {Model::Run, 21, 34, 25.0f, kOnce};
    case 11: return {Model::Jump, 1, 14, 32.5f, kOnce};
    case 12: return {Model::Jump, 16, 27, 32.5f, kOnce};
    case 13: return {Model::Walk, 76, 83, 32.5f, kOnce};
    case 14: return {Model::Jump, 1, 14, 32.5f, kOnce};
    case 15: return {Model::Jump, 29, 41, 32.5f, kOnce};
    case 16: return {Model::Run, 48, 61, 35.0f, kOnce};
    case 17: return {Model::Jump, 1, 14, 25.0f, kOnce};
    case 18: return {Model::Jump, 43, 57, 25.0f, kOnce};
    case 19: case 25: return {Model::Walk, 85, 120, 45.0f, kOnce};
    case 20: return {Model::SuperJump, 70, 99, 20.0f, kOnce};
    case 21: case 22: return {Model::SuperJump, 101, 117, 22.0f, kOnce};
    default: return {Model::Idle, 1, 1, 20.0f, kOnce};
    }
}

void HeroBody::Play(int32_t code, const Clip& clip)
{
    m_code = code;
    m_waitFrame = clip.end;
    KeyFrameModel* model = Get(clip.model);
    if (!model)
        return;
    model->SetAnimSpeed(clip.speed);
    model->SetStartFrame(clip.start);
    model->SetEndFrame(clip.end);
    model->SetCurrentFrame(clip.start);
    model->SetAnimMode(clip.mode);
}

void HeroBody::SetCode(int32_t code)
{
    Play(code, ClipOf(code));
}

void HeroBody::ResetToIdle()
{
    m_phaseA = 1;
    m_phaseB = 1;
    SetCode(1);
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
    return m_code == 2 || m_code == 4 || m_code == 7;
}

bool HeroBody::IsRunning() const
{
    return m_code == 6 || m_code == 8;
}

// The walk stop that follows the stride: the loop frame reached picks the clip.
void HeroBody::StopFromWalk()
{
    const KeyFrameModel* walk = Get(Model::Walk);
    const int32_t frame = walk ? walk->GetCurrentFrame() : 31;
    Clip clip = ClipOf(5);
    if (frame <= 9)
        clip.start = 33, clip.end = 43;
    else if (frame <= 16)
        clip.start = 45, clip.end = 55;
    else if (frame <= 24)
        clip.start = 57, clip.end = 67;
    Play(5, clip);
}

void HeroBody::StopFromRun()
{
    const KeyFrameModel* run = Get(Model::Run);
    Clip clip = ClipOf(9);
    if (run && run->GetCurrentFrame() > 10)
        clip.start = 63, clip.end = 68;
    Play(9, clip);
}

void HeroBody::Animate(const Situation& s)
{
    m_phaseA = s.jumpRequested ? (m_phaseA | 8) : (m_phaseA & ~8);
    if (!s.onSurface && s.belowTakeOff > 1.5f && (m_code == 4 || m_code == 8)) {
        SetCode(m_code == 4 ? 19 : 25);
        return;
    }
    switch (m_code) {
    case 1:
        if (s.jumpRequested)
            SetCode(3), m_runJump = false;
        else if (s.forward)
            SetCode(s.runMode ? 6 : 2);
        break;
    case 2:
        if (s.jumpRequested) {
            if (KeyFrameModel* idle = Get(Model::Idle))
                idle->SetAnimSpeed(kHurried);
            if (Reached(15)) {
                Clip clip = ClipOf(13);
                clip.speed = 40.0f;
                Play(13, clip);
            }
        } else if (!s.forward) {
            StopFromWalk();
        } else if (Reached(16)) {
            SetCode(4);
        }
        break;
    case 4:
        if (s.jumpRequested)
            SetCode(13);
        else if (!s.forward)
            StopFromWalk();
        else if (s.runMode)
            SetCode(7);
        break;
    case 5: case 9:
        if (s.forward)
            SetCode(s.runMode ? 6 : 2);
        else if (AtEnd())
            SetCode(1);
        break;
    case 6:
        if (s.jumpRequested && Reached(18))
            SetCode(16);
        else if (!s.forward)
            StopFromRun();
        else if (AtEnd())
            SetCode(8);
        break;
    case 7:
        if (AtEnd())
            SetCode(8);
        break;
    case 8: {
        if (KeyFrameModel* run = Get(Model::Run))
            run->SetAnimSpeed(20.0f + 10.0f * (s.topSpeed - s.baseTopSpeed) / s.baseTopSpeed);
        if (s.jumpRequested)
            SetCode(16), m_runJump = true;
        else if (!s.forward)
            StopFromRun();
        else if (!s.runMode)
            SetCode(4);
        break;
    }
    case 3:
        if (AtEnd())
            SetCode(11);
        break;
    case 11:
        if (AtEnd()) {
            Clip clip = ClipOf(12);
            if (m_runJump)
                clip.speed = 25.0f;
            Play(12, clip);
        }
        break;
    case 12:
        if (AtEnd())
            SetCode(1);
        break;
    case 13:
        if (AtEnd())
            SetCode(14);
        break;
    case 14:
        if (AtEnd())
            SetCode(s.forward ? 15 : 12);
        break;
    case 15:
        if (AtEnd()) {
            if (s.forward) {
                SetCode(4);
            } else {
                Clip clip = ClipOf(5);
                clip.speed = 65.0f;
                Play(5, clip);
            }
        }
        break;
    case 16:
        if (AtEnd())
            SetCode(17);
        break;
    case 17:
        if (AtEnd()) {
            m_runJump = true;
            SetCode(s.forward ? 18 : 12);
        }
        break;
    case 18:
        if (AtEnd()) {
            if (s.forward) {
                SetCode(8);
            } else {
                Clip clip = ClipOf(9);
                clip.speed = 50.0f;
                Play(9, clip);
            }
        }
        break;
    case 19: case 25:
        if (s.onSurface) {
            if (m_code == 19 && AtEnd()) {
                SetCode(20);
            } else {
                SetCode(m_code == 19 ? 21 : 22);
                m_bounced = true;
            }
        }
        break;
    case 20:
        if (AtEnd())
            SetCode(1);
        break;
    case 21: case 22:
        if (AtEnd())
            SetCode(m_code == 21 ? 4 : 8);
        break;
    default:
        SetCode(1);
        break;
    }
}

void HeroBody::StartScriptedWalk(bool run)
{
    if (run) {
        Play(8, {Model::Run, 1, 19, 25.0f, kLoop});
        return;
    }
    Play(2, {Model::Idle, 1, 16, 30.0f, kOnce});
}

void HeroBody::KeepScriptedWalk(bool run)
{
    if (!run && m_code == 2 && Reached(16))
        Play(4, {Model::Walk, 1, 31, 30.0f, kLoop});
}

void HeroBody::StopScriptedWalk(bool run)
{
    if (run && m_code == 8)
        StopFromRun();
    else if (!run && (m_code == 4 || m_code == 2))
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
