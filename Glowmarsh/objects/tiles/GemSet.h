#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Glowmarsh/objects/piece/PieceTexture.h"
#include "Glowmarsh/objects/tiles/FloorTilt.h"
#include "Glowmarsh/objects/tiles/GemBatch.h"
#include "Glowmarsh/objects/tiles/GemPatterns.h"
#include "torvStatic/Maths/Vector3.h"

class LevelHero;
class SoundManager;
struct EngineServices;
struct HeroGemSounds;

// One gem slot of a tile.
struct GemSlot {
    bool inUse = false;
    GemKind kind = GemKind::None;
    float x = 0.0f, y = 0.5f, z = 0.0f;  // offset from the tile; y is the bob height
    float r = 1.0f, g = 1.0f, b = 1.0f;  // each 0 or 1 once laid out
    bool spinOn = false;
    float spinAngle = 0.0f;  // degrees
    float spinSpeed = 0.0f;  // degrees per second, 30 to 89
    bool bobOn = false;
    float bobPhase = 0.0f;   // radians
    float bobSpeed = 0.0f;   // radians per second
    float bobBase = 0.75f;   // the height it bobs about, 0.25 either way
    float tilt = 0.0f;       // degrees it leans with a sloping floor (a magnitude)
    float shadowLevel = 0.1f;  // its shadow's height over the tile
    float shadowRef = 0.1f;    // the height at which the shadow has its full size
};

// Where a gem floats over a sloping tile and where its shadow lies: laid out at y,
// bobbing about bobBase, leaning by tilt, its shadow at shadowLevel and sized from
// shadowRef (flat tiles keep the slot's defaults).
struct GemLift {
    float y = 0.5f;
    float bobBase = 0.75f;
    float tilt = 0.0f;
    float shadowLevel = 0.1f;
    float shadowRef = 0.1f;
};

// The pickup sounds a slot plays, copied from the hero at the tile's first Update.
struct GemSoundEntry {
    int32_t cube = 0;
    float cubeVolume = 25.0f;
    int32_t triangle = 0;
    float triangleVolume = 25.0f;
};

// The gems floating over a tile: laid out at Load by one of the tile class's patterns
// with random colours, spin and bob; animated and drawn only near the camera; collected
// by a hero walking (or jumping) through them, for health at once and points at the
// tile's next Update. A collected gem never comes back.
class GemSet final {
public:
    static constexpr float kNearCamera = 62.5f;
    static constexpr float kPickupRadius = 0.65f;
    static constexpr float kGemAlpha = 0.66f;
    static constexpr float kShadowAlpha = 0.5f;
    static constexpr int32_t kTrianglePoints = 10;
    static constexpr int32_t kCubePoints = 20;

    // No table: a tile without gems.
    explicit GemSet(const GemLayoutTable* table);

    // Picks the pattern, lays it out at heading 0 and loads the gem models and shadows.
    void Load(const EngineServices& services);
    void Release(const EngineServices& services);
    // Fills the slots of pattern `number` (an unknown number leaves them empty).
    void LayOut(int number);
    // Gives the first slots their heights over a sloping floor, in slot order.
    void Lift(std::span<const GemLift> lifts);
    // Turns every slot's offset about the tile by `degrees` (see HeadingTurn).
    void Turn(float degrees);
    void CopyHeroSounds(const HeroGemSounds& sounds);
    // Spin and bob by one frame, for every slot.
    void Animate(float fps);
    // Collects every gem within reach of the hero (ground distance); the reward needs
    // the hero and `rewardAllowed` (some tiles also need a manager).
    void Collect(const Vector3& at, const Vector3& heroCopy, LevelHero* hero, bool rewardAllowed, float difficulty,
                 SoundManager& sounds);
    // Awards the points of each gem collected since the last call.
    void PayPoints(LevelHero* hero, const EngineServices& services);
    // Gems, then their shadows (blended pass, world coordinates), each leaning with
    // the floor by its own tilt: one draw from the shared atlas.
    void Draw(const Vector3& at, const FloorLean& lean = {}) const;

    // Health for a gem at a difficulty (exactly 1, 2 or 3; anything else gives none).
    static float HealthFor(GemKind kind, float difficulty);
    static int32_t PointsFor(GemKind kind) { return kind == GemKind::Cube ? kCubePoints : kTrianglePoints; }

    const std::vector<GemSlot>& Slots() const { return m_slots; }
    const std::vector<GemSoundEntry>& Sounds() const { return m_sounds; }
    int Pattern() const { return m_pattern; }
    int32_t PendingPoints() const;
    size_t Remaining() const;
    bool HasGems() const { return m_table != nullptr; }

private:
    static void RandomColour(GemSlot& slot);
    // The gem models' and shadows' pictures in one texture, shared by every tile.
    void MakeAtlas(const EngineServices& services);

    const GemLayoutTable* m_table;
    int m_pattern = 0;
    std::vector<GemSlot> m_slots;
    std::vector<GemSoundEntry> m_sounds;
    std::vector<int32_t> m_pendingPoints;  // one entry per gem, each with its own pop-up
    PieceModel m_cube;
    PieceModel m_triangle;
    PieceTexture m_triangleShadow;
    PieceTexture m_cubeShadow;
    PieceTexture m_atlas;
    GemBatch m_batch;  // the models' corners, placed gem by gem at each drawing
};
