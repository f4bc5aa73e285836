#pragma once
#include <array>
#include <cstdint>

#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Glowmarsh/objects/piece/PieceSound.h"
#include "Glowmarsh/objects/piece/PieceTexture.h"
#include "torvStatic/Maths/Vector3.h"
#include "torvStatic/Runtime/Stopwatch.h"

class LevelHero;
struct EngineServices;

// One beetle of a straight tile.
struct Beetle {
    static constexpr int kFrames = 16;

    bool alive = false;
    Vector3 at{0.05f, 0.05f, 0.0f};  // from the tile's position, in world axes
    float heading = 0.0f;            // degrees about the vertical axis
    float speed = 2.0f;              // units per second
    Vector3 target;                  // where it crawls to (y stays 0)
    bool needTarget = true;
    bool exploding = false;
    int32_t frame = 0;               // explosion frame 0..15
    Stopwatch frameClock;
    std::array<PieceTexture, kFrames> frames;
};

// Up to four beetles crawling about a straight tile's walkway from one random point to
// the next. A hero that touches one (within 1.0) takes 25 damage at any difficulty;
// the beetle bursts with a bang into a 16-frame flash that rises a little per frame,
// and never comes back. They stand still while the tile is paused or far from the
// camera, and do not explode without a hero or while it is in a cinematic.
class Beetles final {
public:
    static constexpr int8_t kMaxCount = 4;
    static constexpr size_t kRecords = 5;  // the fifth is never alive
    static constexpr float kContactRange = 1.0f;
    static constexpr float kDamage = 25.0f;
    static constexpr float kReach = 0.25f;
    static constexpr double kFrameMs = 25.0;
    static constexpr float kBangVolume = 80.0f;

    // Below 0 becomes 0, above 4 becomes 4; the first n beetles come alive.
    void SetCount(int8_t n);
    int8_t Count() const { return m_count; }

    // Model, starting points, explosion frames and the bang; nothing without beetles.
    void Load(const EngineServices& services);
    void Release(const EngineServices& services);
    // One frame: crawl, contact with the hero, explosion frames.
    void Update(const Vector3& tile, float tileHeading, const Vector3& heroCopy, LevelHero* hero,
                const EngineServices& services);
    void Pause(bool paused);
    // Plain pass, inside the tile's transform (turned by its heading).
    void DrawLiving(float tileHeading, const EngineServices& services) const;
    // Blended pass, world coordinates: the flashes of exploding beetles.
    void DrawExplosions(const Vector3& tile) const;

    const Beetle& At(size_t index) const { return m_beetles[index]; }
    Beetle& At(size_t index) { return m_beetles[index]; }
    size_t Alive() const;

    // Where a beetle walks next on a tile at that heading; false at an off-grid heading.
    static bool PickTarget(Beetle& beetle, float tileHeading);

private:
    void Crawl(Beetle& beetle, float tileHeading, float fps) const;
    void Touch(Beetle& beetle, const Vector3& tile, const Vector3& heroCopy, LevelHero* hero,
               const EngineServices& services) const;
    static void StepExplosion(Beetle& beetle);

    int8_t m_count = 0;
    std::array<Beetle, kRecords> m_beetles;
    PieceModel m_model;
    PieceSound m_bang;
};
