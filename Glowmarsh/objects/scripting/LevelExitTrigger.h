#pragma once
#include <cstdint>

#include "Glowmarsh/core/BlockMover.h"
#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/core/MessageBlock.h"
#include "Glowmarsh/core/RenderParity.h"

class Hero;

// The invisible box at the end of a level. A hero who walks into it while it is armed
// asks to leave the level (code "EOL"): the hero then wins it or says how many
// Wumpets are still missing. Stepping back out across the 1.25-unit band around the
// box clears the hero's message bar and lets the next entry ask again.
//
// The box is width x height x depth at heading 0 (width along z at 90); at a heading
// other than exactly 0, 90, 180 or 270 it never acts. It draws nothing and never holds
// the hero up. The hero is borrowed from the manager, looked up at the first frame.
class LevelExitTrigger final : public GameObject {
public:
    static constexpr int32_t kOnState = 15100;
    static constexpr int32_t kOffState = 15101;
    static constexpr int32_t kWaiting = 15111;  // the default: armed by a script later
    static constexpr int32_t kArmed = 15112;
    static constexpr int32_t kDisabled = 15113;
    static constexpr float kMargin = 1.25f;
    static constexpr const char* kExitCode = "EOL";

    LevelExitTrigger();

    void SetKind(uint8_t kind) { m_kind = kind; }
    void SetState(int32_t state) { m_state = state; }
    void SetWidth(float width) { m_width = width; }
    void SetHeight(float height) { m_height = height; }
    void SetDepth(float depth) { m_depth = depth; }

    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;
    void Update(const EngineServices& services) override;
    void Render(const EngineServices& services, const Frustum& frustum) override;
    void Unload(const EngineServices& services) override;
    bool HandleMessage(const GameMessage& message) override;

    uint8_t Kind() const { return m_kind; }
    int32_t State() const { return m_state; }
    bool IsEnabledMarkSet() const { return m_enabledMark; }
    bool IsInside() const { return m_inside; }
    bool Flag() const { return m_flag; }

private:
    // Half sizes along x and z for the heading; false at a heading the box does not take.
    bool HalfSizes(float& hx, float& hz) const;

    uint8_t m_kind = 1;
    bool m_enabledMark = true;
    bool m_inside = false;
    float m_width = 1.0f;
    float m_height = 1.0f;
    float m_depth = 1.0f;
    int32_t m_state = kWaiting;
    BlockMover m_mover;
    RenderParity m_parity;
    bool m_flag = false;
    bool m_heroLookedUp = false;
    Hero* m_hero = nullptr;  // owned by the manager
};
