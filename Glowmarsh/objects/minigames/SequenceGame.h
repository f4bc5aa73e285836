#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Glowmarsh/objects/minigames/MiniGame.h"
#include "Glowmarsh/objects/minigames/PuzzleEndScreens.h"
#include "Glowmarsh/objects/minigames/SequenceBoard.h"
#include "Glowmarsh/objects/minigames/SequenceMachine.h"
#include "Glowmarsh/objects/minigames/SequenceRules.h"
#include "Glowmarsh/objects/minigames/SequenceTable.h"
#include "Glowmarsh/objects/piece/PieceSound.h"
#include "Glowmarsh/objects/piece/PieceTexture.h"
#include "torvStatic/Runtime/Stopwatch.h"

// The sequence game (level type 1077): a machine on the path. A hero stepping into the
// zone in front of it is lifted into its seat by a bat, eight doors open, and icons
// scroll towards the hit zone in the middle of the screen; the player presses each
// icon's control as it passes (a direction for an arrow, Cam for a smiley, Jump for an
// unhappy face, nothing for doom). Good presses raise the bat on its gauge, misses lower
// it, and at the harder levels it sinks by itself: the top wins, the bottom or the end
// of the time loses. The icons come from a .seq file, a random draw at load, or a live
// draw (the record's mode). Restart replays the same sequence from its first step.
class SequenceGame final : public MiniGame {
public:
    static constexpr int32_t kOnState = 2650;
    static constexpr float kVisibilityRadius = 8.0f;
    static constexpr size_t kFileCapacity = 63;
    static constexpr uint8_t kModeFile = 'f';
    static constexpr uint8_t kModeRandom = 'd';
    static constexpr int32_t kTimeRate = 50;     // points per whole second left
    static constexpr int32_t kBonusRate = 100;   // per bonus second (the game has none)
    static constexpr float kCueMarginMs = 28000.0f;  // the cue sounds under this much time left
    static constexpr float kWinCut = 0.95f;          // the limit the win score counts against

    // The game's states; one update may pass several, in increasing order.
    enum : int32_t {
        kWaiting = 1,
        kFlash = 10,
        kFreeze = 11,
        kApproach = 12,
        kSwoop = 13,
        kHop = 14,
        kFirstDoor = 20,  // door k starts at 20 + 2k, is waited for at 21 + 2k
        kLastDoor = 34,   // the eighth door, not waited for; play is laid out
        kPlay = 40,
        kWon = 41,
        kOutro = 42,
        kDescent = 43,
        kWinFade = 44,
        kWinWait = 45,
        kContinueWait = 46,
        kGiveBack = 47,
        kDone = 48,
        kLost = 50,
        kLostPause = 51,
        kFall = 52,
        kLoseFade = 53,
        kLoseChoice = 54,
    };

    SequenceGame();

    // Record setters, in the loader's order.
    void SetPuzzleLevel(int8_t level);  // 1-3; any other value keeps what is there
    void SetSequenceMode(uint8_t mode) { m_mode = mode; }
    void SetSequenceFile(std::string_view file) { m_file = std::string(file.substr(0, kFileCapacity)); }
    void SetTimeLimit(int32_t ms) { m_timeLimitMs = static_cast<float>(ms); }

    void Load(const EngineServices& services) override;
    void Unload(const EngineServices& services) override;
    bool Collide(Vector3& hero, SoundManager& sounds) override;
    void DrawOnMap(Texman& textures, InputDevice& input, CameraList& cameras) override;
    // Only the game's own pause calls these: the launch timer and the play clock.
    void Activate() override;
    void Deactivate() override;

    int32_t GameState() const { return m_gameState; }
    bool StartRequested() const { return m_startRequest; }
    float Speed() const { return m_speed; }
    float Spacing() const { return m_spacing; }
    float TimeLimitMs() const { return m_timeLimitMs; }
    const SequenceRules& Rules() const { return m_rules; }
    const SequenceTable& Table() const { return m_table; }
    const SequenceBoard& Board() const { return m_board; }
    const SequenceMachine& Machine() const { return m_machine; }
    const PuzzleWinScore& LastScore() const { return m_score; }
    double PlayElapsedMs() const { return m_playClock.ElapsedMs(); }

    // The control the player holds this update, as an icon code; none without one.
    std::optional<SequenceIcon> ReadPress(const InputDevice& input) const;

protected:
    void TurnParts(float degrees) override;
    void PauseClocks(bool paused) override;
    void BeforeMove(const EngineServices& services) override;
    void AfterMoveStep() override { m_machine.AfterMove(m_position); }
    bool IsFinished() const override { return m_gameState == kDone; }
    bool HoldsScreen() const override { return m_gameState >= 2 && m_gameState < kDone; }
    void PlayFrame(const EngineServices& services) override;
    void RenderPlain(const EngineServices& services) override;
    void RenderBlended(const EngineServices& services) override;
    void NoteInView(bool) override {}
    bool HandleClassMessage(const GameMessage& message) override;

private:
    void Approach(const EngineServices& services);
    void OpenDoors(const EngineServices& services);
    void LayOut(const EngineServices& services);
    void Play(const EngineServices& services);
    void Win(const EngineServices& services);
    void Lose(const EngineServices& services);
    void LoseChoice(const EngineServices& services);
    void OptOut(const EngineServices& services);
    void ShowWinScore();
    void ShowPlayMovies(MovieStage& movies, bool shown) const;
    bool BatShown() const;
    void ReadSequence();

    SequenceTable m_table;
    std::string m_file = "Data\\Levels\\Demo.seq";
    uint8_t m_mode = kModeFile;
    int8_t m_level = 2;
    SequenceRules m_rules = SequenceRules::AtConstruction();
    float m_speed = 100.0f;
    float m_spacing = 58.0f;
    float m_timeLimitMs = 90000.0f;
    int32_t m_screenWidth = 800;
    int32_t m_screenHeight = 600;

    int32_t m_gameState = kWaiting;
    bool m_startRequest = false;
    bool m_cuePlayed = false;
    PuzzleWinScore m_score;

    SequenceBoard m_board;
    SequenceMachine m_machine;
    PuzzleEndScreens m_screens;
    Stopwatch m_flashTimer;
    Stopwatch m_outroTimer;
    Stopwatch m_playClock;
    std::array<PieceTexture, SequenceBoard::kIconImages> m_icons;
    PieceSound m_cue;
    PieceSound m_fanfare;
    PieceSound m_noOptOut;
};
