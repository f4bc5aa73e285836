#pragma once
#include <cstdint>

#include "Glowmarsh/objects/piece/KeyFramePart.h"
#include "Glowmarsh/objects/piece/LevelPiece.h"
#include "Glowmarsh/objects/piece/PieceModel.h"

// A barrier arm across a path (level type 1103). Closed, it holds the hero back at a
// slab 4 thick and 12.5 long about the arm, from the posts' foot up to 5 above the
// gate, and puts the Locked billboard over a hero standing at it. Its open id (or the
// state code 2882) swings the arm up and lets the hero through at once; the close id
// (2883) brings it down again. The arm swings only while the gate is in view.
class BoomGate final : public LevelPiece {
public:
    static constexpr int32_t kOnState = 2880;
    static constexpr int32_t kOffState = 2881;
    static constexpr int32_t kOpenState = 2882;
    static constexpr int32_t kCloseState = 2883;
    static constexpr int32_t kCloseId = 45234;  // B+14
    static constexpr int32_t kOpenId = 45235;   // B+15
    static constexpr float kVisibilityRadius = 8.0f;
    static constexpr float kBandTop = 5.0f;
    static constexpr float kHalfSpan = 6.25f;
    static constexpr float kHalfThickness = 2.0f;
    static constexpr float kLockedReach = 5.0f;
    static constexpr float kArmSpeed = 15.0f;  // key frames a second
    static constexpr int32_t kArmUpFrame = 15;
    static constexpr int32_t kLockedBillboard = 1;
    static constexpr float kTurnStep = 90.0f;

    enum class Position : uint8_t { Open, Closed };

    BoomGate();

    void Load(const EngineServices& services) override;
    // Holds the hero back while closed; never holds it up.
    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;
    // The gate's own turns wrap into 0 to 360 whatever the heading.
    void TurnBackward() override;
    void TurnForward() override;

    void Open();
    void Close();

    Position GatePosition() const { return m_gate; }
    bool IsLockedShown() const { return m_lockedShown; }
    float BandBottom() const { return m_bandBottom; }
    const KeyFramePart& Arm() const { return m_arm; }

private:
    void UpdatePiece(const EngineServices& services) override;
    void OnStateChanged(int32_t previous) override;
    bool HandleClassMessage(const GameMessage& message) override;
    void RenderPlain(const EngineServices& services) override;
    void RenderBlended(const EngineServices&) override {}
    void ReleaseResources(const EngineServices& services) override;
    void ShowLocked(bool show);

    PieceModel m_static;
    KeyFramePart m_arm;
    Position m_gate = Position::Closed;
    float m_bandBottom = 0.0f;
    bool m_lockedShown = false;
};
