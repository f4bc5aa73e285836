#include "Glowmarsh/objects/devices/SwitchLever.h"

#include "Glowmarsh/level/LevelTypeIds.h"

namespace {

const SwitchTraits kLever{
    {LevelTypeIds::kSwitchLever, SwitchLever::kOnState},
    "Lever_Static", "Lever_Anim", 15.0f,
    "Lever_Pull_Press", "Data\\Sound\\Puzzles\\Lever_Pull_Press.ogg",
    "Lever_Pull_Toggle", "Data\\Sound\\Puzzles\\Lever_Pull_Toggle.ogg",
    "Pull Lever", "Toggle Lever",
    LevelHero::Prompt::PullLever, LevelHero::Prompt::ToggleLever,
};

constexpr int32_t kSwungOver = 12;
constexpr float kDelayMs = 500.0f;

}  // namespace

SwitchLever::SwitchLever() : Switch(kLever) {}

std::string_view SwitchLever::StaticPath() const
{
    switch (m_style) {  // the record's style byte, 1 to 4
    case 1:
    case 2: return "data\\Models\\Cavern\\Switch_Lever_ST_01.c3d";
    case 3:
    case 4: return "data\\Models\\Cavern\\Switch_Lever_ST_02.c3d";
    default: return {};  // any other byte: no static part
    }
}

std::string_view SwitchLever::AnimatedPath() const
{
    return m_style == 1 || m_style == 3 ? "data\\Models\\Cavern\\Switch_Lever_AN_01.c3d"
                                        : "data\\Models\\Cavern\\Switch_Lever_AN_02.c3d";
}

int32_t SwitchLever::BillboardKind() const
{
    return m_style == 2 || m_style == 4 ? 4 : 3;
}

bool SwitchLever::OnRadar(const Vector3& hero) const
{
    return m_position.y >= hero.y - kRadarHeight && m_position.y <= hero.y + kRadarHeight;
}

void SwitchLever::Press(SoundManager& sounds, const Stopwatch& gameClock)
{
    PlayPart(1, m_animated.FrameCount() - 1, KeyFramePart::kPlayForwardAndHold);
    m_pressSound.Play(sounds, kVolume);
    if (!m_first.IsEnabled())
        return;
    Send(m_first, static_cast<float>(gameClock.ElapsedMs()) + kDelayMs);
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
        ClearPrompt();
    }
    m_toggleSound.Play(sounds, kVolume);
    FlipOn();
}
