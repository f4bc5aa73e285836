#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/objects/minigames/BrickBreakdownBoard.h"
#include "Glowmarsh/objects/minigames/BrickTrolleys.h"
#include "Glowmarsh/objects/minigames/PuzzleBox.h"
#include "Glowmarsh/objects/minigames/PuzzleEndCaps.h"
#include "Glowmarsh/objects/piece/PieceKeyFrameModel.h"
#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Glowmarsh/objects/piece/PiecePlacement.h"
#include "Glowmarsh/objects/piece/PieceTexture.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Particles/ParticleSystemList.h"

class ParticleSystem;
class PuzzleShadow;
struct EngineServices;

// How brick breakdown looks: the path's entry, the drawbridge in its frame, the board's
// floor and the brick machine with its trolleys beyond it, the bricks of the board each
// showing its kind on its top face, the falling brick, the end caps, the hero's shadow
// on the floor and the green burst where a brick drops in. It draws the board as
// BrickBreakdownBoard holds it; the game keeps the rules, the phases and the sounds.
// The models are borrowed from the model manager; a missing one draws nothing.
class BrickBreakdownView final {
public:
    // The floor and the machine stand this far beyond the position.
    static constexpr float kMachineAt = -12.5f;
    static constexpr float kOutlineMinTop = 5.0f;

    using Placement = PiecePlacement;

    BrickBreakdownView();

    // The drawbridge comes to rest open, stepping at `bridgeSpeed`. The bricks' top
    // faces keep what they showed before the game, for Release to give back.
    void Load(const EngineServices& services, bool endCaps, float bridgeSpeed);
    void Release(const EngineServices& services);
    // The box the models fill about the position at heading 0: the entry, the bridge's
    // frame, and the floor and machine beyond it, at least kOutlineMinTop high.
    PuzzleBox Outline() const;

    // The top faces show the kinds the board holds: one cell's brick, every cell's, the
    // held brick (its face turned as the brick is) and the falling brick.
    void ShowCell(const BrickBreakdownBoard& board, int cell);
    void ShowCells(const BrickBreakdownBoard& board);
    void ShowHeld(const BrickBreakdownBoard& board);
    void ShowFalling(int8_t kind);
    uint32_t CellTexture(int cell) const;  // 0 without a model
    uint32_t HeldTexture() const;
    std::optional<BrickBreakdownBoard::FaceCoordinates> HeldFaceCoordinates() const;
    uint32_t KindTexture(int kind) const { return m_kinds[static_cast<size_t>(kind)].GlName(); }

    // The drawbridge plays from `from` to `to` in `mode` at `speed` key frames a second.
    void PlayBridge(uint32_t from, uint32_t to, int32_t mode, float speed);
    bool BridgeReached(uint32_t frame) const { return m_bridge.Reached(frame); }
    BrickTrolleys& Trolleys() { return m_trolleys; }
    const BrickTrolleys& Trolleys() const { return m_trolleys; }

    // The burst where a brick appeared, at `at` in the level, until StopSparkle.
    void Sparkle(const Vector3& at);
    void StopSparkle();
    bool Sparkling() const { return m_sparking; }
    const ParticleSystem* DropSparkle() const;  // null while it is silent

    // The parity pass: the bricks, the machine with its trolleys and the falling brick,
    // the bridge's frame and the end caps; the entry, the bridge and the floor too while
    // no shadow falls on them (the blended pass draws them then, once a frame).
    void DrawPlain(const EngineServices& services, const Placement& placement, const BrickBreakdownBoard& board,
                   bool shadowShown, bool animate) const;
    // The blended pass: the shadow when it shows, and the burst, stepped when `animate`.
    void DrawBlended(const EngineServices& services, const Placement& placement, const PuzzleShadow& shadow,
                     bool animate);

private:
    PieceModel m_entry;
    PieceModel m_bridgeFrame;
    PuzzleEndCaps m_caps;
    PieceKeyFrameModel m_bridge;
    PieceModel m_floor;
    PieceModel m_machine;
    BrickTrolleys m_trolleys;
    std::array<PieceModel, BrickBreakdownBoard::kCells> m_bricks;
    PieceModel m_falling;
    uint32_t m_authoredTexture = 0;  // what the bricks' top faces held before the game
    PieceTexture m_shadowImage;
    std::array<PieceTexture, BrickBreakdownBoard::kKinds> m_kinds;
    ParticleSystemList m_particles;
    int32_t m_sparkId = 0;
    bool m_sparking = false;
};
