#pragma once
#include <string>
#include <string_view>

#include "Glowmarsh/objects/scripting/Trigger.h"

// Shows its help text in the hero's message bar with an alert when the hero walks
// into its box or sphere, or when its timer has run, and posts its scripted message
// (type 902, block 60100-60147). The text stays while the hero stays inside and goes
// once he is outside and its show time has passed.
class HelpMessageTrigger final : public Trigger {
public:
    static constexpr int32_t kOnState = 15020;
    static constexpr int32_t kDefaultState = 15021;
    static constexpr int32_t kActiveState = 15022;
    static constexpr int32_t kDisabledState = 15023;
    static constexpr size_t kHelpTextCapacity = 63;
    static constexpr std::string_view kAlertName = "ScreenMessagePrompt";
    static constexpr std::string_view kAlertFile = "Data\\Sound\\Hero\\Help_Alert.ogg";
    static constexpr float kAlertVolume = 50.0f;
    static const TriggerTraits kTraits;

    HelpMessageTrigger();

    void SetHelpText(std::string_view text);  // cut to 63 characters
    void SetShowTime(float ms) { m_showTimeMs = ms; }
    const std::string& HelpText() const { return m_helpText; }
    float ShowTime() const { return m_showTimeMs; }
    bool IsShown() const { return m_shown; }
    int32_t AlertSoundId() const { return m_alertId; }

    // The alert, a 2D sample played once.
    void Load(const EngineServices& services) override;
    void Unload(const EngineServices& services) override;

protected:
    void OnInside(SoundManager& sounds) override;
    void OnOutside(SoundManager& sounds) override;
    void OnTimer(const EngineServices& services) override;
    // Restarts the display clock; disabling hides the text (the shown mark stays).
    void OnStateChanged(int32_t previous) override;

private:
    void Show(SoundManager& sounds);
    void Hide();
    bool ShowTimeOver() const;

    bool m_shown = false;
    std::string m_helpText;
    float m_showTimeMs = 0.0f;
    int32_t m_alertId = 0;
};
