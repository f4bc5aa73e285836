// The end of a level: the loss checks of every frame, the exit's Wumpet check, the
// win with its score, win screen, medal and score.tmp, and the three losses.
#include "Glowmarsh/objects/player/HeroParts.h"

#include <cstdio>
#include <string>

#include "Glowmarsh/core/MovieNames.h"
#include "Base/AsciiCase.h"
#include "Handover/SessionResult.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Movie/tfShape.h"
#include "torvStatic/Movie/tfShape2DText.h"

namespace {

constexpr int32_t kHurryUpMs = 29000;
constexpr int32_t kLevelEndMessage = 11837;  // to the level-end piece named by the exit's code
constexpr std::string_view kExitTriggerCode = "EOL";

// "m:ss" of whole seconds.
std::string MinutesSeconds(int32_t ms)
{
    // Part seconds are cut off, not rounded: 125900 ms is 125 s and reads "2:05".
    const int32_t s = ms / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
    return text;
}

void SetTexts(MovieStage& stage, std::string_view movie, std::string_view element, const std::string& text)
{
    // The marks let FindNextElement move on from match to match, so they are cleared before each
    // new search. Every element of the name gets the text, and matches that are not text are
    // passed over.
    stage.ResetFindMarks();
    while (tfShape* found = stage.FindNextElement(movie, element))
        if (tfShape2DText* line = found->AsText())
            line->SetElementText(text);
}

}  // namespace

void Hero::SetWumpetsRequired(int32_t count)
{
    if (count >= 0)
        m_wumpetsRequired = count;
}

// Before the clock's step: a last life gone, the time run out, the hurry-up music.
void Hero::LossChecks(const EngineServices& services)
{
    // m_levelWon and m_levelLost latch the end of the level; once either is set, no later check
    // may end it again.
    if (m_levelWon || m_levelLost)
        return;
    // SetState leaves this pair behind when a life is lost with none in reserve. It is tested
    // before the clock, so the lives are given as the reason if both run out together.
    if (m_state == HeroState::Dying && m_lives == -1) {
        LoseLevel(LossReason::Lives, services);
        return;
    }
    if (m_parts->clock.TimeLeftMs() < 1) {
        LoseLevel(LossReason::Time, services);
        return;
    }
    // True on every call during the last 29 seconds, hence PlayOnce rather than Play.
    if (m_parts->clock.TimeLeftMs() < kHurryUpMs)
        m_parts->sounds.PlayOnce(services.sounds, HeroSounds::TimeRunningOut);
}

// A level ends once: an exit request after the win or the loss (the level-end piece
// keeps asking while the hero stands in it) is let go.
void Hero::CheckLevelExit(const std::string& code, const EngineServices& services)
{
    if (m_levelWon || m_levelLost)
        return;
    // Too few freed only shows a message and latches nothing, so the hero can come back and try
    // again. With 5 required and 3 freed, it asks for 2 more Wumpets.
    if (m_wumpetsFreed < m_wumpetsRequired) {
        m_parts->sounds.Play(services.sounds, HeroSounds::LevelNotComplete);
        const int32_t missing = m_wumpetsRequired - m_wumpetsFreed;
        char text[64];
        std::snprintf(text, sizeof text,
                      missing > 1 ? "You still need to Free %d more Wumpets" : "You still need to Free %d more Wumpet",
                      missing);
        ShowMessage(true, text);
        return;
    }
    // Leaves the ending to LossChecks, which reports the time as the reason.
    if (m_parts->clock.TimeLeftMs() < 0)
        return;  // the loss for time follows
    WinLevel(services);
    // The exit's code doubles as the name of the piece to notify, stamped with the current game
    // time so that no delay is added. The code "EOL", in either case, names no such piece and
    // sends nothing.
    if (!EqualsIgnoreCase(code, kExitTriggerCode))
        PostMessageAt(kLevelEndMessage, static_cast<float>(services.gameClock.ElapsedMs()), code);
}

void Hero::WinLevel(const EngineServices& services)
{
    if (m_levelWon || m_levelLost)
        return;
    MovieStage& stage = services.movies;
    // Set before the rest of the win runs, so a call to LoseLevel or CheckLevelExit from here on
    // returns at once.
    m_levelWon = true;
    stage.HideMovie(MovieNames::kCursor);
    stage.HideMovie(MovieNames::kHudMessage);
    for (std::string_view movie : kHudMovies)
        stage.HideMovie(movie);
    SetControlEnabled(false);
    FreezeCamera(services, true);
    // Both warning sounds may still be running at the win and would play on under the completion
    // sound.
    m_parts->sounds.Stop(services.sounds, HeroSounds::TimeRunningOut);
    m_parts->sounds.Stop(services.sounds, HeroSounds::HeartBeat);
    m_parts->sounds.Play(services.sounds, HeroSounds::LevelComplete);
    Restart(services, MovieNames::kBlackOutLevelWin, {"BLACKOUT_LEVELWIN_ANIM"});
    stage.ShowMovie(MovieNames::kBlackOutLevelWin);

    // The time is kept for WriteResult. Settle has to come before FillWinScreen, because the
    // screen takes its times and points from the score object and not from the clock.
    m_timeAtWin = m_parts->clock.TimeLeftMs();
    const int32_t score = m_parts->score.Settle(m_parts->clock.TimeLeftMs(), m_parts->clock.BonusLeftMs());
    FillWinScreen(services);
    stage.ShowMovie(MovieNames::kLevelWin);
    const std::string_view medal = m_parts->score.MedalFor(score);
    // An empty name means the score earned no medal.
    if (!medal.empty())
        stage.ShowMovie(medal);
    for (std::string_view movie : {MovieNames::kLevelWinContinue, MovieNames::kBlackIn, MovieNames::kLevelWinBlackIn})
        stage.ShowMovie(movie);
    WriteResult();
}

