/*
 * Runs the scheme shared by the button and the lever: Collide keeps the hero out of the switch and
 * offers or withdraws the prompt by distance, and Use passes the hero's action to the subclass's
 * Press or Toggle, which send the messages. Two clocks and the prompting flag tie these together:
 * Collide reads them to decide when to show the prompt, and the subclasses reset them after a use.
 * The messages, mode and prompt text are set from outside.
 */
#include "Glowmarsh/objects/devices/Switch.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

#include "Glowmarsh/core/GameObjectManager.h"

#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Sound/SoundManager.h"

namespace {

constexpr float kVisibilityRadius = 2.0f;
constexpr size_t kPromptCapacity = 63;

}  // namespace

Switch::Switch(const SwitchTraits& traits) : LevelPiece(traits.piece), m_switch(traits)
{
    SetVisibilityRadius(kVisibilityRadius);
}

void Switch::SetFirstMessage(int32_t id, std::string_view target, std::string_view text)
{
    m_first.SetEnabled(true);
    m_first.SetId(id);
    m_first.SetTarget(target);
    m_first.SetParameter(text);
}

void Switch::SetSecondMessage(int32_t id, std::string_view target, std::string_view text)
{
    m_second.SetEnabled(true);
    m_second.SetId(id);
    m_second.SetTarget(target);
    m_second.SetParameter(text);
}

void Switch::SetPrompt(std::string_view prompt)
{
    // Cut at the first NUL and then to 63 characters. An empty result is filled with the class's
    // default label when the prompt is first shown.
    m_prompt.assign(TargetMessage::UpToNul(prompt).substr(0, kPromptCapacity));
}

void Switch::Load(const EngineServices& services)
{
    // Without a static model the moving part is not loaded either, which is why RenderPlain asks
    // whether it is.
    if (const DeviceContent::NamedFile* base = StaticModel()) {
        const DeviceContent::NamedFile& moving = AnimatedModel();
        m_static.Load(services, DeviceContent::ModelPath(*base), base->name);
        m_animated.Load(services, DeviceContent::ModelPath(moving), moving.name, m_switch.animationSpeed);
    }
    m_pressSound.Load(services, m_switch.pressSoundName, m_switch.pressSoundPath, PieceSound::kPlayOnce);
    m_toggleSound.Load(services, m_switch.toggleSoundName, m_switch.toggleSoundPath, PieceSound::kPlayOnce);
    m_mapIcon.Load(services, "Data\\UI\\Map\\Images\\CyanDot.png");
    // A settings file naming neither keyboard nor joystick leaves the keyboard.
    m_bindings.ReadUseControlBinding(services.input);
    // Button numbers 0 to 11 are kept; a higher one falls back to button 0.
    if (m_bindings.jumpButton > 11)
        m_bindings.jumpButton = 0;
}

void Switch::Update(const EngineServices& services)
{
    // The joystick button is written into the jump action's key state, so code that reads that
    // action sees a press from either device.
    if (ParitySet() && m_bindings.controlType == ControlBindings::kJoystick &&
        services.input.IsJoystickButtonDown(m_bindings.jumpButton))
        services.input.SetKeyState(InputDevice::kActionJump, 1);
    LevelPiece::Update(services);
}

// A message naming an object the level does not have would never be taken: said once,
// when every object of the level is there.
void Switch::AfterHeroLookup(const EngineServices&)
{
    const GameObjectManager* manager = Manager();
    if (!manager)
        return;
    for (const TargetMessage* message : {&m_first, &m_second})
        if (message->IsEnabled() && !message->Target().empty() && !manager->FindObject(message->Target()))
            std::fprintf(stderr, "Switch: [%s] sends %d to \"%s\", which the level does not have\n",
                         GetName().c_str(), message->Id(), message->Target().c_str());
}

void Switch::UpdatePiece(const EngineServices& services)
{
    StepMove(services);
}

// ---------------------------------------------------------------- reach and prompt

bool Switch::Collide(Vector3& hero, SoundManager&)
{
    // While paused nothing below runs: the hero is not pushed, and prompt, clocks and radar stay
    // as they are.
    if (m_paused)
        return false;
    const Vector3 away = hero - m_position;
    const float d = std::sqrt(away.x * away.x + away.y * away.y + away.z * away.z);
    // Right on the switch's centre there is no way out to push along: leave the hero.
    if (d < kKeepOut && d > 0.0f)
        hero = m_position + away * (kKeepOut / d);
    if (d < kUseReach && NextUseActs()) {
        // The first prompt comes at once, as no clock has started. A prompt that is up is sent
        // again each time the refresh clock passes 1000 ms; one taken down by a use waits for the
        // use clock to pass the same limit.
        const bool expired = !m_clocksStarted || (!m_prompting && m_useClock.ElapsedMs() > kPromptAgainMs) ||
                             (m_prompting && m_refreshClock.ElapsedMs() > kPromptAgainMs);
        if (expired) {
            ShowPrompt(true);
            m_prompting = true;
            RestartClocks();
            m_clocksStarted = true;
        }
    } else {
        // Reached when the hero is out of reach, and also within reach when the next use would not
        // act, so the prompt goes as soon as the target stops answering.
        if (m_prompting)
            ClearPrompt();
        m_prompting = false;
        if (m_billboardShown)
            HideBillboard();
        if (d < kEdgeReach) {
            // Restarted on every such pass, which holds the clock near zero. The prompt therefore
            // comes about a second after the hero steps in from the edge band, or after the target
            // would act again.
            m_useClock.Restart();
            // From the edge band the prompt waits its second like any other.
            if (!m_clocksStarted) {
                m_refreshClock.Restart();
                m_clocksStarted = true;
            }
        }
    }
    LevelHero* heroObject = GetHero();
    if (heroObject && d < kRadarReach && OnRadar(hero))
        heroObject->ShowOnRadar(LevelHero::RadarBlip::Goal, m_position.x, m_position.y, m_position.z);
    return false;
}

