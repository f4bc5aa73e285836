#pragma once
#include <cstdint>
#include <optional>

#include "Glowmarsh/objects/piece/KeyFramePart.h"
#include "Glowmarsh/objects/piece/LevelPiece.h"
#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Glowmarsh/objects/tiles/HeroBlobShadow.h"
#include "Glowmarsh/objects/tiles/TileBox.h"

// A path two tiles long whose middle has broken away, with a narrow plank laid across
// the gap (level type 1009). The two solid halves are broken entries facing each other
// and hold the hero on their walkways; on the plank only its width holds the hero, so
// a step more than 1.6 to the side drops it. A bomb's blast near the middle of the gap
// breaks the plank: the gap has no floor from that moment, while the plank plays its
// breaking frames, fades from frame 13 and is gone at frame 20.
//
// Broken is for good: a reset or the on and off commands switch the on-flag only, so a
// gap the player has seen open never gets an unseen floor back.
class PathPlankBreak final : public LevelPiece {
public:
    static constexpr int32_t kOnState = 1380;
    static constexpr int32_t kOffState = 1381;
    static constexpr int32_t kBrokenState = 1382;
    static constexpr float kVisibilityRadius = 16.0f;
    static constexpr float kBreakThreshold = 10.0f;
    static constexpr float kPlankPoint = 6.25f;        // the gap's middle, ahead of the position
    static constexpr float kNearHalfFrom = 2.0f;       // the near half's floor begins this far ahead
    static constexpr float kFarHalfFrom = 14.5f;       // and the far half's this far behind
    static constexpr float kPlankHalfWidth = 1.6f;
    static constexpr float kShadowLift = 0.15f;
    static constexpr float kBreakSpeed = 15.0f;        // key frames a second
    static constexpr int32_t kLastBreakFrame = 20;
    static constexpr int32_t kLastOpaqueFrame = 12;

    PathPlankBreak();

    void SetEndCaps(bool on) { m_endCaps = on; }
    // Stores the heading and turns the piece box's corners with it.
    void SetHeading(float degrees) override;
    void TurnBackward() override;
    void TurnForward() override;

    void Load(const EngineServices& services) override;
    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;
    void DrawOnMap(Texman& textures, InputDevice& input, CameraList& cameras) override;

    // A blast of `radius` and `strength` at `from`: the plank breaks when the blast's
    // share at the plank point, (1 - d / radius) x strength, is above the threshold.
    // True when this blast broke it.
    bool Blast(const Vector3& from, float radius, float strength);

    // The middle of the gap at heading 0, 90, 180 or 270; nothing off the grid, where
    // no blast reaches the plank.
    static std::optional<Vector3> PlankPoint(float heading, const Vector3& at);
    // Over one of the two solid halves, along the path.
    static bool OnSolidHalf(float heading, const Vector3& at, const Vector3& hero);
    // Within the plank's width of the centre line, across the path.
    static bool OnPlankWidth(float heading, const Vector3& at, const Vector3& hero);
    // The plank's alpha at a frame of the break: opaque to frame 12, then fading to
    // nothing at the last frame of a model of `frameCount` frames.
    static float PlankAlpha(int32_t frame, int32_t frameCount);

    bool IsBroken() const { return State() == kBrokenState; }
    bool PlankShown() const { return m_plankPresent; }
    int32_t PlankFrame() const { return m_plank.CurrentFrame(); }
    bool EndCaps() const { return m_endCaps; }
    const TileBox& Box() const { return m_box; }
    const HeroBlobShadow& Shadow() const { return m_shadow; }

protected:
    void UpdatePiece(const EngineServices& services) override;
    bool InView(const Frustum& frustum) const override;
    void RenderPlain(const EngineServices& services) override;
    void RenderBlended(const EngineServices& services) override;
    void ReleaseResources(const EngineServices& services) override;
    bool HandleBroadcast(const GameMessage& message) override;
    void HandleReset() override;
    void HandleOn() override;
    void HandleOff() override;

private:
    // The last frame the break plays to: 20, or the model's last when it has fewer.
    int32_t BreakEndFrame() const;
    // Both halves, in the piece's transform.
    void DrawHalves(const EngineServices& services) const;
    // The plank while it breaks (or, under the hero's shadow, whole): moved on a frame
    // unless paused, faded, and gone for good once the break has played out.
    void DrawPlankBreaking(const EngineServices& services);

    PieceModel m_half;
    PieceModel m_scenery;
    PieceModel m_nearCap;
    PieceModel m_farCap;
    KeyFramePart m_plank;
    HeroBlobShadow m_shadow;
    TileBox m_box;
    Vector3 m_heroCopy;
    bool m_breakPending = false;
    bool m_plankPresent = true;
    bool m_endCaps = false;
};
