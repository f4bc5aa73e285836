#pragma once
#include <array>
#include <cstdint>

#include "Glowmarsh/objects/minigames/PuzzleBox.h"
#include "Glowmarsh/objects/minigames/PuzzleEndCaps.h"
#include "Glowmarsh/objects/minigames/WalkwayOverlay.h"
#include "Glowmarsh/objects/piece/PieceKeyFrameModel.h"
#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Glowmarsh/objects/piece/PiecePlacement.h"
#include "Glowmarsh/objects/piece/PieceTexture.h"
#include "torvStatic/Models/KeyFrameModel.h"

class PuzzleShadow;
class WalkwayWaves;
struct EngineServices;

// How the rotating walkway looks: its frame on the path with the end caps, the seven
// blocks turning away and back, the hero's shadow on them, and the reaction overlay over
// the arena during a wave, drawn for the screen size of the settings. The game keeps
// the stages, the waves, the camera and the sounds; it turns the blocks through
// TurnAway and TurnBack and reads where they are. The models are borrowed from the
// model manager; a missing one draws nothing.
class RotatingWalkwayView final {
public:
    static constexpr int kBlocks = 7;
    // Key frames: a block at rest holds frame 1, turned away frame 21; the next block
    // starts turning when the one before reaches frame 5.
    static constexpr int32_t kRestFrame = 1;
    static constexpr int32_t kAwayFrame = 21;
    static constexpr int32_t kNextBlockFrame = 5;

    RotatingWalkwayView();

    // The blocks come to rest at frame 1; the overlay is laid for the waves' targets.
    void Load(const EngineServices& services, bool endCaps);
    void Release(const EngineServices& services);
    bool HasFrame() const { return m_frame.IsLoaded(); }
    // The box the frame fills about the position at heading 0, from 2 below it to 2.5
    // above; false without the frame's model.
    bool Outline(PuzzleBox& outline) const;
    const WalkwayOverlay& Overlay() const { return m_overlay; }

    // Blocks 1-7: the frame a block shows (-1 without its model), and its turns.
    int BlockFrame(int block) const;
    void TurnAway(int block);
    void TurnBack(int block);

    // The parity pass: the frame and the blocks while no shadow falls on them (the
    // blended pass draws them then), the end caps always, and with `wave` the overlay.
    void DrawPlain(const EngineServices& services, const PiecePlacement& placement, bool shadowShown, bool animate,
                   const WalkwayWaves* wave);
    // The blended pass: the shadow, when it shows, over the frame and the blocks.
    void DrawBlended(const EngineServices& services, const PiecePlacement& placement, const PuzzleShadow& shadow,
                     bool animate) const;

private:
    static constexpr float kBlockSpeed = 15.0f;
    static constexpr float kOutlineBelow = -2.0f, kOutlineAbove = 2.5f;
    static constexpr float kEndCapNear = 6.25f;
    static constexpr float kEndCapFar = -18.75f;

    void DrawWalkway(const EngineServices& services, bool plainPass, bool shadowShown, bool animate) const;

    PieceModel m_frame;
    PuzzleEndCaps m_caps;
    std::array<PieceKeyFrameModel, kBlocks> m_blocks;
    PieceTexture m_shadowImage;
    std::array<PieceTexture, 4> m_arrowImages;
    PieceTexture m_redLed;
    PieceTexture m_greenLed;
    WalkwayOverlay m_overlay;
    int32_t m_screenWidth = 640;
    int32_t m_screenHeight = 480;
};
