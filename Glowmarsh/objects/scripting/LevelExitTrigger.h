#pragma once
#include <cstdint>

#include "Glowmarsh/core/PieceCore.h"

// The invisible box at the end of a level. A hero who walks into it while it is armed
// asks to leave the level (code "EOL"): the hero then wins it or says how many
// Wumpets are still missing. Stepping back out across the 1.25-unit band around the
// box clears the hero's message bar and lets the next entry ask again.
//
// The box is width x height x depth at heading 0 (width along z at 90); at a heading
// other than exactly 0, 90, 180 or 270 it never acts. It draws nothing and never holds
// the hero up. Besides the common block, B+25 arms it and B+26 disables it; 10000
// clears its flag but leaves an armed exit armed.
class LevelExitTrigger final : public PieceCore {
public:
    static constexpr int32_t kOnState = 15100;
    static constexpr int32_t kOffState = 15101;
    static constexpr int32_t kWaiting = 15111;  // the default: armed by a script later
    static constexpr int32_t kArmed = 15112;
    static constexpr int32_t kDisabled = 15113;
    static constexpr int32_t kMoveToOffset = 15;
    static constexpr int32_t kEnableOffset = 25;
    static constexpr int32_t kDisableOffset = 26;
    static constexpr float kMargin = 1.25f;
    static constexpr const char* kExitCode = "EOL";

    LevelExitTrigger();

    void SetKind(uint8_t kind) { m_kind = kind; }
    void SetWidth(float width) { m_width = width; }
    void SetHeight(float height) { m_height = height; }
    void SetDepth(float depth) { m_depth = depth; }

    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;

    uint8_t Kind() const { return m_kind; }
    bool IsEnabledMarkSet() const { return m_enabledMark; }
    bool IsInside() const { return m_inside; }

private:
    void UpdatePiece(const EngineServices& services) override { StepMove(services); }
    // The exit draws nothing.
    bool InView(const Frustum&) const override { return false; }
    // Arming and disabling; any other id of the block goes on to the manager.
    bool HandleClassMessage(const GameMessage& message) override;
    // Half sizes along x and z for the heading; false at a heading the box does not take.
    bool HalfSizes(float& hx, float& hz) const;

    uint8_t m_kind = 1;
    bool m_enabledMark = true;
    bool m_inside = false;
    float m_width = 1.0f;
    float m_height = 1.0f;
    float m_depth = 1.0f;
};
