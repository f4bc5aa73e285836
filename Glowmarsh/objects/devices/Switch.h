#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "Glowmarsh/core/TargetMessage.h"
#include "Glowmarsh/objects/piece/LevelPiece.h"
#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Glowmarsh/objects/piece/PieceSound.h"
#include "Base/Content/DeviceContent.h"
#include "Glowmarsh/objects/piece/KeyFramePart.h"
#include "Glowmarsh/objects/devices/MapIcon.h"
#include "Glowmarsh/core/LevelHero.h"
#include "torvStatic/Input/ControlBindings.h"
#include "torvStatic/Runtime/Stopwatch.h"

// What a switch's class gives the common scheme: its models, sounds, labels and speed.
struct SwitchTraits {
    PieceTraits piece;
    float animationSpeed = 30.0f;
    std::string_view pressSoundName, pressSoundPath;
    std::string_view toggleSoundName, toggleSoundPath;
    std::string_view pushLabel, toggleLabel;  // the default prompts of modes 1 and 2
    LevelHero::Prompt pushPrompt, togglePrompt;
};

// The switches the player works with the use key (the jump key): a button on a post
// and a lever. Within reach the HUD shows the switch's label and a billboard is put
// over the hero; the use key then plays the switch's animation and sound and sends one
// of its two messages to another object (a prison's free, for one). Mode 1 sends the
// first message at every use, mode 2 (a toggle) the first and the second in turn.
// The messages of the switch's own block move it but never work it. The prompt is up
// only while the use would act: a cage that is freed or lost takes its button's prompt
// away.
class Switch : public LevelPiece {
public:
    static constexpr float kKeepOut = 1.28925f;
    static constexpr float kUseReach = 3.14325f;
    static constexpr float kEdgeReach = 3.89325f;
    static constexpr float kRadarReach = 120.0f;
    static constexpr double kPromptAgainMs = 1000.0;
    static constexpr float kVolume = 50.0f;
    static constexpr int32_t kPushMode = 1;
    static constexpr int32_t kToggleMode = 2;

    // Record setters.
    void SetMode(int32_t mode) { m_mode = mode; }
    void SetFirstMessage(int32_t id, std::string_view target, std::string_view text);
    void SetSecondMessage(int32_t id, std::string_view target, std::string_view text);
    void SetPrompt(std::string_view prompt);
    void Load(const EngineServices& services) override;

    // A held joystick use button counts as the use action for this frame.
    void Update(const EngineServices& services) override;
    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;
    void DrawOnMap(Texman& textures, InputDevice& input, CameraList& cameras) override;
    // The hero's use key, by the prompt this switch showed.
    void Use(UseAction action, SoundManager& sounds, const Stopwatch& gameClock) override;

    int32_t Mode() const { return m_mode; }
    bool IsOn() const { return m_on; }
    const std::string& Prompt() const { return m_prompt; }
    bool IsPrompting() const { return m_prompting; }
    bool IsBillboardShown() const { return m_billboardShown; }
    const TargetMessage& FirstMessage() const { return m_first; }
    const TargetMessage& SecondMessage() const { return m_second; }
    const KeyFramePart& Moving() const { return m_animated; }
    uint8_t ControlType() const { return m_bindings.controlType; }

protected:
    explicit Switch(const SwitchTraits& traits);

    // The static and animated models of this switch; with no static model it draws none.
    virtual const DeviceContent::NamedFile* StaticModel() const = 0;
    virtual const DeviceContent::NamedFile& AnimatedModel() const = 0;
    // The billboard over the hero: 3 activate, 4 deactivate, 0 none.
    virtual int32_t BillboardKind() const = 0;
    // The lever shows on the radar only near the hero's height.
    virtual bool OnRadar(const Vector3& hero) const = 0;
    // Mode 1 and mode 2 actions.
    virtual void Press(SoundManager& sounds, const Stopwatch& gameClock) = 0;
    virtual void Toggle(SoundManager& sounds, const Stopwatch& gameClock) = 0;
    // The colour of the moving part while drawn.
    virtual void SetPartColour() const {}

    void UpdatePiece(const EngineServices& services) override;
    void AfterHeroLookup(const EngineServices& services) override;
    void RenderPlain(const EngineServices& services) override;
    void RenderBlended(const EngineServices&) override {}
    void ReleaseResources(const EngineServices& services) override;

    void ShowPrompt(bool show);
    void ClearPrompt();
    // Posts a message on the switch (its handler passes it to the manager).
    void Send(const TargetMessage& message, float dueMs);
    void RestartUseClock() { m_useClock.Restart(); }
    void RestartClocks() { m_useClock.Restart(); m_refreshClock.Restart(); }
    void PlayPart(int32_t start, int32_t end, int32_t mode);
    void FlipOn() { m_on = !m_on; }
    void SetPrompting(bool prompting) { m_prompting = prompting; }

    const SwitchTraits m_switch;
    TargetMessage m_first;
    TargetMessage m_second;
    PieceSound m_pressSound;
    PieceSound m_toggleSound;
    KeyFramePart m_animated;

private:
    // The message the next use would send still acts on its target. A use that sends
    // nothing, or names an object the level does not have, is offered as before.
    bool NextUseActs() const;
    void ShowBillboard();
    void HideBillboard();

    bool m_on = true;
    int32_t m_mode = kPushMode;
    std::string m_prompt;
    bool m_prompting = false;
    bool m_billboardShown = false;
    Stopwatch m_useClock;
    Stopwatch m_refreshClock;
    bool m_clocksStarted = false;  // a clock never started counts as long expired
    PieceModel m_static;
    MapIcon m_mapIcon;
    ControlBindings m_bindings;
};