void Hero::FillWinScreen(const EngineServices& services) const
{
    const HeroScore& s = m_parts->score;
    const int32_t timeLeft = s.TimeLeftAtWinMs();
    const int32_t bonusLeft = s.BonusLeftAtWinMs();
    // Points are worked out from whole seconds, dividing before the weight is applied, so they
    // agree with the time on screen: 83900 ms reads "1:23" and earns 83 times the weight.
    const std::pair<std::string_view, std::string> lines[] = {
        {"LEVEL_WIN_TIME_VALUE", MinutesSeconds(timeLeft)},
        {"LEVEL_WIN_TIME_POINTS", std::to_string(timeLeft / 1000 * HeroScore::kTimeWeight)},
        {"LEVEL_WIN_BONUSTIME_VALUE", MinutesSeconds(bonusLeft)},
        {"LEVEL_WIN_BONUSTIME_POINTS", std::to_string(bonusLeft / 1000 * HeroScore::kBonusWeight)},
        {"LEVEL_WIN_WUMPSAVED_VALUE", std::to_string(s.Saved())},
        {"LEVEL_WIN_WUMPSAVED_POINTS", std::to_string(s.Saved() * HeroScore::kSavedWeight)},
        {"LEVEL_WIN_BATSKILLED_VALUE", std::to_string(s.BatsKilled())},
        {"LEVEL_WIN_BATSKILLED_POINTS", std::to_string(s.BatsKilled() * HeroScore::kBatWeight)},
        {"LEVEL_WIN_LIVESLOST_VALUE", std::to_string(s.LivesLost())},
        {"LEVEL_WIN_LIVESLOST_POINTS", std::to_string(s.LivesLost() * HeroScore::kLifeWeight)},
        {"LEVEL_WIN_PUUSED_POINTS", std::to_string(s.LevelPoints())},
        {"LEVEL_WIN_OPTOUTS_VALUE", std::to_string(s.OptOuts())},
        {"LEVEL_WIN_OPTOUTS_POINTS", std::to_string(s.OptOuts() * HeroScore::kOptOutWeight)},
        {"LEVEL_WIN_TOTAL_POINTS", std::to_string(s.LevelScore())},
    };
    for (const auto& [element, text] : lines)
        SetTexts(services.movies, MovieNames::kLevelWin, element, text);
}

// The launcher reads score.tmp once the game has gone; a folder it cannot be written in
// loses the score but not the session, and the player is told why once.
void Hero::WriteResult() const
{
    // A failed write is only reported; the win screen is already up and the level still counts as
    // won for the rest of the session.
    if (!m_parts->score.Result(m_parts->clock.TimeLimitMs(), m_timeAtWin).Write())
        std::fprintf(stderr, "Hero: [%s] cannot be written: the level's score is not recorded\n",
                     SessionResult::kFile);
}

void Hero::LoseLevel(LossReason reason, const EngineServices& services)
{
    if (m_levelWon || m_levelLost)
        return;
    MovieStage& stage = services.movies;
    // The same latch as in WinLevel, set early for the same reason. The first loss to arrive
    // therefore decides which movie is shown, and later ones are dropped.
    m_levelLost = true;
    SetControlEnabled(false);
    FreezeCamera(services, true);
    stage.HideMovie(MovieNames::kCursor);
    stage.HideMovie(InGameGUI::kLifeRestoredMovie);
    // Unlike a win, which hides the HUD movies, a loss shows them.
    for (std::string_view movie : kHudMovies)
        stage.ShowMovie(movie);
    Restart(services, MovieNames::kBlackOut, {"BLACKOUT_ANIM"});
    stage.ShowMovie(MovieNames::kBlackOut);
    // Only this movie depends on the reason; the blackout, the restart movie and the cursor are
    // common to all three losses.
    switch (reason) {
    case LossReason::Time: stage.ShowMovie(MovieNames::kLevelTime); break;
    case LossReason::Lives: stage.ShowMovie(MovieNames::kLevelLives); break;
    case LossReason::Wumpets: stage.ShowMovie(MovieNames::kLevelWumpets); break;
    }
    stage.ShowMovie(MovieNames::kLevelRestart);
    stage.ShowMovie(MovieNames::kCursor);
}

void Hero::AddWumpetsLost(int32_t count, const EngineServices& services)
{
    m_wumpetsLost += count;
    // The level is lost once too few are left to reach the goal. With 20 in the level and 15
    // required, 5 may be lost, and the sixth ends it.
    if (m_wumpetsLost > m_wumpetsInLevel - m_wumpetsRequired)
        LoseLevel(LossReason::Wumpets, services);
}
