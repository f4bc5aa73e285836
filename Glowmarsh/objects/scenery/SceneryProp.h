#pragma once
#include "Base/Content/SceneryContent.h"
#include "Glowmarsh/objects/piece/LevelPiece.h"
#include "Glowmarsh/objects/piece/PieceModel.h"

// A prop of the caverns (the box, the spike and the dead tree, level types 1501 to
// 1503; the bench builds on it): one static model and a circle about its position the
// hero is pushed out of, in a zone around the model's mesh (2 beyond it in x and z,
// from its foot to 5 above the prop's base, not turned by the heading). The push is
// three-dimensional: a hero above the prop goes less far sideways, and only the box
// keeps the hero's height. A prop never holds the hero up, nudges, turns a quarter and
// moves on its block's messages, and keeps the state codes 2750 and 2751 only.
class SceneryProp : public LevelPiece {
public:
    static constexpr float kVisibilityRadius = 2.0f;
    static constexpr float kZoneMargin = 2.0f;
    static constexpr float kZoneTop = 5.0f;
    static constexpr int32_t kOnState = 2750;  // and 2751, the off code

    explicit SceneryProp(const SceneryContent::Prop& row);

    const SceneryContent::Prop& Row() const { return m_row; }
    // The collision zone relative to the position: all zero until Load found a mesh.
    const Vector3& ZoneMin() const { return m_zoneMin; }
    const Vector3& ZoneMax() const { return m_zoneMax; }
    bool IsLoaded() const { return m_model.Id() != 0; }

    void Load(const EngineServices& services) override;
    void Render(const EngineServices& services, const Frustum& frustum) override;
    // Pushes the hero out of the prop's circle; never reports the hero standing on it.
    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;

protected:
    // Whether the hero stands in the zone (bounds inclusive).
    bool InZone(const Vector3& hero) const;

private:
    void UpdatePiece(const EngineServices& services) override;
    void RenderPlain(const EngineServices& services) override;
    void RenderBlended(const EngineServices&) override {}
    void ReleaseResources(const EngineServices& services) override;

    const SceneryContent::Prop& m_row;
    PieceModel m_model;
    Vector3 m_zoneMin, m_zoneMax;
};
