/*
 * Turns the hero's position into a single request to leave the level. Messages set the state
 * through HandleClassMessage, and Collide acts only while that state is kArmed, taking the box's
 * extents from HalfSizes. The flag m_inside carries over from call to call, so a hero who stands
 * in the box asks once and not on each call.
 */
#include "Glowmarsh/objects/scripting/LevelExitTrigger.h"

#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/core/MessageIds.h"

namespace {

constexpr float kStep = 2.5f;

CoreTraits ExitTraits()
{
    return {
        .block = MessageBlock(MessageIds::kLevelExitTrigger, LevelExitTrigger::kMoveToOffset,
                              LevelExitTrigger::kDisableOffset),
        .onState = LevelExitTrigger::kOnState,
        .offState = LevelExitTrigger::kOffState,
        .startState = LevelExitTrigger::kWaiting,
        .stateCodes = StateCodes::Any,
        .resetKeepsState = true,
        .horizontalStep = kStep,
        .verticalStep = kStep,
    };
}

}  // namespace

LevelExitTrigger::LevelExitTrigger() : PieceCore(ExitTraits()) {}

bool LevelExitTrigger::HalfSizes(float& hx, float& hz) const
{
    // The comparisons are exact, so 90.5 or 360 gives false and leaves hx and hz untouched. With
    // width 4 and depth 2, heading 0 gives hx 2 and hz 1, and heading 90 gives hx 1 and hz 2.
    const float heading = Heading();
    if (heading == 0.0f || heading == 180.0f) {
        hx = m_width / 2.0f;
        hz = m_depth / 2.0f;
        return true;
    }
    if (heading == 90.0f || heading == 270.0f) {
        hx = m_depth / 2.0f;
        hz = m_width / 2.0f;
        return true;
    }
    return false;
}

// The request is raised once per entry; the flag clears only when the hero is seen in
// the band around the box, so leaving it straight up or by being moved keeps it set.
bool LevelExitTrigger::Collide(Vector3& heroPosition, SoundManager& /*sounds*/)
{
    float hx = 0.0f, hz = 0.0f;
    if (State() != kArmed || !HalfSizes(hx, hz))
        return false;
    const Vector3& p = m_position;
    const Vector3& h = heroPosition;
    const float hy = m_height / 2.0f;
    const bool withinY = h.y >= p.y - hy && h.y <= p.y + hy;
    // The growth applies to x and z but not to height. With p.x at 10 and hx 2 the box spans 8 to
    // 12 in x, and the band reaches out to 6.75 and 13.25.
    const auto within = [&](float grow) {
        return withinY && h.x >= p.x - hx - grow && h.x <= p.x + hx + grow && h.z >= p.z - hz - grow &&
               h.z <= p.z + hz + grow;
    };
    LevelHero* hero = GetHero();
    if (within(0.0f)) {
        // Without a hero the flag stays clear, so the request can still be raised on a later call.
        if (!m_inside && hero) {
            hero->RequestLevelExit(kExitCode);
            m_inside = true;
        }
    } else if (within(kMargin) && m_inside) {
        if (hero)
            hero->HideMessage();
        m_inside = false;
    }
    return false;
}

bool LevelExitTrigger::HandleClassMessage(const GameMessage& message)
{
    // Neither message touches m_inside: an exit disabled and armed again around a hero who already
    // asked does not ask again until he has crossed the band.
    if (message.id == Block().Id(kEnableOffset)) {
        StoreState(kArmed);
        m_enabledMark = true;
        return true;
    }
    if (message.id == Block().Id(kDisableOffset)) {
        StoreState(kDisabled);
        m_enabledMark = false;
        return true;
    }
    return ForwardToManager(message);
}
