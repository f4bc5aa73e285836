/*
 * Looks up and fills the win screen's score texts, replays the fades and reads the player's
 * answers. FindWinTexts has to run before WriteScore, which writes only through the pointers that
 * search left in m_texts. The rest is static and keeps nothing between calls.
 */
#include "Glowmarsh/objects/minigames/PuzzleEndScreens.h"

#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/objects/minigames/MiniGame.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Movie/tfShape.h"
#include "torvStatic/Movie/tfShape2DText.h"

namespace {

// In the order the score fills them.
constexpr std::array<std::string_view, 5> kScoreTexts = {
    "PUZZLE_WIN_TIME_VALUE", "PUZZLE_WIN_BONUSTIME_VALUE", "PUZZLE_WIN_TIME_POINTS",
    "PUZZLE_WIN_BONUSTIME_POINTS", "PUZZLE_WIN_TOTAL_POINTS",
};
constexpr int kLeftButton = 1;

// The hit text must equal the whole "movie | element" string; the button being down elsewhere on
// the screen does not count.
bool Clicked(const InputDevice& input, const MovieStage& movies, std::string_view hit)
{
    return input.IsMouseButtonDown(kLeftButton) && movies.LastHitText() == hit;
}

}  // namespace

void PuzzleEndScreens::FindWinTexts(MovieStage& movies)
{
    // The marks are reset before each name, so every search starts afresh and the order of the
    // elements in the movie does not matter.
    for (size_t i = 0; i < kScoreTexts.size(); ++i) {
        movies.ResetFindMarks();
        m_texts[i] = movies.FindNextElement(MovieNames::kPuzzleWin, kScoreTexts[i]);
    }
}

void PuzzleEndScreens::WriteScore(const PuzzleWinScore& score) const
{
    // Must keep the order of kScoreTexts, since the two arrays are matched by index alone. With 75
    // seconds left the first text reads "1:15".
    const std::array<std::string, 5> texts = {
        PuzzleWinScore::ClockText(score.secondsLeft), PuzzleWinScore::ClockText(score.bonusSeconds),
        std::to_string(score.timePoints), std::to_string(score.bonusPoints), std::to_string(score.Total()),
    };
    for (size_t i = 0; i < texts.size(); ++i)
        if (m_texts[i])
            if (tfShape2DText* text = m_texts[i]->AsText())
                text->SetElementText(texts[i]);
}

void PuzzleEndScreens::FadeIn(MovieStage& movies)
{
    MiniGame::ReplayMovie(movies, MovieNames::kBlackIn, "BLACKIN_ANIM");
}

void PuzzleEndScreens::FadeOut(MovieStage& movies)
{
    MiniGame::ReplayMovie(movies, MovieNames::kBlackOut, "BLACKOUT_ANIM");
}

bool PuzzleEndScreens::ContinuePressed(const InputDevice& input, const MovieStage& movies)
{
    return input.IsKeyDown(InputDevice::kActionJump) || Clicked(input, movies, kContinueHit);
}

bool PuzzleEndScreens::RestartPressed(const InputDevice& input, const MovieStage& movies)
{
    return input.IsKeyDown(InputDevice::kActionJump) || Clicked(input, movies, kRestartHit);
}

bool PuzzleEndScreens::OptOutPressed(const InputDevice& input, const MovieStage& movies)
{
    return input.IsKeyDown(InputDevice::kActionCam) || Clicked(input, movies, kOptOutHit);
}

// Jump answers both the win and the lose screen, so a press left standing could also answer
// whatever is asked next.
void PuzzleEndScreens::ClearPress(InputDevice& input)
{
    input.SetMouseButton(kLeftButton, 0);
    input.SetKeyState(InputDevice::kActionJump, 0);
}
