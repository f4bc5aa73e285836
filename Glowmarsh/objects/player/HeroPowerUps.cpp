/*
 * Counts power-ups per slot, runs the health item and passes changes to the HUD. Changes to a slot
 * leave marks that FeedHud clears as it reports them, so several between two calls cost one
 * refresh. UseHealthItem starts a run and Restore, called once a frame, advances and ends it; they
 * share the in-use counter, which blocks a second start meanwhile.
 */
#include "Glowmarsh/objects/player/HeroPowerUps.h"

#include <algorithm>
#include <utility>

#include "Glowmarsh/objects/player/InGameGUI.h"

void HeroPowerUps::SetCount(int slot, int8_t count)
{
    // Slot masks its index to two bits, so without this check slot 5 would change slot 1.
    if (count < 0 || slot < 1 || slot > 4)
        return;
    SlotState& s = Slot(slot);
    s.count = std::min<int32_t>(count, slot == 4 ? 1 : kMaxCount);
    s.enabled = slot != 4 && count != 0;
    s.shownChanged = true;
}

void HeroPowerUps::Add(int slot)
{
    if (slot < 1 || slot > 4)
        return;
    SlotState& s = Slot(slot);
    s.count = std::min(s.count + 1, slot == 4 ? 1 : kMaxCount);
    s.countChanged = true;
    if (slot == 1)
        s.enabled = s.shownChanged = true;
}

void HeroPowerUps::Remove(int slot)
{
    if (slot >= 1 && slot <= 4)
        Slot(slot).count = std::max(Slot(slot).count - 1, 0);
}

bool HeroPowerUps::UseHealthItem()
{
    SlotState& s = Slot(1);
    if (!s.enabled || m_itemInUse > 0)
        return false;
    s.count = std::max(s.count - 1, 0);
    if (s.count == 0)
        s.enabled = false;
    s.countChanged = true;
    ++m_itemInUse;
    return true;
}

float HeroPowerUps::Restore(float fps)
{
    if (m_itemInUse <= 0)
        return 0.0f;
    // Needs fps above zero. At 50 frames per second a step is 0.25, so the run ends after 200
    // frames, four seconds.
    const float step = kRestorePerSecond / fps;
    m_restored += step;
    if (m_restored >= kRestoreTotal) {
        m_restored = 0.0f;
        m_itemInUse = 0;
        // UseHealthItem switches an emptied slot off without setting this mark; setting it here
        // lets FeedHud hide the widget once the run is over.
        Slot(1).shownChanged = true;
    }
    return step;
}

void HeroPowerUps::FeedHud(InGameGUI& hud, bool runMode)
{
    SlotState& pu2 = Slot(2);
    if (std::exchange(pu2.shownChanged, false)) {
        hud.SetPowerUp2Shown(pu2.enabled);
        hud.RefreshPowerUp2Shown();
    }
    if (std::exchange(pu2.countChanged, false)) {
        hud.SetPowerUp2Count(pu2.count);
        hud.RefreshPowerUp2Count();
    }
    // Sent on every call, since no mark records a change of run mode.
    hud.SetPowerUp1Shown(runMode);
    hud.RefreshPowerUp1Shown();
    SlotState& health = Slot(1);
    if (std::exchange(health.shownChanged, false)) {
        hud.SetHealthPowerUpShown(health.enabled);
        hud.RefreshHealthPowerUpShown();
    }
    if (m_itemInUse > 0) {
        hud.SetHealthItemCounter(m_itemInUse);
        hud.SetHealthRestored(m_restored);
    }
    if (std::exchange(health.countChanged, false)) {
        hud.SetHealthPowerUpCount(health.count);
        hud.RefreshHealthPowerUpCount();
    }
    SlotState& pu4 = Slot(4);
    if (std::exchange(pu4.shownChanged, false)) {
        hud.SetPowerUp4Shown(pu4.enabled);
        hud.RefreshPowerUp4Shown();
    }
    if (std::exchange(pu4.countChanged, false)) {
        hud.SetPowerUp4Count(pu4.count);
        hud.RefreshPowerUp4Count();
    }
}
