#include "Glowmarsh/objects/scenery/SceneryRock.h"

#include <cmath>

#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"

namespace {

// A move-to moves a rock only when it names it letter for letter, as the props do too;
// the other level objects take their name in any case.
PieceTraits RockTraits(const SceneryContent::Rock& row)
{
    return PieceTraits{.typeId = row.typeId,
                       .onState = row.onState,
                       .horizontalStep = row.horizontalStep,
                       .verticalStep = SceneryRock::kVerticalStep,
                       .moveToName = NameMatch::Exact};
}

}  // namespace

SceneryRock::SceneryRock(const SceneryContent::Rock& row, const RockOutline& outline)
    : LevelPiece(RockTraits(row)), m_row(row), m_outline(outline), m_variant(row.defaultVariant)
{
    SetVisibilityRadius(SceneryContent::VisibilityRadius(row.size));
}

void SceneryRock::Load(const EngineServices& services)
{
    m_model.Load(services, "data\\Models\\Cavern\\" + m_modelFile, m_row.name);
    m_loaded = m_model.Id() != 0;
    const float half = SceneryContent::HalfTile(m_row.size);
    m_box = {RockPoint{-half, 0.0f, -half}, RockPoint{half, kBoxHeight, half}};
}

void SceneryRock::ReleaseResources(const EngineServices& services)
{
    m_model.Release(services);
}

bool SceneryRock::Collide(Vector3& hero, SoundManager&)
{
    RockPoint at{hero.x, hero.y, hero.z};
    m_outline.Apply(RockPoint{m_position.x, m_position.y, m_position.z}, m_heading, m_variant, m_box, at);
    hero = Vector3(at.x, at.y, at.z);
    return false;
}

void SceneryRock::UpdatePiece(const EngineServices& services)
{
    StepMove(services);
}

void SceneryRock::Render(const EngineServices& services, const Frustum& frustum)
{
    // Never loaded: nothing to draw, and the parity stays, so Update runs on both passes.
    // Once unloaded the frustum test still runs and nothing is drawn.
    if (!IsLoaded())
        return;
    LevelPiece::Render(services, frustum);
}

bool SceneryRock::InDrawDistance(const Vector3& eye, const Vector3& at)
{
    const float dx = eye.x - at.x, dy = eye.y - at.y, dz = eye.z - at.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz) < kDrawDistance;
}

void SceneryRock::RenderPlain(const EngineServices& services)
{
    const Camera* camera = services.cameras.GetActiveCamera();
    if (!camera || !m_model.IsLoaded())
        return;
    if (!InDrawDistance(camera->GetEye(), m_position))
        return;
    const Colour& own = GetColour();
    ScopedPlacement::DrawModel(services, m_model, {m_position, m_heading, own});
}
