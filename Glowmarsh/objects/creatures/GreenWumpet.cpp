/*
 * Runs the Green creature, which adds a walking model, moods, walks, turns and wandering eyes to
 * the shared creature. Load draws the mood, which picks the idle and wake clips. TurnTo, WalkTo
 * and SetMode leave targets and flags that later updates work off: clips first, then mouth and
 * eased move, walk, turn and eyes. A walk switches the gestures off so that the base model is
 * drawn, and a gesture that ends goes back to that model too.
 */
#include "Glowmarsh/objects/creatures/GreenWumpet.h"

#include <cstdlib>
#include <memory>

#include "Base/Content/CreatureContent.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/face/MouthPatch.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Maths/CosineEase.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/ModelManager.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Sound/SoundManager.h"

namespace {

constexpr CreatureTraits kGreen = [] {
    CreatureTraits t;
    t.typeId = LevelTypeIds::kGreenWumpet;
    t.onState = GreenWumpet::kOnState;
    t.offState = GreenWumpet::kOffState;
    t.shadowName = "GreenWumpetShadow";
    t.whiteModel = false;
    t.gestures = GestureOwner::Green;
    t.mouthFirstCorner = MouthPatch::kGreenFirstCorner;
    t.loopKind = 1;
    return t;
}();

// Per mood (1-3): the idle loop and the wake clip, as gesture ids.
struct MoodClips {
    int32_t idle;
    int32_t wake;
};
// Indexed by mood minus one, so IsMood has to hold first: mood 2 idles on 42 and wakes with 43.
constexpr MoodClips kMoodClips[] = {{36, 39}, {42, 43}, {46, 47}};

bool IsMood(int8_t mood)
{
    return mood >= 1 && mood <= 3;
}

constexpr float kStrideSpeed = 25.0f;
constexpr int32_t kGreenOnce = GestureRecord::kOnce;
constexpr int32_t kGreenLoop = GestureRecord::kLoop;
constexpr float kGreenArrived = 0.0125f;
constexpr float kSlowing = 0.2f;

void SetClip(KeyFrameModel& model, uint32_t first, uint32_t last, int32_t mode)
{
    model.SetAnimSpeed(kStrideSpeed);
    model.SetStartFrame(first);
    model.SetEndFrame(last);
    model.SetAnimMode(mode);
}

}  // namespace

GreenWumpet::GreenWumpet() : Creature(kGreen) {}

std::unique_ptr<CagedCreature> MakeCagedCreature()
{
    return std::make_unique<GreenWumpet>();
}

// Has to run between InitGestureTable and LoadModels, so that the marks stand when the models
// load. Of the idle clips 36, 42 and 46 only the drawn mood's is marked.
void GreenWumpet::ChooseMood()
{
    m_mood = static_cast<int8_t>(std::rand() % 3 + 1);
    for (const int32_t id : {26, 49, 50})
        m_gestures.SetHasModel(id, true);
    for (const int32_t id : {32, 34, 38})
        m_gestures.SetHasModel(id, false);
    m_gestures.SetHasModel(36, m_mood == 1);
    m_gestures.SetHasModel(39, m_mood == 1);
    m_gestures.SetHasModel(42, m_mood == 2);
    m_gestures.SetHasModel(46, m_mood == 3);
}

void GreenWumpet::LoadBaseModel(const EngineServices& services)
{
    m_baseModelId = services.models.AddModel(services.textures);
    if (m_baseModelId == 0)
        return;
    services.models.LoadModel(services.textures, CreatureContent::ModelPath(CreatureContent::kGreenWalk),
                              CreatureContent::kGreenWalk.name, ModelManager::kKeyFrameModel);
}

void GreenWumpet::Load(const EngineServices& services)
{
    const float fps = services.frameRate.GetFPS();
    m_gestures.InitGestureTable();
    ChooseMood();
    LoadBaseModel(services);
    m_gestures.LoadModels(services.models, services.textures);
    if (m_baseModelId != 0 && services.models.FindModel(m_baseModelId) && services.models.GetFoundModel())
        m_baseModel = services.models.GetFoundModel()->AsKeyFrameModel();
    if (m_baseModel) {
        m_baseModel->SetAnimSpeed(30.0f);
        HoldBaseModel();
        m_baseModel->Animate(fps);
    }
    m_gestures.BindModels(services.models, fps);
    LoadShadow(services);
    m_gestures.SetCurrentModel(m_baseModel);
    m_lips.StartBreathing(1);
    // Saved before the shifts of 20, so that a later restore starts from the unmoved block.
    SaveFaceBlock();
    RestoreFaceBlock();
    OffsetFaceBlockU(20.0f);
    OffsetFaceBlockV(20.0f);
    PlayIdle(false);
}

