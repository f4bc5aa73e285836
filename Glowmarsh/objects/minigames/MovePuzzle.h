#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Glowmarsh/objects/minigames/MiniGame.h"
#include "Glowmarsh/objects/minigames/MovePuzzleBoard.h"
#include "Glowmarsh/objects/minigames/MovePuzzleView.h"
#include "Glowmarsh/objects/minigames/PuzzleBox.h"
#include "Glowmarsh/objects/minigames/PuzzleEndScreens.h"
#include "Glowmarsh/objects/minigames/PuzzleShadow.h"
#include "Glowmarsh/objects/minigames/PuzzleTimeBar.h"
#include "Glowmarsh/objects/piece/PiecePlacement.h"
#include "Glowmarsh/objects/piece/PieceSound.h"
#include "torvStatic/Runtime/Stopwatch.h"

class tfShape;

// The move puzzle (level type 1073): a picture frame on a stretch of cavern path with a
// container at its foot. A hero walking into the start box is taken over: the screen
// goes wide, the container opens and the 30 pieces of the record's picture fly out into
// the frame. The solved picture shows for a moment, is shuffled, and the player pulls
// pieces out of their columns and pushes them back on top (directions, Jump) against
// the clock, looking at the solution a limited number of times (Cam). Ends with the
// timed puzzles' win or lose screens. The board logic is MovePuzzleBoard's, the models
// and their drawing MovePuzzleView's.
class MovePuzzle final : public MiniGame {
public:
    static constexpr int32_t kOnState = 2590;
    static constexpr float kVisibilityRadius = 8.0f;
    static constexpr size_t kPictureCapacity = 63;
    static constexpr double kAnswerGateMs = 1000.0;  // Jump on an end screen, after the last action

    // The phases; one update may pass several, in increasing order.
    enum : int32_t {
        kIdle = 1,
        kFlash = 2,
        kFreeze = 3,
        kWideScreen = 4,
        kRise = 5,
        kRising = 6,
        kStartTimes = 7,
        kOpen = 8,
        kOpening = 9,
        kFlyIn = 10,
        kSettle = 11,
        kSettling = 12,
        kToFront = 13,
        kToFrontGlide = 14,
        kPreview = 15,
        kPreviewing = 16,
        kShuffle = 17,
        kPlay = 19,
        kCarry = 20,
        kWon = 22,
        kWinScreen = 27,
        kContinueWait = 28,
        kGiveBack = 30,
        kDone = 31,
        kTimeOut = 33,
        kLoseChoice = 34,
        kOptOut = 36,
    };

    MovePuzzle();

    // Record setters, in the loader's order.
    void SetPuzzleLevel(int8_t level) { m_board.SetLevel(level); }  // 1-3; any other keeps level 1
    // The picture on the pieces, by its file; an empty name keeps the one there is.
    void SetPicture(std::string_view file, const EngineServices& services);

    void Load(const EngineServices& services) override;
    void Unload(const EngineServices& services) override;
    bool Collide(Vector3& hero, SoundManager& sounds) override;
    void DrawOnMap(Texman& textures, InputDevice& input, CameraList& cameras) override;

    void Begin();
    void Finish(const EngineServices& services);

    int32_t Phase() const { return m_phase; }
    const MovePuzzleBoard& Board() const { return m_board; }
    const std::string& PictureFile() const { return m_pictureFile; }
    uint32_t PictureTexture() const { return m_view.PictureTexture(); }
    // The texture piece p's picture face shows; 0 without a model.
    uint32_t PieceFaceTexture(int piece) const { return m_view.PieceFaceTexture(piece); }
    const PuzzleWinScore& LastScore() const { return m_score; }
    bool PieceDone(int piece) const { return m_view.PieceLanded(piece); }
    // The sparkling bursts of the pieces in flight.
    int32_t Sparkles() const { return m_view.Sparkles(); }

    using Box = PuzzleBox;
    const Box& StartBox() const { return m_start; }

protected:
    void TurnParts(float degrees) override;
    void PauseClocks(bool paused) override;
    void BeforeMove(const EngineServices& services) override;
    void AfterMoveStep() override;
    bool IsFinished() const override { return m_phase == kDone; }
    bool HoldsScreen() const override { return m_phase > kIdle && m_phase < kDone; }
    void PlayFrame(const EngineServices& services) override;
    void RenderPlain(const EngineServices& services) override;
    void RenderBlended(const EngineServices& services) override;
    bool HandleClassMessage(const GameMessage& message) override;

private:
    void TakeOver(const EngineServices& services);
    void FlyIn(const EngineServices& services);
    void Prepare(const EngineServices& services);
    void Play(const EngineServices& services);
    void PlayEffects(const MovePuzzleEffects& effects, const EngineServices& services);
    void LetSolutionViewEnd(const EngineServices& services);
    void Win(const EngineServices& services);
    void Lose(const EngineServices& services);
    void OptOut(const EngineServices& services);
    void GiveBackControl(const EngineServices& services);
    void ShowWinScore();
    void WriteViewsLeft() const;
    void PlaySound(const PieceSound& sound, float volume, const EngineServices& services) const;
    void Glide(const EngineServices& services, float eyeX, float eyeZ, float eyeY, float targetY, float ms) const;
    PiecePlacement ViewPlacement() const;

    MovePuzzleBoard m_board;
    int32_t m_phase = kIdle;
    bool m_startRequest = false;
    bool m_holdsHero = false;  // controls off and camera frozen by this puzzle
    PuzzleWinScore m_score;
    PuzzleEndScreens m_screens;
    PuzzleTimeBar m_timeBar;
    std::array<tfShape*, 2> m_viewTexts{};  // borrowed from the puzzle's movie

    Stopwatch m_puzzleClock;
    Stopwatch m_previewClock;
    Stopwatch m_screenClock;

    Box m_start;
    Box m_outline;
    PuzzleShadow m_shadow;

    std::string m_pictureFile;
    MovePuzzleView m_view;
    std::array<uint32_t, MovePuzzleBoard::kPieces> m_flightStartMs{};  // when each piece leaves the container

    PieceSound m_win;
    PieceSound m_startSound;
    PieceSound m_click;
    PieceSound m_pull;
    PieceSound m_push;
    PieceSound m_noOptOut;
    PieceSound m_showSolution;
    PieceSound m_noShowSolution;
};
