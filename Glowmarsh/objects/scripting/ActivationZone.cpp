#include "Glowmarsh/objects/scripting/ActivationZone.h"

#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/core/LevelHero.h"

const TriggerTraits ActivationZone::kTraits = {
    .typeId = LevelTypeIds::kActivationZone,
    .onState = kOnState,
    .sphere = SphereReach::Radius,
    .placedWithOffset = false,
};

ActivationZone::ActivationZone() : Trigger(kTraits) {}

void ActivationZone::OnInside(SoundManager& /*sounds*/)
{
    LevelHero* hero = GetHero();
    if (Kind() == kBox) {
        if (hero)
            hero->SetUseAvailable(true);
        m_holding = true;
    } else if (IsArmed() && !m_holding) {
        TakeHero();
        // The re-arm clock restarts, but the zone stays armed: only 60526 disarms it.
        if (Repeats())
            m_rearmClock.Restart();
    }
    if (hero)
        hero->ShowNoJumpBillboard(true);
}

// A sphere does not take a hero whose use action another object has offered.
void ActivationZone::TakeHero()
{
    LevelHero* hero = GetHero();
    if (!hero)
        return;
    m_holding = !hero->IsUseAvailable() && !hero->IsPromptShown();
    if (m_holding)
        hero->SetUseAvailable(true);
}

void ActivationZone::OnOutside(SoundManager& /*sounds*/)
{
    Release();
    if (LevelHero* hero = GetHero())
        hero->ShowNoJumpBillboard(false);
}

void ActivationZone::Release()
{
    if (!m_holding)
        return;
    if (LevelHero* hero = GetHero())
        hero->SetUseAvailable(false);
    m_holding = false;
}

// Switched off (or reset by a broadcast) while the hero stands inside, the zone would
// never see him leave: his use flag and the billboard would stay for the rest of the
// level.
void ActivationZone::OnStateChanged(int32_t previous)
{
    if (previous != kActiveState || IsActive() || !m_holding)
        return;
    Release();
    if (LevelHero* hero = GetHero())
        hero->ShowNoJumpBillboard(false);
}
