#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "Glowmarsh/objects/minigames/BrickBreakdownBoard.h"
#include "Glowmarsh/objects/minigames/BrickBreakdownView.h"
#include "Glowmarsh/objects/minigames/MiniGame.h"
#include "Glowmarsh/objects/minigames/PuzzleBox.h"
#include "Glowmarsh/objects/minigames/PuzzleEndScreens.h"
#include "Glowmarsh/objects/minigames/PuzzleShadow.h"
#include "Glowmarsh/objects/minigames/PuzzleTimeBar.h"
#include "Glowmarsh/objects/piece/PieceSound.h"
#include "torvStatic/Runtime/Stopwatch.h"

// Brick breakdown (level type 1071): a stretch of cavern path with a drawbridge and a
// brick machine, 4 x 4 columns of stacked bricks under two trolleys. A hero walking
// into the start box is taken over: the drawbridge closes behind him, the camera flies
// over the board and the player steers the trolleys (directions), turns the held brick
// (Cam) and lets it fall (Jump) against the clock, while bricks drop in by themselves.
// A brick landing on its twin turned the same way takes both away; an empty board wins.
// Ends with the timed puzzles' win or lose screens. The board logic is
// BrickBreakdownBoard's, the models and their drawing BrickBreakdownView's.
class BrickBreakdown final : public MiniGame {
public:
    static constexpr int32_t kOnState = 2500;
    static constexpr int32_t kConstructionState = 2501;
    static constexpr float kVisibilityRadius = 16.0f;
    static constexpr double kStepGateMs = 300.0;      // a trolley step
    static constexpr double kTurnGateMs = 235.0;      // a turn or a release
    static constexpr double kWinScreenGateMs = 2000.0;
    static constexpr double kCueMarginMs = 30000.0;

    // The phases; one update may pass several, in increasing order.
    enum : int32_t {
        kIdle = 1,
        kTakeOver = 2,
        kDone = 3,
        kWideScreen = 9,
        kFlyOver = 10,
        kFlyingOver = 11,
        kCloseBridge = 12,
        kBridgeClosing = 13,
        kBlackOut = 14,
        kToBoard = 15,
        kToBoardGlide = 16,
        kPlay = 17,
        kWon = 18,
        kWonGlide = 19,
        kWinScreen = 20,
        kContinueWait = 21,
        kGiveBack = 22,
        kTimeOut = 24,
        kLoseChoice = 25,
        kLoseGlide = 26,
        kOptOut = 27,
    };

    BrickBreakdown();

    // Record setters, in the loader's order.
    void SetPuzzleLevel(int8_t level);  // 1-3; any other value keeps what is there
    void SetHeading(float degrees) override;

    void Load(const EngineServices& services) override;
    void Unload(const EngineServices& services) override;
    bool Collide(Vector3& hero, SoundManager& sounds) override;
    void DrawOnMap(Texman& textures, InputDevice& input, CameraList& cameras) override;

    int32_t Phase() const { return m_phase; }
    bool StartRequested() const { return m_startRequest; }
    const BrickBreakdownRules& Rules() const { return m_rules; }
    const BrickBreakdownBoard& Board() const { return m_board; }
    const PuzzleWinScore& LastScore() const { return m_score; }
    double PuzzleElapsedMs() const { return m_puzzleClock.ElapsedMs(); }
    // The sparkle of a timed drop while it emits; null otherwise.
    const ParticleSystem* DropSparkle() const { return m_view.DropSparkle(); }
    // The texture a cell's brick (or the held brick) shows on its top face; 0 without a model.
    uint32_t CellTexture(int cell) const { return m_view.CellTexture(cell); }
    uint32_t HeldTexture() const { return m_view.HeldTexture(); }
    // The (u, v) of the held brick's top face as its model has them; none without a model.
    std::optional<BrickBreakdownBoard::FaceCoordinates> HeldFaceCoordinates() const
    {
        return m_view.HeldFaceCoordinates();
    }
    uint32_t KindTexture(int kind) const { return m_view.KindTexture(kind); }
    const BrickTrolleys& Trolleys() const { return m_view.Trolleys(); }

    using Box = PuzzleBox;
    const Box& StartBox() const { return m_start; }
    const Box& OutlineBox() const { return m_outline; }

protected:
    void TurnParts(float degrees) override;
    void PauseClocks(bool paused) override;
    void BeforeMove(const EngineServices& services) override;
    void AfterMoveStep() override;
    bool IsFinished() const override { return m_phase == kDone; }
    bool HoldsScreen() const override { return m_phase != kIdle && m_phase != kDone; }
    void PlayFrame(const EngineServices& services) override;
    bool InView(const Frustum& frustum) const override;
    void RenderPlain(const EngineServices& services) override;
    void RenderBlended(const EngineServices& services) override;
    bool HandleClassMessage(const GameMessage& message) override;

private:
    void TakeOver(const EngineServices& services);
    void Approach(const EngineServices& services);
    void Play(const EngineServices& services);
    void SteerTrolleys(const EngineServices& services);
    void TurnAndRelease(const EngineServices& services);
    void Fall(const EngineServices& services);
    void Win(const EngineServices& services);
    void Lose(const EngineServices& services);
    void Restart(const EngineServices& services);
    void FinishOptOut(const EngineServices& services);
    void StartBoard();
    void ShowWinScore();
    void Glide(const EngineServices& services, const Vector3& eye, const Vector3& target, float ms) const;
    bool Snap(const EngineServices& services, const Vector3& eye, const Vector3& target, const Vector3& up) const;
    BrickBreakdownView::Placement ViewPlacement() const;

    BrickBreakdownBoard m_board;
    BrickBreakdownRules m_rules;
    int32_t m_phase = kIdle;
    bool m_startRequest = false;
    bool m_cuePlayed = false;
    PuzzleWinScore m_score;
    PuzzleEndScreens m_screens;
    PuzzleTimeBar m_timeBar;

    Stopwatch m_puzzleClock;
    Stopwatch m_dropClock;
    Stopwatch m_inputClock;
    Stopwatch m_screenClock;
    Stopwatch m_winClock;

    Box m_start;
    Box m_outline;
    PuzzleShadow m_shadow;

    BrickBreakdownView m_view;
    PieceSound m_trolleyMove;
    PieceSound m_trolleyRotate;
    std::array<PieceSound, 3> m_drops;
    PieceSound m_cue;
    PieceSound m_fanfare;
    PieceSound m_teleport;
    PieceSound m_hit;
    PieceSound m_bridgeClose;
    PieceSound m_noOptOut;
};
