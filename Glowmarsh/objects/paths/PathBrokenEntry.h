#pragma once
#include <cstdint>
#include <optional>

#include "Glowmarsh/objects/piece/LevelPiece.h"
#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Glowmarsh/objects/tiles/HeroBlobShadow.h"
#include "Glowmarsh/objects/tiles/TileBox.h"

// A path stub whose far half has broken away (level type 1005): the hero can walk onto
// its entry half, at heading 0 the -z half more than 1.5 from the centre; past that
// there is no floor and the hero falls. While the hero sinks below it the piece fades
// out, gone 2 below, so the camera keeps the hero in sight; it stays solid while the
// hero is nearer its entry than the camera is, or in a cinematic.
class PathBrokenEntry final : public LevelPiece {
public:
    static constexpr int32_t kOnState = 1330;
    static constexpr int32_t kOffState = 1331;
    static constexpr int32_t kStartState = 1341;  // never accepted by SetState
    static constexpr float kVisibilityRadius = 10.0f;
    static constexpr float kHalfSquare = 6.25f;
    static constexpr float kBreak = 1.5f;          // the floor ends this far before the centre
    static constexpr float kShadowReach = 7.1f;
    static constexpr float kFadeReach = 3.125f;
    static constexpr float kGoneBelow = 2.0f;

    PathBrokenEntry();

    // Stored and never read, as the record gives them.
    void SetVariant(uint8_t variant) { m_variant = variant; }
    void SetEndCaps(bool on) { m_endCaps = on; }
    // Stores the heading and turns the piece box's corners with it.
    void SetHeading(float degrees) override;
    void TurnBackward() override;
    void TurnForward() override;

    void Load(const EngineServices& services) override;
    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;
    void DrawOnMap(Texman& textures, InputDevice& input, CameraList& cameras) override;
    bool HandleMessage(const GameMessage& message) override;

    // Where the floor holds the hero: on the entry side, at heading 0, 90, 180 or 270.
    static bool OnEntrySide(float heading, const Vector3& at, const Vector3& hero);
    // The middle of the entry edge at the height `y`; nothing at an off-grid heading.
    static std::optional<Vector3> EntryPoint(float heading, const Vector3& at, float y);

    float Solidity() const { return m_solidity; }
    const TileBox& Box() const { return m_box; }
    const HeroBlobShadow& Shadow() const { return m_shadow; }
    uint8_t Variant() const { return m_variant; }
    bool EndCaps() const { return m_endCaps; }

protected:
    void UpdatePiece(const EngineServices& services) override;
    void RenderPlain(const EngineServices& services) override;
    void RenderBlended(const EngineServices& services) override;
    void ReleaseResources(const EngineServices& services) override;

private:
    void ComputeSolidity(const EngineServices& services);

    PieceModel m_model;
    HeroBlobShadow m_shadow;
    TileBox m_box;
    Vector3 m_heroCopy;
    float m_solidity = 1.0f;
    uint8_t m_variant = 0;
    bool m_endCaps = false;
};