void GreenWumpet::Unload(const EngineServices& services)
{
    if (m_baseModelId != 0)
        services.models.ReleaseModel(m_baseModelId, services.textures);
    m_baseModelId = 0;
    m_baseModel = nullptr;
    Creature::Unload(services);
}

void GreenWumpet::HoldBaseModel()
{
    if (!m_baseModel)
        return;
    // The same first and last frame keeps the model still.
    m_baseModel->SetStartFrame(1);
    m_baseModel->SetEndFrame(1);
    m_baseModel->SetAnimMode(kGreenOnce);
}

void GreenWumpet::PlayIdle(bool waveWithoutMood)
{
    if (IsMood(m_mood))
        PlayGestureId(kMoodClips[m_mood - 1].idle);
    else if (waveWithoutMood)
        PlayGestureId(GestureTable::kWave);
}

void GreenWumpet::SetMode(int8_t mode)
{
    m_mode = mode;
    if (mode == kAttentionMode) {
        m_attention = true;
    } else if (mode == kIdleMode) {
        // In view, the switch is left to ChainClips, which makes it once the creature is out of
        // view.
        if (!m_outOfView) {
            m_pendingIdle = true;
            return;
        }
        PlayIdle(true);
        HoldBaseModel();
        m_breathing = false;
        m_waking = false;
    }
}

// Turns by the plain difference of the headings, with no wrap at 360: from 350 to 10 it runs back
// through 340 degrees.
void GreenWumpet::TurnTo(float heading, float ms)
{
    m_turnFrom = m_heading;
    m_turnTo = heading;
    m_turnMs = ms;
    m_turning = true;
    m_turnClock.Start();
}

void GreenWumpet::WalkTo(float x, float y, float z, float ms)
{
    m_walkTarget = Vector3(x, y, z);
    m_walkMs = ms;
    m_walking = true;
}

void GreenWumpet::PlaySound(SoundManager& sounds) const
{
    sounds.PlaySound(m_soundId);
    sounds.SetCurrentVolume(100.0f);
}

void GreenWumpet::PauseClocks(bool paused)
{
    // The base pauses the mouth's clock, this class its eyes and turn. The walk has no clock to
    // stop, as it moves only when StepWalk runs.
    Creature::PauseClocks(paused);
    if (paused) {
        m_eyes.Pause();
        m_turnClock.Pause();
    } else {
        m_eyes.Resume();
        m_turnClock.Resume();
    }
}

// With an end frame of 62 this holds from frame 61 on. Without a model it is false, so the flags
// waiting on it stay set.
bool GreenWumpet::CurrentClipNearsEnd() const
{
    const KeyFrameModel* model = CurrentModel();
    // Unsigned, as tuned: an end frame of 0 is never neared.
    return model && static_cast<uint32_t>(model->GetCurrentFrame()) >= model->GetEndFrame() - 1u;
}

// The tests run in the order breathing, waking, attention, so a flag set by a later one is first
// acted on in the next update. A wake clip started here is therefore not tested for its own end at
// once, and the first breath comes an update after that clip nears its end.
void GreenWumpet::ChainClips()
{
    if (m_pendingIdle && m_outOfView) {
        if (IsMood(m_mood))
            PlayIdle(false);
        HoldBaseModel();
        m_pendingIdle = false;
    }
    if (m_breathing && CurrentClipNearsEnd())
        PlayGestureId(std::rand() % 3 == 2 ? GestureTable::kBreatheBlink : GestureTable::kBreath);
    if (m_waking && CurrentClipNearsEnd()) {
        m_breathing = true;
        m_waking = false;
    }
    if (m_attention && CurrentClipNearsEnd()) {
        if (IsMood(m_mood)) {
            PlayGestureId(kMoodClips[m_mood - 1].wake);
            m_waking = true;
        }
        m_attention = false;
    }
}

