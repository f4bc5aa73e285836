#include "Glowmarsh/objects/scripting/LevelExitTrigger.h"

#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Runtime/FrameRateController.h"

namespace {

const MessageBlock kBlock(MessageIds::kLevelExitTrigger, 15, 26);
constexpr int32_t kEnable = MessageIds::kLevelExitTrigger + 25;
constexpr int32_t kDisable = MessageIds::kLevelExitTrigger + 26;

}  // namespace

LevelExitTrigger::LevelExitTrigger()
{
    m_mover.SetHorizontalStep(2.5f);
    m_mover.SetVerticalStep(2.5f);
}

bool LevelExitTrigger::HalfSizes(float& hx, float& hz) const
{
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
    if (m_state != kArmed || !HalfSizes(hx, hz))
        return false;
    const Vector3& p = m_position;
    const Vector3& h = heroPosition;
    const float hy = m_height / 2.0f;
    const bool withinY = h.y >= p.y - hy && h.y <= p.y + hy;
    const auto within = [&](float grow) {
        return withinY && h.x >= p.x - hx - grow && h.x <= p.x + hx + grow && h.z >= p.z - hz - grow &&
               h.z <= p.z + hz + grow;
    };
    if (within(0.0f)) {
        if (!m_inside && m_hero) {
            m_hero->RequestLevelExit(kExitCode);
            m_inside = true;
        }
    } else if (within(kMargin) && m_inside) {
        if (m_hero)
            m_hero->HideMessage();
        m_inside = false;
    }
    return false;
}

void LevelExitTrigger::Update(const EngineServices& services)
{
    if (!m_parity.IsSet())
        return;
    if (!m_heroLookedUp) {
        if (GameObjectManager* manager = Manager())
            if (GameObject* hero = manager->FindObject(Hero::kName))
                m_hero = hero->AsHero();
        m_heroLookedUp = true;
    }
    if (services.input.IsKeyDown(InputDevice::kActionPause))
        m_paused = !m_paused;
    if (!m_paused)
        m_mover.Step(*this, services.frameRate.GetFPS());
}

void LevelExitTrigger::Render(const EngineServices& /*services*/, const Frustum& /*frustum*/)
{
    m_parity.Flip();
}

void LevelExitTrigger::Unload(const EngineServices& /*services*/)
{
    m_hero = nullptr;
}

bool LevelExitTrigger::HandleMessage(const GameMessage& message)
{
    if (message.id == kEnable) {
        m_state = kArmed;
        m_enabledMark = true;
        return true;
    }
    if (message.id == kDisable) {
        m_state = kDisabled;
        m_enabledMark = false;
        return true;
    }
    const BlockMessage kind = kBlock.Classify(message.id);
    switch (BlockMover::ActionOf(kind)) {
    case BlockAction::Reset:
        m_flag = false;  // the state stays: an armed exit stays armed
        return true;
    case BlockAction::Broadcast:
        return true;
    case BlockAction::On:
        m_state = kOnState;
        m_flag = true;
        return true;
    case BlockAction::Off:
        m_state = kOffState;
        m_flag = false;
        return true;
    case BlockAction::FlagSet:
        m_flag = true;
        return true;
    case BlockAction::FlagClear:
        m_flag = false;
        return true;
    case BlockAction::Move:
        return m_mover.Apply(*this, kind, message);
    case BlockAction::ClassSpecific:
    case BlockAction::Foreign:
        return ForwardToManager(message);
    }
    return ForwardToManager(message);
}
