#pragma once
#include "Glowmarsh/objects/scripting/Trigger.h"

// Posts its scripted message when the hero walks into its box or sphere, or when its
// timer has run (type 900, block 60000-60047). A repeating timer trigger fires again
// every re-arm delay after its first firing: its timer clock never restarts.
class MessageTrigger final : public Trigger {
public:
    static constexpr int32_t kOnState = 15000;
    static constexpr int32_t kDefaultState = 15001;
    static constexpr int32_t kActiveState = 15002;
    static constexpr int32_t kDisabledState = 15003;
    static const TriggerTraits kTraits;

    MessageTrigger();

protected:
    void OnInside(SoundManager& sounds) override;
    void OnTimer(const EngineServices& services) override;

private:
    void Fire();
};
