/*
 * Gives the common switch its lever: the style picks base, arm and billboard, and each pull starts
 * the arm moving and posts its message with a delay.
 */
#include "Glowmarsh/objects/devices/SwitchLever.h"

#include "Glowmarsh/level/LevelTypeIds.h"

namespace {

const SwitchTraits kLever{
    .piece = {.typeId = LevelTypeIds::kSwitchLever, .onState = SwitchLever::kOnState},
    .animationSpeed = 15.0f,
    .pressSoundName = "Lever_Pull_Press",
    .pressSoundPath = DeviceContent::kLeverPressFile,
    .toggleSoundName = "Lever_Pull_Toggle",
    .toggleSoundPath = DeviceContent::kLeverToggleFile,
    .pushLabel = "Pull Lever",
    .toggleLabel = "Toggle Lever",
    .pushPrompt = LevelHero::Prompt::PullLever,
    .togglePrompt = LevelHero::Prompt::ToggleLever,
};

constexpr int32_t kSwungOver = 12;
constexpr float kDelayMs = 500.0f;

}  // namespace

SwitchLever::SwitchLever() : Switch(kLever) {}

const DeviceContent::NamedFile* SwitchLever::StaticModel() const
{
    switch (m_style) {  // the record's style byte, 1 to 4
    case 1:
    case 2: return &DeviceContent::kLeverBases[0];
    case 3:
    case 4: return &DeviceContent::kLeverBases[1];
    default: return nullptr;  // any other byte: no static part
    }
}

const DeviceContent::NamedFile& SwitchLever::AnimatedModel() const
{
    // Styles 1 and 3 share one arm, 2 and 4 the other, while the base changes between 2 and 3.
    // Another style has no base, so Load takes no arm for it either.
    return DeviceContent::kLeverArms[m_style == 1 || m_style == 3 ? 0 : 1];
}

int32_t SwitchLever::BillboardKind() const
{
    return m_style == 2 || m_style == 4 ? 4 : 3;
}

bool SwitchLever::OnRadar(const Vector3& hero) const
{
    // Both ends count: a lever at height 25 shows for a hero from 15 to 35.
    return m_position.y >= hero.y - kRadarHeight && m_position.y <= hero.y + kRadarHeight;
}

void SwitchLever::Press(SoundManager& sounds, const Stopwatch& gameClock)
{
    PlayPart(1, m_animated.FrameCount() - 1, KeyFramePart::kPlayForwardAndHold);
    m_pressSound.Play(sounds, kVolume);
    if (!m_first.IsEnabled())
        return;
    Send(m_first, static_cast<float>(gameClock.ElapsedMs()) + kDelayMs);
    // The prompt is not cleared and its flag stays as it was; restarting both clocks puts off its
    // next refresh by a second.
    RestartClocks();
}

void SwitchLever::Toggle(SoundManager& sounds, const Stopwatch& gameClock)
{
    if (IsOn())
        PlayPart(1, kSwungOver, KeyFramePart::kPlayForwardAndHold);
    else
        PlayPart(kSwungOver, 1, KeyFramePart::kPlayBackwardAndHold);
    const TargetMessage& message = IsOn() ? m_first : m_second;
    if (message.IsEnabled()) {
        Send(message, static_cast<float>(gameClock.ElapsedMs()) + kDelayMs);
        // The prompting flag stays set, so the prompt returns when the refresh clock, running
        // since it was last shown, passes 1000 ms.
        ClearPrompt();
    }
    m_toggleSound.Play(sounds, kVolume);
    // The arm's direction and the message both depend on the state before the pull, so the flip
    // must come after them.
    FlipOn();
}
