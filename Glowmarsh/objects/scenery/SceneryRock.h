#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "Base/Content/SceneryContent.h"
#include "Glowmarsh/objects/piece/LevelPiece.h"
#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Base/Scenery/RockOutline.h"

// A rock wall of the caverns (level types 1150 to 1490): one static model over a
// square tile (6.25 or 12.5 wide by its size) and the outline of its shape, which pushes the hero back out of its
// walls and never holds it up. The members of the family differ only in their row of
// SceneryContent (size, model, state codes, steps, default variant) and their outline; the
// collision variant picks which pieces of the outline are solid. A rock is drawn only
// within 75 of the camera's eye, nudges, turns and moves on its block's messages, and
// does nothing else: no sound, no damage, no floor.
class SceneryRock final : public LevelPiece {
public:
    static constexpr float kDrawDistance = 75.0f;  // drawn only nearer the eye than this
    static constexpr float kVerticalStep = 2.5f;
    static constexpr float kBoxHeight = 5.0f;

    SceneryRock(const SceneryContent::Rock& row, const RockOutline& outline);

    // The model file as the record names it, under data\Models\Cavern\.
    void SetModelFile(std::string_view file) { m_modelFile = file; }
    void SetCollisionVariant(int32_t variant) { m_variant = variant; }
    int32_t CollisionVariant() const { return m_variant; }
    const SceneryContent::Rock& Row() const { return m_row; }
    const RockOutline::Box& CollisionBox() const { return m_box; }
    // Load took a model id; it stays loaded in this sense after Unload gives it back.
    bool IsLoaded() const { return m_loaded; }

    // Whether a rock at `at` is drawn for a camera whose eye is at `eye`: nearer than 75.
    static bool InDrawDistance(const Vector3& eye, const Vector3& at);

    void Load(const EngineServices& services) override;
    void Render(const EngineServices& services, const Frustum& frustum) override;
    // Pushes the hero out of the walls; a rock never reports the hero standing on it.
    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;

private:
    void UpdatePiece(const EngineServices& services) override;
    void RenderPlain(const EngineServices& services) override;
    void RenderBlended(const EngineServices&) override {}
    void ReleaseResources(const EngineServices& services) override;

    const SceneryContent::Rock& m_row;
    const RockOutline& m_outline;
    std::string m_modelFile;
    int32_t m_variant;
    RockOutline::Box m_box;  // zero until Load
    PieceModel m_model;
    bool m_loaded = false;
};
