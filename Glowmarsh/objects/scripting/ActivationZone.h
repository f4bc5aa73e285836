#pragma once
#include "Glowmarsh/objects/scripting/Trigger.h"

// While the hero is inside its box or sphere, his use action is available and the
// no-jump billboard shows over him (type 910, block 60500-60526). A sphere takes the
// hero only while it is armed and no use prompt of another object is up; entering
// never disarms it, only 60526 does. The loader places it without its offset.
class ActivationZone final : public Trigger {
public:
    static constexpr int32_t kOnState = 15100;
    static constexpr int32_t kDefaultState = 15101;
    static constexpr int32_t kActiveState = 15102;
    static constexpr int32_t kDisabledState = 15103;
    static const TriggerTraits kTraits;

    ActivationZone();

    // The zone has set the hero's use flag and has not given it back yet.
    bool IsHolding() const { return m_holding; }

protected:
    void OnInside(SoundManager& sounds) override;
    void OnOutside(SoundManager& sounds) override;
    // A zone that stops acting lets go of the hero it holds.
    void OnStateChanged(int32_t previous) override;

private:
    void TakeHero();
    void Release();

    bool m_holding = false;
};
