#pragma once
#include <array>
#include <cstdint>

#include "Glowmarsh/objects/piece/PieceKeyFrameModel.h"
#include "Glowmarsh/objects/piece/PieceModel.h"
#include "Glowmarsh/objects/minigames/PuzzleShadow.h"
#include "Glowmarsh/objects/minigames/PuzzleBox.h"
#include "Glowmarsh/objects/minigames/PuzzleEndCaps.h"
#include "Glowmarsh/objects/piece/PieceSound.h"
#include "Glowmarsh/objects/piece/PieceTexture.h"
#include "Glowmarsh/objects/minigames/MiniGame.h"
#include "Glowmarsh/objects/minigames/PairingBoard.h"
#include "torvStatic/Runtime/Stopwatch.h"

// The pairing game (level type 1075): a memory game built into two tiles of path. A
// hero stepping onto the entry spot is taken over, doors rise behind a wall of 32
// tiles, and the player steers a selector over the 8 x 4 tiles and opens two at a time:
// the same picture twice stays open, two different pictures close again. When every
// tile is matched the wall sinks, the hero is given back and the completion message
// goes out. At difficulty 3 a matched pair closes again every 20 s (also across a
// pause). No time limit, no losing, no points. The board logic is PairingBoard's.
class PairingGame final : public MiniGame {
public:
    static constexpr int32_t kOnState = 2620;
    static constexpr float kVisibilityRadius = 16.0f;
    static constexpr double kMoveGateMs = 200.0;
    static constexpr double kOpenGateMs = 350.0;
    static constexpr double kWinWaitMs = 1000.0;
    static constexpr double kUnmatchMs = 20000.0;
    static constexpr float kCameraGlideMs = 1500.0f;

    enum class Phase : uint8_t { Idle = 1, Starting, Playing, Won, Finished };

    PairingGame();

    // Record setters, in the loader's order.
    void SetPuzzleLevel(int8_t level);  // 1-3; any other value keeps what is there
    int8_t PuzzleLevel() const { return m_level; }

    void Load(const EngineServices& services) override;
    void Unload(const EngineServices& services) override;
    bool Collide(Vector3& hero, SoundManager& sounds) override;
    void DrawOnMap(Texman& textures, InputDevice& input, CameraList& cameras) override;

    Phase GetPhase() const { return m_phase; }
    bool StartRequested() const { return m_startRequest; }
    bool Ready() const { return m_ready; }
    float FrontFade() const { return m_fade; }
    const PairingBoard& Board() const { return m_board; }

    // The boxes in the level's axes about the game's position (turned with it).
    using Box = PuzzleBox;
    const Box& WalkBox() const { return m_walk; }
    const Box& StartBox() const { return m_start; }

protected:
    void TurnParts(float degrees) override;
    void AfterHeroLookup(const EngineServices&) override { m_inputClock.Start(); }
    void PauseClocks(bool paused) override;
    void BeforeMove(const EngineServices& services) override;
    void AfterMoveStep() override;
    bool IsFinished() const override { return m_phase == Phase::Finished; }
    bool HoldsScreen() const override { return m_phase >= Phase::Starting && m_phase <= Phase::Won; }
    void PlayFrame(const EngineServices& services) override;
    bool InView(const Frustum& frustum) const override;
    void RenderPlain(const EngineServices& services) override;
    void RenderBlended(const EngineServices& services) override;
    bool HandleClassMessage(const GameMessage& message) override;

private:
    void BeginPuzzle(const EngineServices& services);
    void FinishPuzzle(const EngineServices& services);
    void GiveBack(const EngineServices& services);
    void TakeOver(const EngineServices& services);
    void Play(const EngineServices& services);
    void SteerSelector(const InputDevice& input);
    void CompareOpenTiles(const EngineServices& services);
    void UnmatchOnTime(const EngineServices& services);
    void UpdateFade(const EngineServices& services);
    void OpenTile(int tile, const EngineServices& services);
    void CloseTile(int tile, const EngineServices& services);
    void AnimatePiece(int tile, uint32_t start, uint32_t end, int32_t mode);
    void DrawBases(const EngineServices& services) const;
    void DrawShadow(const EngineServices& services) const;

    PairingBoard m_board;
    int8_t m_level = 2;  // until the record gives one
    Phase m_phase = Phase::Idle;
    bool m_startRequest = false;
    bool m_endRequest = false;
    bool m_holdsHero = false;  // controls off and camera frozen by this game
    bool m_finished = false;
    bool m_ready = false;
    float m_fade = 1.0f;

    Stopwatch m_inputClock;
    Stopwatch m_winClock;
    Stopwatch m_unmatchClock;  // runs on through a pause

    Box m_walk;
    Box m_start;
    Vector3 m_lastHero;
    PuzzleShadow m_shadow;

    PieceModel m_base1;
    PieceModel m_base2;
    PieceModel m_front1;
    PieceModel m_front2;
    PuzzleEndCaps m_caps;
    PieceKeyFrameModel m_doors;
    std::array<PieceKeyFrameModel, PairingBoard::kTiles> m_pieces;  // by tile number - 1
    uint32_t m_pieceOwnTexture = 0;  // what the pieces' picture faces held before the deal
    std::array<PieceTexture, PairingBoard::kPictures> m_pictures;
    PieceTexture m_shadowImage;
    PieceTexture m_selectorImage;
    PieceSound m_targetHit;
    PieceSound m_open;
    PieceSound m_close;
    PieceSound m_victory;
    PieceSound m_match;
    PieceSound m_doorsOpen;
    PieceSound m_doorsClose;
};
