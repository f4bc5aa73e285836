#pragma once
#include <array>
#include <cstdint>

#include "Glowmarsh/objects/piece/PieceKeyFrameModel.h"
#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Glowmarsh/objects/minigames/PuzzleBox.h"
#include "Glowmarsh/objects/minigames/PuzzleEndCaps.h"
#include "Glowmarsh/objects/piece/PieceTexture.h"
#include "torvStatic/Maths/Vector3.h"

class CameraList;
class LevelHero;
struct EngineServices;

// The sequence game's machine in the level: a body on a straight path with a seat in
// the middle, eight doors about it at 45-degree steps, the path's end caps when the
// record asks, and a bat that carries the hero. It keeps the hero on its floor and
// between its path walls, notices the hero in the start zone in front of it, plays the
// camera, hero, bat and doors through the game's states, and draws the hero's shadow on
// its own pixels. Laid out for the headings 0, 90, 180 and 270.
class SequenceMachine final {
public:
    static constexpr size_t kDoors = 8;
    static constexpr float kWallHalfWidth = 3.75f;
    static constexpr float kHeroRadius = 1.28925f;
    static constexpr float kSeatHeight = 5.0f;
    static constexpr float kBatAboveHero = 3.5f;
    static constexpr uint32_t kDoorOpenFrame = 6;  // a door past this key frame is open
    static constexpr float kEndCapAt = 6.25f;       // the caps stand this far to either side

    using Box = PuzzleBox;

    void Load(const EngineServices& services, bool endCaps);
    void Release(const EngineServices& services);
    // The start zone turned to the heading (from its heading-0 place), or by a quarter.
    void TurnZoneTo(float heading);
    void TurnZoneBy(float degrees);

    // The collision pass's copy of the hero against the machine at P; true when the
    // floor held the hero up. `inZone` tells whether the hero stands in the start zone.
    bool Collide(const Vector3& at, float heading, Vector3& hero, bool& inZone);

    // The choreography, by the game's states.
    void StartApproach(const Vector3& at, float heading, CameraList& cameras, LevelHero* hero);
    void Swoop(float fps);
    bool Hop(const Vector3& at, float heading, float fps, LevelHero* hero);  // true when seated
    void StartDoor(size_t door);
    bool DoorOpen(size_t door) const;
    void Bob(const Vector3& at, float fps, float gauge, LevelHero* hero);
    void ReadyDoors();
    void CloseDoors();
    void SnapDoorsShut();
    void StartDescent() { m_outroPhase = 0.0f; }
    bool Descend(const Vector3& at, float fps, LevelHero* hero);  // true when down
    bool Fall(const Vector3& at, float fps, LevelHero* hero);     // true when fallen out
    void AfterMove(const Vector3& at);  // the shadow follows an eased move
    void SinkShadow();

    // Drawing: the opaque pass (body, caps, doors, bat) and the blended pass (the hero's
    // shadow, the wings). `batShown` in the states that fly the bat.
    void DrawPlain(const EngineServices& services, const Vector3& at, float heading, bool batShown,
                   bool paused, const float colour[4]);
    void DrawBlended(const EngineServices& services, const Vector3& at, float heading, bool batShown,
                     bool paused, const float colour[4]);

    const Box& MachineBox() const { return m_box; }
    const Box& StartZone() const { return m_zone; }
    const Vector3& BatOffset() const { return m_batOffset; }
    float ApproachPhase() const { return m_approachPhase; }
    bool ShadowShown() const { return m_shadowShown; }
    const Vector3& ShadowAt() const { return m_shadow; }

private:
    void DrawBat(const EngineServices& services, float heading) const;
    void DrawDoors(const EngineServices& services, float fps, bool animate) const;
    void BatTransform(float heading) const;

    PieceModel m_body;
    PuzzleEndCaps m_caps{kEndCapAt, -kEndCapAt};
    std::array<PieceKeyFrameModel, kDoors> m_doors;
    std::array<uint32_t, kDoors> m_doorFrames{};
    PieceModel m_batBody;
    PieceModel m_batHead;
    PieceModel m_batLegs;
    PieceKeyFrameModel m_wings;
    PieceTexture m_wingImage;
    PieceTexture m_shadowImage;
    uint32_t m_wingOwnTexture = 0;

    Box m_zone;
    Box m_box;
    Vector3 m_batOffset;
    Vector3 m_lastHero;
    Vector3 m_shadow;
    bool m_shadowShown = false;
    float m_approachPhase = 0.0f;
    float m_bobPhase = 0.0f;
    float m_outroPhase = 0.0f;
};
