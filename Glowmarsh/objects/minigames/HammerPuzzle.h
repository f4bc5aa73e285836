#pragma once
#include <array>
#include <cstdint>

#include "Glowmarsh/objects/minigames/HammerPuzzleGems.h"
#include "Glowmarsh/objects/minigames/HammerPuzzleGeometry.h"
#include "Glowmarsh/objects/minigames/HammerPuzzleHammers.h"
#include "Glowmarsh/objects/minigames/HammerPuzzleSequence.h"
#include "Glowmarsh/objects/minigames/HammerPuzzleShow.h"
#include "Glowmarsh/objects/minigames/HammerPuzzleView.h"
#include "Glowmarsh/objects/minigames/MiniGame.h"
#include "Glowmarsh/objects/piece/PieceSound.h"
#include "Glowmarsh/objects/tiles/HeroBlobShadow.h"
#include "Glowmarsh/objects/tiles/TileBox.h"
#include "torvStatic/Runtime/Stopwatch.h"

// The hammer puzzle (level type 1072): a stretch of path with three hammers swinging
// across it and four coloured buttons at its sides. A hero stepping onto its entry is
// taken over: the puzzle sounds and lights a sequence of buttons, and the player walks
// the hero cell by cell between the hammers and presses the buttons back in order. A
// right sequence stops one hammer and the next, longer one is shown; a wrong press shows
// the same again. After three the hero is set down at the far end, given back, and the
// completion message goes out. A hammer that hits the hero costs a life and sends it
// back to the entry, and the sequence is shown again. No time limit, no losing. Bonus
// gems appear at the ends while the player has the grid. The logic lives in the
// HammerPuzzle* classes beside it, the models and their drawing in HammerPuzzleView;
// this is its frame and choreography.
class HammerPuzzle final : public MiniGame {
public:
    static constexpr int32_t kOnState = 2530;
    static constexpr float kVisibilityRadius = 8.0f;
    static constexpr double kMoveLockMs = 1000.0;
    static constexpr float kStepWalkMs = 1000.0f;
    static constexpr float kStepTurnMs = 500.0f;

    // The puzzle's phases; the show runs from kShowing to kShowing + length.
    enum : int32_t {
        kIdle = 1,
        kFadeOut = 3,
        kFadeOutWait = 4,
        kFadeIn = 5,
        kOutro = 6,
        kOutroWait = 7,
        kOutroFadeIn = 8,
        kDone = 10,
        kShowing = 11,
        kPlay = 21,
        kHit = 22,
        kBack = 23,
        kWrong = 24,
        kWrongPause = 25,
        kRight = 26,
        kRightWait = 27,
    };

    HammerPuzzle();

    // Record setters, in the loader's order.
    void SetPuzzleLevel(int8_t level) { m_sequence.SetDifficulty(level); }  // 1-3; others ignored
    void SetSwingFactor(int hammer, float factor) { m_hammers.SetFactor(hammer, factor); }  // below 0 ignored
    void SetHeading(float degrees) override;

    void Load(const EngineServices& services) override;
    void Unload(const EngineServices& services) override;
    bool Collide(Vector3& hero, SoundManager& sounds) override;
    void DrawOnMap(Texman& textures, InputDevice& input, CameraList& cameras) override;

    int32_t Phase() const { return m_phase; }
    bool StartRequested() const { return m_startRequest; }
    bool IsSwinging() const { return m_swinging; }
    bool IsReturning() const { return m_returning; }
    bool IsSolved() const { return m_done; }
    const HammerPuzzleSequence& Sequence() const { return m_sequence; }
    const HammerPuzzleHammers& Hammers() const { return m_hammers; }
    const HammerPuzzleGems& Gems() const { return m_gems; }
    HammerPuzzleGeometry::Cell HeroCell() const { return m_cell; }
    // What the show asked for at the last update: a button's tone and a lit button.
    const HammerPuzzleShow::Frame& ShowFrame() const { return m_shown; }
    bool IsButtonLit(HammerColour colour) const { return m_lit[Index(colour)]; }
    const TileBox& EntryBox() const { return m_entry; }

protected:
    void TurnParts(float degrees) override;
    void AfterHeroLookup(const EngineServices&) override { m_gems.Start(); }
    void PauseClocks(bool paused) override;
    void BeforeMove(const EngineServices& services) override;
    void AfterMoveStep() override;
    bool IsFinished() const override { return m_phase == kDone; }
    // The map stays shut through the intro and the outro, not during play.
    bool HoldsScreen() const override { return m_phase > kIdle && m_phase < kDone; }
    void PlayFrame(const EngineServices& services) override;
    void RenderPlain(const EngineServices& services) override;
    void RenderBlended(const EngineServices& services) override;
    bool HandleClassMessage(const GameMessage& message) override;

private:
    static size_t Index(HammerColour colour) { return static_cast<size_t>(colour); }

    void BeginPuzzle(const EngineServices& services);
    void Intro(const EngineServices& services);
    void Show(const EngineServices& services);
    void Swing(const EngineServices& services);
    void Return(const EngineServices& services);
    void Play(const EngineServices& services);
    void Step(HammerPuzzleGeometry::Step step);
    void Press(const EngineServices& services);
    void JudgePresses();
    void Judge(const EngineServices& services);
    void Outro(const EngineServices& services);
    void ShowAgain();
    void PlaceHero(const Vector3& local) const;
    void HoldCamera(const EngineServices& services) const;
    Vector3 CameraPoint() const;
    Vector3 World(const Vector3& local) const;
    PiecePlacement ViewPlacement() const;
    HammerPuzzleView::Scene ViewScene() const;

    HammerPuzzleSequence m_sequence;
    HammerPuzzleHammers m_hammers;
    HammerPuzzleShow m_show;
    HammerPuzzleShow::Frame m_shown;
    HammerPuzzleGems m_gems;
    HammerPuzzleGeometry::Cell m_cell;
    int32_t m_phase = kIdle;
    bool m_startRequest = false;
    bool m_swinging = false;
    bool m_gemAward = false;
    bool m_hitPending = false;
    bool m_returning = false;
    bool m_cameraHold = false;
    bool m_done = false;
    std::array<bool, kHammerColours> m_lit{};
    std::array<bool, kHammerColours> m_pressed{};

    Stopwatch m_moveLock;
    Stopwatch m_returnTimer;
    Stopwatch m_phaseTimer;

    Vector3 m_lastHero;
    TileBox m_base;
    TileBox m_entry;
    HeroBlobShadow m_shadow;

    HammerPuzzleView m_view;
    std::array<PieceSound, kHammerColours> m_tones;  // by colour
    PieceSound m_swish;
    PieceSound m_error;
    PieceSound m_correct;
    PieceSound m_gemChime;
};
