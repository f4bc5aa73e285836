#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "Base/Content/PathContent.h"
#include "Glowmarsh/objects/piece/LevelPiece.h"
#include "Glowmarsh/objects/piece/MapOutline.h"
#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Glowmarsh/objects/tiles/FloorTilt.h"
#include "Glowmarsh/objects/tiles/GemSet.h"
#include "Glowmarsh/objects/tiles/HeroBlobShadow.h"
#include "Glowmarsh/objects/tiles/PathEndCaps.h"
#include "Glowmarsh/objects/tiles/SeeThroughFade.h"
#include "Glowmarsh/objects/tiles/TileBox.h"
#include "Glowmarsh/objects/tiles/TileWalls.h"

// A model a tile loads: its model name and its file under data\Models\Cavern\ , as the
// paths' content list names them.
using TileModelFile = PathContent::Model;

// What one path tile class is, as data: its common behaviour, its models, its caps,
// its outline on the map and its gems.
struct TileTraits {
    PieceTraits piece;
    std::string_view baseName;                     // model name of the base
    std::string_view baseFile;                     // as TileModelFile::file
    std::span<const TileModelFile> decorations;    // variant n loads entry n - 1
    std::span<const PathEndCaps::Cap> caps;        // the ends an end-capped tile closes
    std::span<const OutlineSegment> outline;       // its lines on the in-level map
    const GemLayoutTable* gems = nullptr;          // null: no gems
    bool fades = true;                             // see-through when between camera and hero
    bool maskWithDecoration = true;                // the shadow's stencil mask includes the decoration
    bool gemRewardNeedsManager = false;
    const TileWallTable* walls = nullptr;          // null: the class's own ApplyWalls
    std::string_view shadowTexture = "SWumpShadow";
    bool shadowNeedsOpaqueHero = true;             // a hero drawn translucent casts none
    bool shadowFromRemembered = false;             // the shadow zone tested before the walls move the hero
    bool shadowQuadNeedsVisibleHero = false;       // the quad (not the mask) only while the hero is drawn
    bool detailOnlyNear = true;                    // decoration and caps only within 75 of the camera
    bool turnEvenDecorations = false;              // even variants drawn a quarter turn back
    bool exactTurnWrap = false;                    // quarter turns wrap only -90 and 360 (else any
                                                   // result below 0 or from 360 is brought into range)
    float modelLift = 0.0f;                        // the models' origin above (below) the position
    float boxBelow = TileBox::kBelow;              // the box's reach in y about the position
    float boxAbove = TileBox::kAbove;
    bool gemsOnlyNear = true;                      // gems drawn only within 62.5 of the camera
    bool gemsOnlyWhileShown = true;                // gems drawn only while the tile is (fade > 0)
};

// A square floor tile of the cavern paths, 12.5 across, laid at heading 0, 90, 180 or
// 270, whose 7.5-wide walkway the hero walks on. The tile holds the hero on its
// walkway and floor in the collision pass, draws the hero's blob shadow onto itself
// through the stencil buffer, fades out while it hangs between the camera and the hero,
// draws its outline (and its end caps' marks) on the in-level map, closes its open ends
// with end caps when the record asks, and carries the gems of its class.
//
// A class gives its TileTraits and its walls (ApplyWalls), and hooks its extras (the
// straight tile's beetles) into Load, Update, the two render passes and Unload.
class PathTile : public LevelPiece {
public:
    static constexpr float kVisibilityRadius = 10.0f;
    static constexpr float kNearDecoration = 75.0f;

    // Record setters, in the loader's order with SetState: variant, end caps, then
    // (after Load and the position) the heading.
    void SetVariant(uint8_t variant) { m_variant = variant; }
    void SetEndCaps(bool on) { m_caps.SetEnabled(on); }
    // Stores the heading and turns the gems laid out at heading 0 with it.
    void SetHeading(float degrees) override;
    // The gem tiles' own quarter turns: -90 or +90 kept in 0..360, the gems turned too.
    void TurnBackward() override;
    void TurnForward() override;

    void Load(const EngineServices& services) override;
    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;
    void DrawOnMap(Texman& textures, InputDevice& input, CameraList& cameras) override;

    uint8_t Variant() const { return m_variant; }
    bool EndCaps() const { return m_caps.IsEnabled(); }
    const TileBox& Box() const { return m_box; }
    const Vector3& HeroCopy() const { return m_heroCopy; }
    const HeroBlobShadow& Shadow() const { return m_shadow; }
    const SeeThroughFade& Fade() const { return m_fade; }
    const GemSet& Gems() const { return m_gems; }
    GemSet& Gems() { return m_gems; }
    const PathEndCaps& Caps() const { return m_caps; }
    float CameraDistance() const { return m_cameraDistance; }
    bool HasDecoration() const { return m_decoration.IsLoaded(); }
    bool HasBase() const { return m_base.IsLoaded(); }
    const TileTraits& Tile() const { return m_tile; }

protected:
    explicit PathTile(const TileTraits& traits);

    // The class's walls, applied to a hero inside the box: its wall table by default.
    virtual void ApplyWalls(Vector3& hero);
    virtual void LoadExtras(const EngineServices&) {}
    virtual void UpdateExtras(const EngineServices&) {}
    virtual void DrawPlainExtras(const EngineServices&) {}
    virtual void DrawBlendedExtras(const EngineServices&) {}
    virtual void ReleaseExtras(const EngineServices&) {}
    // The height the see-through fade measures the hero against: the tile's own.
    virtual float FadeLevel() const { return m_position.y; }
    // How the hero's shadow and the gems lie on the floor: flat unless the class leans.
    virtual FloorTilt ShadowTilt() const { return {}; }
    virtual FloorLean GemLean() const { return {}; }

    // For a class with its own Collide: the hero as the collision pass handed it in,
    // and the shadow it places itself.
    void RememberHero(const Vector3& hero) { m_heroCopy = hero; }
    HeroBlobShadow& MutableShadow() { return m_shadow; }
    bool GemRewardAllowed() const;

    void UpdatePiece(const EngineServices& services) override;
    void AfterHeroLookup(const EngineServices& services) override;
    void RenderPlain(const EngineServices& services) override;
    void RenderBlended(const EngineServices& services) override;
    void ReleaseResources(const EngineServices& services) override;

private:
    void LoadDecoration(const EngineServices& services);
    void DrawTileModels(const EngineServices& services) const;
    void DrawDecoration(const EngineServices& services) const;
    bool IsNearCamera(const EngineServices& services) const;
    Vector3 ModelOrigin() const;
    bool HeroIsOpaque() const;

    const TileTraits m_tile;
    uint8_t m_variant = 1;
    PieceModel m_base;
    PieceModel m_decoration;
    PathEndCaps m_caps;
    TileBox m_box;
    Vector3 m_heroCopy;
    HeroBlobShadow m_shadow;
    SeeThroughFade m_fade;
    GemSet m_gems;
    float m_cameraDistance = 0.0f;
};
