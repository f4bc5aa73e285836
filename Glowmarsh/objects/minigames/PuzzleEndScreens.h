#pragma once
#include <array>
#include <string_view>

#include "Glowmarsh/objects/minigames/PuzzleWinScore.h"

class InputDevice;
class MovieStage;
class tfShape;

// The win and lose screens the timed puzzles end with: the win screen's five score
// texts, the fades, and the buttons the player answers with (Jump, Cam or a click on
// the screen's button). Each puzzle runs its own order of screens on top of these and
// gates the answers as it needs.
class PuzzleEndScreens final {
public:
    static constexpr std::string_view kContinueHit = "ZEP_CONTINUE | CONTINUE_BUTTON";
    static constexpr std::string_view kRestartHit = "ZEP_PUZZLE_LOSE | PUZZLE_LOSE_RESTART_BUTTON";
    static constexpr std::string_view kOptOutHit = "ZEP_PUZZLE_LOSE | PUZZLE_LOSE_OPTOUT_BUTTON";

    // Finds the score texts of the win screen (when the puzzle takes the screen over).
    void FindWinTexts(MovieStage& movies);
    // Writes the score into the texts found; a text the movie lacks is passed over.
    void WriteScore(const PuzzleWinScore& score) const;
    void Forget() { m_texts = {}; }

    // Replays a fade: "BLACKIN_ANIM" of "ZEP_BLACKIN", "BLACKOUT_ANIM" of "ZEP_BLACKOUT".
    static void FadeIn(MovieStage& movies);
    static void FadeOut(MovieStage& movies);

    // The answers: the key held this frame, or mouse button 1 down on the button.
    static bool ContinuePressed(const InputDevice& input, const MovieStage& movies);
    static bool RestartPressed(const InputDevice& input, const MovieStage& movies);
    static bool OptOutPressed(const InputDevice& input, const MovieStage& movies);
    // Mouse button 1 and Jump taken, so the press acts once.
    static void ClearPress(InputDevice& input);

private:
    std::array<tfShape*, 5> m_texts{};  // borrowed from the movie the level loaded
};