// Picks the message as Toggle does: a toggle switch that is on, as it starts, looks at the first,
// and one that is off at the second. Only a target that is found and declines the message gives
// false.
bool Switch::NextUseActs() const
{
    const TargetMessage& next = m_mode == kToggleMode && !m_on ? m_second : m_first;
    const GameObjectManager* manager = Manager();
    if (!next.IsEnabled() || !manager)
        return true;
    const GameObject* target = manager->FindObject(next.Target());
    return !target || target->WouldAct(next.Id());
}

void Switch::ShowPrompt(bool show)
{
    // The default label is stored in m_prompt and so stays for later calls. A mode other than 1 or
    // 2 has no label and shows nothing.
    if (m_prompt.empty())
        m_prompt = std::string(Mode() == kPushMode ? m_switch.pushLabel : Mode() == kToggleMode ? m_switch.toggleLabel : "");
    LevelHero* hero = GetHero();
    if (!hero || m_prompt.empty() || (m_mode != kPushMode && m_mode != kToggleMode))
        return;
    hero->ShowPrompt(m_mode == kPushMode ? m_switch.pushPrompt : m_switch.togglePrompt, show, m_prompt);
    hero->SetUseTargetName(GetName().c_str());
    if (!m_billboardShown)
        ShowBillboard();
}

// Takes down the HUD text alone. The prompting flag and the billboard are left to the caller, so a
// flag left true lets Collide show the prompt again by the refresh clock.
void Switch::ClearPrompt()
{
    LevelHero* hero = GetHero();
    if (!hero || (m_mode != kPushMode && m_mode != kToggleMode))
        return;
    hero->ShowPrompt(m_mode == kPushMode ? m_switch.pushPrompt : m_switch.togglePrompt, false, "");
}

// Needs a hero: ShowPrompt, which calls it, has already returned if there is none. With kind 0 the
// shown flag stays false.
void Switch::ShowBillboard()
{
    const int32_t kind = BillboardKind();
    if (kind == 0)
        return;
    GetHero()->ShowBillboard(kind, true);
    m_billboardShown = true;
}

void Switch::HideBillboard()
{
    if (LevelHero* hero = GetHero()) {
        // Both kinds are taken down, so the one on show goes even if BillboardKind would answer
        // differently by now.
        hero->ShowBillboard(3, false);
        hero->ShowBillboard(4, false);
    }
    m_billboardShown = false;
}

// ---------------------------------------------------------------- use

void Switch::Use(UseAction action, SoundManager& sounds, const Stopwatch& gameClock)
{
    // The action must also match the mode: a push action on a toggle switch does nothing, and the
    // reverse.
    const bool press = action == UseAction::PushButton || action == UseAction::PullLever;
    const bool toggle = action == UseAction::ToggleButton || action == UseAction::ToggleLever;
    if (press && m_mode == kPushMode)
        Press(sounds, gameClock);
    else if (toggle && m_mode == kToggleMode)
        Toggle(sounds, gameClock);
}

// dueMs is a time on the game clock, not a delay: callers add their wait to the elapsed time, or
// pass 0 to send at once.
void Switch::Send(const TargetMessage& message, float dueMs)
{
    message.Fire(*this, dueMs);
}

void Switch::PlayPart(int32_t start, int32_t end, int32_t mode)
{
    m_animated.Play(start, end, mode, m_switch.animationSpeed);
}


// ---------------------------------------------------------------- drawing

void Switch::RenderPlain(const EngineServices& services)
{
    const ScopedPlacement placed(m_position, m_heading);
    const Colour& colour = GetColour();
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    m_static.Draw(services);
    if (m_animated.IsLoaded()) {
        // Set after the static part is drawn, so a subclass's colour touches the moving part
        // alone.
        SetPartColour();
        m_animated.AnimateAndDraw(services, m_paused);
    }
}

void Switch::DrawOnMap(Texman&, InputDevice&, CameraList&)
{
    if (const LevelHero* hero = GetHero())
        m_mapIcon.Draw(*this, hero->GetPosition(), 30.0f, 1.0f, 1.0f, 1.0f, 0.2f);
}

void Switch::ReleaseResources(const EngineServices& services)
{
    m_static.Release(services);
    m_animated.Release(services);
    m_mapIcon.Release(services);
    for (PieceSound* sound : {&m_pressSound, &m_toggleSound}) {
        // A press may still be sounding when the switch is released, so it is stopped while its id
        // is still at hand.
        if (sound->Id() != 0)
            services.sounds.StopSound(sound->Id());
        sound->Release(services);
    }
}