void GreenWumpet::AfterHeroLookup(const EngineServices& /*services*/)
{
    // Started at the first update and not in Load, so that the time in between does not count
    // towards the first look.
    m_eyes.Start();
}

void GreenWumpet::UpdatePiece(const EngineServices& services)
{
    const float fps = services.frameRate.GetFPS();
    ChainClips();
    Creature::UpdatePiece(services);
    if (m_walking)
        StepWalk(fps);
    if (m_turning)
        StepTurn();
    m_eyes.Step(m_face, CurrentModel());
}

// Needs a base model; StepWalk calls it on each update of the slowing stretch. Outside the four
// windows the stride goes on until a window is met. Frame 25 starts clip 63-78, whose frames lie
// in no window, so a stop clip is not started over.
void GreenWumpet::StopStride() const
{
    // The stop clip that puts the feet down from where the stride is.
    struct Stop {
        int32_t from, to;
        uint32_t first, last;
    };
    constexpr Stop kStops[] = {{25, 26, 63, 78}, {33, 34, 80, 95}, {40, 41, 97, 112}, {18, 19, 50, 61}};
    const int32_t frame = m_baseModel->GetCurrentFrame();
    for (const Stop& stop : kStops)
        if (frame >= stop.from && frame <= stop.to) {
            SetClip(*m_baseModel, stop.first, stop.last, kGreenOnce);
            return;
        }
}

void GreenWumpet::StepWalk(float fps)
{
    m_breathing = false;
    m_waking = false;
    // Without this RenderPlain would go on drawing the gesture's model in place of the walking
    // one.
    m_gestures.SetActive(false);
    const Vector3 toTarget = m_walkTarget - m_position;
    const float distance = toTarget.Length();
    Vector3 direction = toTarget;
    direction.Normalise();
    if (m_walkingSpeed == 0.0f && distance > 0.0f && m_baseModel)
        SetClip(*m_baseModel, 1, 16, kGreenOnce);  // the first step
    // Speeds up to about a third of the top speed, in a quarter of a second from standstill: at 60
    // fps an update adds 1/45 of the top speed, and 15 updates make 15/45.
    if (kTopWalkingSpeed / 3.0f > m_walkingSpeed)
        m_walkingSpeed += kTopWalkingSpeed / (0.75f * fps);
    if (distance <= kGreenArrived) {
        m_walking = false;
        m_position = m_walkTarget;
    } else if (distance < kSlowing) {
        if (m_baseModel)
            StopStride();
        // The speed falls with the distance: 0.1 away leaves 0.4 of the walking third. Such an
        // approach only creeps closer, so the arrival test above ends it by setting the position
        // to the target.
        m_walkingSpeed = kTopWalkingSpeed / 3.0f * distance * 4.0f;
        m_position += direction * (m_walkingSpeed / fps);
    } else {
        m_position += direction * (m_walkingSpeed / fps);
        // Frame 16 is the last of the first step's clip, where the looping stride takes over.
        if (m_baseModel && m_baseModel->GetCurrentFrame() == 16)
            SetClip(*m_baseModel, 18, 48, kGreenLoop);  // the stride
    }
}

void GreenWumpet::StepTurn()
{
    const double t = m_turnClock.ElapsedMs();
    // The negated test catches zero, negative and NaN times alike, ahead of the division by
    // m_turnMs below.
    if (!(m_turnMs > 0.0f)) {
        // No time to turn in: face the new heading at once.
        m_heading = m_turnTo;
        m_turnFrom = m_turnTo;
        m_turning = false;
        return;
    }
    // The curve is not cut off at the turn's end: the update past it leaves the heading
    // where the curve puts it then, a little short of the target.
    const float s = CosineEase::Factor(static_cast<float>(t / m_turnMs));
    m_heading = m_turnFrom + s * (m_turnTo - m_turnFrom);
    if (t > m_turnMs) {
        m_turning = false;
        m_turnFrom = m_turnTo;
    }
}

// RenderPlain calls this after the drawing, so the gesture's last frame is still shown before the
// creature goes back to its base model and to breathing.
void GreenWumpet::AfterGestureDrawn()
{
    if (!m_gestures.ReachedLastFrame())
        return;
    m_gestures.SetCurrentModel(m_baseModel);
    m_lips.StartBreathing(2);
    m_gestures.SetActive(false);
}
