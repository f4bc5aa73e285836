#pragma once
#include <cstdint>

#include "Glowmarsh/objects/piece/LevelPiece.h"
#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Glowmarsh/objects/piece/PieceTexture.h"

// A teleporter pad (level type 1080) with a shimmering energy curtain standing on it.
// Level scripts glide it between places with its move-to id, nudge it and turn it; the
// curtain's picture slides on all the while, paused or not. A hero standing on the pad
// (inside the box of its model, 7.5 wide across its heading) is held on its top and
// rides its glides: that is how a level takes the hero from one pad to another.
class Teleporter final : public LevelPiece {
public:
    static constexpr int32_t kState = 2746;
    static constexpr float kTurnStep = 90.0f;
    static constexpr float kHalfWidth = 3.75f;
    // The hero's radius and a margin: how far inside the pad's edge the hero is kept.
    static constexpr float kHeroInset = 1.28925f;
    // How close above the top a hero still stands on it (the fall of one frame).
    static constexpr float kStandTolerance = 0.05f;
    static constexpr float kScrollRate = 0.5f;  // of the picture a second
    static constexpr float kScrollWrap = 0.125f;

    Teleporter();

    void Load(const EngineServices& services) override;
    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;
    // Ninety degrees at a time, kept within 0 to 360 (360 itself is kept).
    void TurnBackward() override;
    void TurnForward() override;

    float Scroll() const { return m_scroll; }
    const Vector3& BoxMin() const { return m_min; }
    const Vector3& BoxMax() const { return m_max; }

private:
    void UpdatePiece(const EngineServices& services) override;
    bool InView(const Frustum&) const override { return true; }
    void RenderPlain(const EngineServices& services) override;
    void RenderBlended(const EngineServices& services) override;
    void ReleaseResources(const EngineServices& services) override;
    void DrawCurtain() const;

    PieceModel m_model;
    PieceTexture m_beam;
    Vector3 m_min, m_max;
    Vector3 m_lastContact;  // where the pad stood at the last collision pass
    bool m_contactSeen = false;
    float m_scroll = 0.0f;
};
