/*
 * Gives the common switch its button: post and cap models, a light that also chooses the
 * billboard, and the two ways a press sends its message. Press and Toggle both run the cap's
 * animation, and ShownLight reads that animation's frame, or the on state, to brighten the light.
 */
#include "Glowmarsh/objects/devices/SwitchButton.h"

#include <GL/gl.h>

#include "Glowmarsh/level/LevelTypeIds.h"

namespace {

const SwitchTraits kButton{
    // The button's x nudges run the other way round from every other class's.
    .piece = {.typeId = LevelTypeIds::kSwitchButton, .onState = SwitchButton::kOnState, .xNudgesMirrored = true},
    .animationSpeed = 30.0f,
    .pressSoundName = "Button_Push",
    .pressSoundPath = DeviceContent::kButtonInFile,
    .toggleSoundName = "Button_Toggle",
    .toggleSoundPath = DeviceContent::kButtonOutFile,
    .pushLabel = "Push Button",
    .toggleLabel = "Toggle Button",
    .pushPrompt = LevelHero::Prompt::PushButton,
    .togglePrompt = LevelHero::Prompt::ToggleButton,
};

constexpr int32_t kActivateBillboard = 3;
constexpr int32_t kDeactivateBillboard = 4;

}  // namespace

SwitchButton::SwitchButton() : Switch(kButton) {}

const DeviceContent::NamedFile* SwitchButton::StaticModel() const
{
    return &DeviceContent::kButtonPost;
}

const DeviceContent::NamedFile& SwitchButton::AnimatedModel() const
{
    return DeviceContent::kButtonCap;
}

int32_t SwitchButton::BillboardKind() const
{
    // Compares the stored light, not the brightened one, so the billboard does not change during a
    // press. The match is exact: a colour other than these two gives no billboard.
    if (m_light.r == 0.0f && m_light.g == 0.75f && m_light.b == 0.0f)
        return kActivateBillboard;
    if (m_light.r == 0.75f && m_light.g == 0.0f && m_light.b == 0.0f)
        return kDeactivateBillboard;
    return 0;
}

void SwitchButton::Press(SoundManager& sounds, const Stopwatch&)
{
    PlayPart(1, m_animated.FrameCount() - 1, KeyFramePart::kPlayForwardAndHold);
    m_pressSound.Play(sounds, kVolume);
    // Animation and sound play even with no message to send; in that case the prompt stays up.
    if (!m_first.IsEnabled())
        return;
    Send(m_first, 0.0f);
    ClearPrompt();
    SetPrompting(false);
    // With the flag down and this clock at zero, Collide offers the prompt again once 1000 ms have
    // passed.
    RestartUseClock();
}

void SwitchButton::Toggle(SoundManager&, const Stopwatch& gameClock)
{
    PlayPart(1, m_animated.FrameCount() - 1, KeyFramePart::kPlayForwardAndHold);
    const TargetMessage& message = IsOn() ? m_first : m_second;
    if (message.IsEnabled()) {
        // Pressed at 12000 ms, the message is due at 12500.
        Send(message, static_cast<float>(gameClock.ElapsedMs()) + 500.0f);
        ClearPrompt();
        SetPrompting(false);
        RestartUseClock();
    }
    // Flipped last, since the message is chosen by the state before the press; it flips even when
    // that message is disabled.
    FlipOn();
}

SwitchButton::Colour SwitchButton::ShownLight() const
{
    const int32_t count = m_animated.FrameCount();
    const int32_t frame = m_animated.CurrentFrame();
    // A push button is lit through the middle of its animation: with 20 frames, from frame 4 to
    // 16. A toggle button is lit while it is off.
    const bool lit = Mode() == kPushMode
                         ? static_cast<int32_t>(count * 0.15f) < frame && frame < static_cast<int32_t>(count * 0.85f)
                         : !IsOn();
    Colour shown = m_light;
    if (lit)
        for (float* c : {&shown.r, &shown.g, &shown.b})
            if (*c > 0.0f)
                *c += 0.25f;
    return shown;
}

void SwitchButton::SetPartColour() const
{
    const Colour light = ShownLight();
    glColor4f(light.r, light.g, light.b, 1.0f);
}
