/*
 * Runs one session of the game, from loading through its frames to the release of what it loaded.
 * StartSession picks the kind of session from the session file and loads its movies and level;
 * RunFrame then hands each frame to the story, level, credits or mission code until m_done is set,
 * and EndSession frees the objects and stores the volume. Pausing goes by request: a key or the
 * menu sets a flag, and a later frame carries it out before it does anything with the scene. The
 * action states in the input device are shared by the screens and the level's objects, so the
 * order in which frames read, set and clear them matters.
 */
#include "Glowmarsh/GameFlow.h"

#include "Glowmarsh/GameActions.h"
#include "Glowmarsh/GameObject.h"
#include "Glowmarsh/GameObjectManager.h"
#include "Glowmarsh/MovieLoadScreen.h"
#include "Glowmarsh/SessionHero.h"
#include "Glowmarsh/VideoSettings.h"
#include "Handover/SessionOutcome.h"
#include "Handover/SessionResult.h"
#include "Platform/GameFile.h"
#include "Platform/IniFile.h"
#include "torvStatic/AsciiCase.h"
#include "torvStatic/Camera.h"
#include "torvStatic/CameraList.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/FrameRateController.h"
#include "torvStatic/InputDevice.h"
#include "torvStatic/MovieStage.h"
#include "torvStatic/ScreenMode2D.h"
#include "torvStatic/SettingsContract.h"
#include "torvStatic/SoundManager.h"
#include "torvStatic/Texman.h"
#include "torvStatic/tfAnimation.h"
#include "torvStatic/tfShape.h"
#include "torvStatic/tfShape2DText.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

constexpr std::string_view kCursorMovie = "ZEP_CURSOR";
constexpr std::string_view kCursorElement = "CURSOR";
constexpr std::string_view kMinimenu = "ZEP_MINIMENU";
constexpr std::string_view kBlackIn50 = "ZEP_BLACKIN50";
constexpr std::string_view kBlackOut50 = "ZEP_BLACKOUT50";
constexpr std::string_view kTitle = "ZEP_TITLE";
constexpr std::string_view kLevelObjectives = "ZEP_LEVEL_OBJ";
constexpr std::string_view kLevelLoad = "ZEP_LEVEL_LOAD";
constexpr std::string_view kContinue = "ZEP_CONTINUE";
constexpr std::string_view kLevelWinContinue = "ZEP_LEVELWIN_CONTINUE";
constexpr std::string_view kLevelWin = "ZEP_LEVEL_WIN";
constexpr std::string_view kLevelRestart = "ZEP_LEVEL_RESTART";
constexpr std::string_view kAwardScores = "ZEP_AWARDSCORES";
constexpr std::string_view kMapMovie = "ZEP_MAP";
constexpr std::string_view kBlackFlash = "ZEP_BLACK_FLASH";
constexpr std::string_view kIntroFadeOut = "INTRO_FADEOUT";
// The order is that of StoryPlaylist's ControlsShown, which ShowPageControls pairs with these
// names by index; StartStory loads the four files by the same positions.
constexpr std::array<std::string_view, 4> kPageControls = {"CONTROLS_PREV", "CONTROLS_NEXT", "CONTROLS_SKIP",
                                                          "CONTROLS_PLAY"};

// Least time between two volume steps while a key is held. From 0 to 100 is ten steps, so it takes
// more than nine waits, 2.25 seconds.
constexpr double kVolumeKeyPaceMs = 250.0;
// One gate serves the Escape key, clicks in the menu and the pause key. Its clock restarts
// whenever a pause or a resume is carried out, so one long press does not open and close the menu
// in quick succession.
constexpr double kMenuGateMs = 750.0;
constexpr double kPageGateMs = 500.0;
constexpr double kFadeOutMs = 2500.0;
constexpr double kTimedIntroMs = 32250.0;
constexpr double kWinCursorDelayMs = 10000.0;
constexpr int32_t kStartHoldMs = 3250;

// A movie's name, by which it is later shown, hidden and searched, and the path it is loaded from.
// Both views point at string literals, so they stay valid for the whole run.
struct MovieFile {
    std::string_view name;
    std::string_view file;
};

// The screens of a level; the level's objects show most of them by name.
constexpr MovieFile kLevelMovies[] = {
    {"ZEP_BLACKIN", "Data\\UI\\Common\\ZEP_BlackIn.tfm"},
    {"ZEP_LEVELWIN_BLACKIN", "Data\\UI\\Common\\ZEP_LevelWin_BlackIn.tfm"},
    {"ZEP_BLACKIN33", "Data\\UI\\Common\\ZEP_BlackIn33.tfm"},
    {"ZEP_BLACKIN50", "Data\\UI\\Common\\ZEP_BlackIn50.tfm"},
    {"ZEP_BLACKOUT", "Data\\UI\\Common\\ZEP_BlackOut.tfm"},
    {"ZEP_BLACKOUT33", "Data\\UI\\Common\\ZEP_BlackOut33.tfm"},
    {"ZEP_BLACKOUT50", "Data\\UI\\Common\\ZEP_BlackOut50.tfm"},
    {"ZEP_BLACKOUT_LEVELWIN", "Data\\UI\\Common\\ZEP_BlackOut_LevelWin.tfm"},
    {"ZEP_BLACK_FLASH", "Data\\UI\\Common\\ZEP_Black_Flash.tfm"},
    {"ZEP_DEATH_FADEOUT", "Data\\UI\\Death\\ZEP_Death_FadeOut.tfm"},
    {"ZEP_CONTINUE", "Data\\UI\\Common\\ZEP_Continue.tfm"},
    {"ZEP_LEVELWIN_CONTINUE", "Data\\UI\\Common\\ZEP_LevelWin_Continue.tfm"},
    {"ZEP_LEVEL_TIME", "Data\\UI\\Common\\ZEP_Level_Time.tfm"},
    {"ZEP_LEVEL_LIVES", "Data\\UI\\Common\\ZEP_Level_Lives.tfm"},
    {"ZEP_LEVEL_WUMPS", "Data\\UI\\Common\\ZEP_Level_Wumps.tfm"},
    {"ZEP_LEVEL_RESTART", "Data\\UI\\Common\\ZEP_Level_Restart.tfm"},
    {"ZEP_LEVEL_WIN", "Data\\UI\\Common\\ZEP_Level_Win.tfm"},
    {"ZEP_PUZZLE_LOSE", "Data\\UI\\Common\\ZEP_Puzzle_Lose.tfm"},
    {"ZEP_PUZZLE_TIME", "Data\\UI\\Common\\ZEP_Puzzle_Time.tfm"},
    {"ZEP_PUZZLE_WIN", "Data\\UI\\Common\\ZEP_Puzzle_Win.tfm"},
    {"ZEP_TONORMALSCREEN", "Data\\UI\\Common\\ZEP_ToNormalScreen.tfm"},
    {"ZEP_TOWIDESCREEN", "Data\\UI\\Common\\ZEP_ToWideScreen.tfm"},
    {"ZEP_MINIMENU", "Data\\UI\\MiniMenu\\ZEP_Minimenu.tfm"},
    {"ZEP_COUNTDOWN321", "Data\\UI\\Common\\ZEP_CountDown321.tfm"},
    {"ZEP_MEDAL_BRONZE", "Data\\UI\\Common\\ZEP_Medal_Bronze.tfm"},
    {"ZEP_MEDAL_SILVER", "Data\\UI\\Common\\ZEP_Medal_Silver.tfm"},
    {"ZEP_MEDAL_GOLD", "Data\\UI\\Common\\ZEP_Medal_Gold.tfm"},
    {"ZEP_MEDAL_GREEN", "Data\\UI\\Common\\ZEP_Medal_Green.tfm"},
    {"ZEP_AWARDSCORES", "Data\\UI\\LevelMan\\ZEP_AwardScores.tfm"},
};

// The credits timeline: the time (ms of play) after which each step acts once.
constexpr double kCreditsStepMs[] = {0, 3500, 3750, 10000, 24050, 29100, 34100, 39100, 57100, 75100, 85100, 105500};

bool IsDown(const EngineServices& services, int action)
{
    return services.input.IsKeyDown(action);
}

// Code later in the frame, level objects included, then reads the action as up until something
// sets it again.
void Clear(const EngineServices& services, int action)
{
    services.input.SetKeyState(action, 0);
}

void ClearAll(const EngineServices& services, std::initializer_list<int> actions)
{
    for (int action : actions)
        Clear(services, action);
}

}  // namespace

// The two clocks start here because their gates are tested from the first frame, before any volume
// step or pause has restarted them.
GameFlow::GameFlow()
{
    m_volumeKeyClock.Start();
    m_minimenuClock.Start();
}

// Defined here, where GameObjectManager is a complete type, as the owning pointer needs in order
// to delete it.
GameFlow::~GameFlow() = default;

void GameFlow::SetScreenSize(int width, int height)
{
    m_screen.width = width;
    m_screen.height = height;
}

// A value outside 0 to 3 is ignored and the earlier result stands.
void GameFlow::SetResult(int8_t result)
{
    if (result >= 0 && result <= 3)
        m_result = result;
}

// The copy is kept whether or not there is a hero: the mission-complete screen takes its medal and
// its score text from it. A hero already found is told at once.
void GameFlow::SetCarriedPoints(int32_t points)
{
    m_carriedPoints = points;
    if (m_hero)
        m_hero->SetPoints(points);
}

// This and the three setters below work like SetCarriedPoints. The stored copies feed the award
// texts and the choice of medal while a session starts, so a threshold changed later reaches the
// hero but not texts already filled in.
void GameFlow::SetBronzeThreshold(int32_t score)
{
    m_bronze = score;
    if (m_hero)
        m_hero->SetBronzeThreshold(score);
}

void GameFlow::SetSilverThreshold(int32_t score)
{
    m_silver = score;
    if (m_hero)
        m_hero->SetSilverThreshold(score);
}

void GameFlow::SetGoldThreshold(int32_t score)
{
    m_gold = score;
    if (m_hero)
        m_hero->SetGoldThreshold(score);
}

void GameFlow::SetGreenThreshold(int32_t score)
{
    m_green = score;
    if (m_hero)
        m_hero->SetGreenThreshold(score);
}

// Returns whether the game was paused already, in which case nothing is requested. Otherwise it
// only notes the wish; m_paused changes when the next frame serves the request, so code later in
// the same frame still sees the game running.
bool GameFlow::RequestPause()
{
    const bool was = m_paused;
    if (!m_paused) {
        m_pauseRequested = true;
        m_resumeRequested = false;
    }
    return was;
}

// The counterpart of RequestPause, with effect only while paused. A resume asked for before a
// pending pause has been served is therefore dropped, and the pause still takes place.
bool GameFlow::RequestResume()
{
    const bool was = m_paused;
    if (m_paused) {
        m_pauseRequested = false;
        m_resumeRequested = true;
    }
    return was;
}

// Tested from the highest medal down, with a score equal to a threshold earning it, so the
// thresholds must rise from bronze to green. With 100, 200, 300 and 400, a score of 300 gives gold
// and 99 gives no medal. StartMissionComplete cuts the common prefix off the name, so each name
// must keep it.
const char* GameFlow::MissionMedalMovie(int32_t points, int32_t bronze, int32_t silver, int32_t gold, int32_t green)
{
    if (points >= green)
        return "ZEP_MISSION_GREEN";
    if (points >= gold)
        return "ZEP_MISSION_GOLD";
    if (points >= silver)
        return "ZEP_MISSION_SILVER";
    if (points >= bronze)
        return "ZEP_MISSION_BRONZE";
    return "ZEP_MISSION_NOMEDAL";
}

// ---- session start -------------------------------------------------------------

void GameFlow::StartSession(const EngineServices& services)
{
    // Cleared before anything is loaded, because LoadLevelFile may set it again during this same
    // call.
    m_done = false;
    // The size in the settings file replaces whatever SetScreenSize gave earlier.
    const VideoSettings video = VideoSettings::Read(kSettingsFile);
    m_screen.width = video.width;
    m_screen.height = video.height;
    ReadSoundSettings(services);
    services.frameRate.SetEnabled(true);

    m_kind = ChooseSessionKind(m_sessionFile);
    if (m_kind == SessionKind::Story)
        StartStory(services);
    else if (m_kind == SessionKind::Level)
        StartLevel(services);
    // Must be done before the first frame: controlType decides whether JumpDown and JoystickButton
    // look at the pad, and the button numbers come from here too.
    m_bindings.ReadControlBindings(services.input, ControlBindings::Reader::GameFlow);
    if (m_kind == SessionKind::Credits)
        StartCredits(services);
    else if (m_kind == SessionKind::MissionComplete)
        StartMissionComplete(services);
}

void GameFlow::ReadSoundSettings(const EngineServices& services)
{
    const settings::Key& key = settings::kVolume;
    // Without an entry the contract's default, 80, applies. A value that does not begin with a
    // number becomes 0 through atof, which is silence.
    m_volume = static_cast<float>(
        std::atof(IniFile::ReadString(kSettingsFile, key.section, key.name, key.gameDefault).c_str()));
    services.sounds.SetMasterVolume(m_volume);
}

void GameFlow::LoadMovie(const EngineServices& services, std::string_view name, std::string_view file) const
{
    services.movies.LoadMovie(name, file, services.textures, services.sounds, services.input);
}

// The fades and the menu that OpenMinimenu and CloseMinimenu show. Level sessions do not call
// this, as kLevelMovies lists the same three.
void GameFlow::LoadMenuMovies(const EngineServices& services) const
{
    LoadMovie(services, kBlackIn50, "Data\\UI\\Common\\ZEP_BlackIn50.tfm");
    LoadMovie(services, kMinimenu, "Data\\UI\\MiniMenu\\ZEP_Minimenu.tfm");
    LoadMovie(services, kBlackOut50, "Data\\UI\\Common\\ZEP_BlackOut50.tfm");
}

// Each search goes on from the marks left by the one before, so the marks are reset first and the
// loop then collects successive cursor elements. If the movie has fewer than the array holds, the
// rest become null, which is why the users of m_cursor test each entry. The elements belong to the
// movie stage.
void GameFlow::TakeCursorElements(const EngineServices& services, bool hide)
{
    services.movies.ResetFindMarks();
    for (tfShape*& element : m_cursor) {
        element = services.movies.FindNextElement(kCursorMovie, kCursorElement);
        if (element && hide)
            element->SetFillColour(1.0f, 1.0f, 1.0f, 0.0f);  // invisible until a screen shows it
    }
}

// Gives `text` to as many as `copies` elements of that name in the movie, searched one
// after the other; elements that are not one-line texts are passed over.
void GameFlow::SetTexts(const EngineServices& services, std::string_view movie, std::string_view element,
                        std::string_view text, int copies) const
{
    // The marks are left alone here, so the caller resets them when the search should begin
    // afresh. FillAwardTexts relies on this to reach the second copy of each name.
    for (int i = 0; i < copies; ++i)
        if (tfShape* found = services.movies.FindNextElement(movie, element))
            if (tfShape2DText* line = found->AsText())
                line->SetElementText(text);
}

// Showing the cursor takes two things: its movie must be shown and this alpha must be above 0.
// Several screens leave the movie shown and change just the alpha.
void GameFlow::SetCursorAlpha(float alpha) const
{
    for (tfShape* element : m_cursor)
        if (element)
            element->SetFillColour(1.0f, 1.0f, 1.0f, alpha);
}

void GameFlow::StartStory(const EngineServices& services)
{
    LoadMenuMovies(services);
    m_story.Open(StoryPlaylist::Read(m_sessionFile));
    // Every page is loaded before the first is shown, so TurnPage has only to hide one movie and
    // show another.
    for (const StoryPlaylist::Page& page : m_story.Playlist().Pages())
        LoadMovie(services, page.name, page.path);
    services.movies.ShowMovie(m_story.CurrentPageName());

    const std::string& first = m_story.CurrentPageName();
    // The first page decides which extra movies the session gets: a fade for the intro and the
    // demos, a cursor for the tutorial, and a cursor with the four page controls for ordinary
    // pages.
    if (EqualsIgnoreCase(first, "INTRO")) {
        LoadMovie(services, kIntroFadeOut, "Data\\UI\\Intro\\Intro_FadeOut.tfm");
        m_introSoundtrack.Create(services);
    } else if (first.size() == 5 && EqualsIgnoreCase(first.substr(0, 4), "DEMO")) {
        LoadMovie(services, kIntroFadeOut, "Data\\UI\\Intro\\Intro_FadeOut.tfm");
    } else if (EqualsIgnoreCase(first, "TUTORIAL")) {
        LoadMovie(services, kCursorMovie, "Data\\UI\\Common\\ZEP_Cursor.tfm");
        TakeCursorElements(services, true);
    } else if (!m_story.IsSpecialPage()) {
        LoadMovie(services, kCursorMovie, "Data\\UI\\Common\\ZEP_Cursor.tfm");
        LoadMovie(services, kPageControls[0], "Data\\Levels\\Stagecraze\\Story\\Controls\\Controls_Prev.tfm");
        LoadMovie(services, kPageControls[1], "Data\\Levels\\Stagecraze\\Story\\Controls\\Controls_Next.tfm");
        LoadMovie(services, kPageControls[2], "Data\\Levels\\Stagecraze\\Story\\Controls\\Controls_Skip.tfm");
        LoadMovie(services, kPageControls[3], "Data\\Levels\\Stagecraze\\Story\\Controls\\Controls_Play.tfm");
        TakeCursorElements(services, true);
    }
    // StoryFrame sets no 2D mode of its own before it draws, so the mode is set here ahead of the
    // first frame.
    SetScreenMode2D(m_screen.width, m_screen.height);
    if (!m_story.HasNoCursorPage())
        services.movies.ShowMovie(kCursorMovie);
    // Holds back input on the first page for 500 ms, so that a button still down from before does
    // not turn it.
    m_pageClock.Start();
}

// The common start of level, credits and mission-complete sessions. It must run before
// SetUpLoadScreen, which is handed the raw pointer of the manager created here.
void GameFlow::StartLevelLike(const EngineServices& services)
{
    m_view.AddSessionCamera(services);
    m_manager = std::make_unique<GameObjectManager>();
    services.gameClock.Pause();  // loading resumes it
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

// The level file must be there with something in it: a session on a level that
// cannot be read would leave the player on an empty objectives screen with nothing
// to play, so it ends at its first frame instead, with no result.
bool GameFlow::LoadLevelFile(const EngineServices& services, std::string_view name)
{
    const std::string path = std::string(Level::kLevelFolder) + std::string(name);
    std::vector<uint8_t> bytes;
    // The bytes serve only as a test and are dropped; LoadByName gets the name and does its own
    // loading. A file that exists but is empty counts as unreadable.
    if (!ReadGameFile(path, bytes) || bytes.empty()) {
        std::fprintf(stderr, "GameFlow: [%s] level file cannot be read; the session ends\n", path.c_str());
        m_done = true;
        return false;
    }
    m_level.LoadByName(name, services);
    return true;
}

// The hero is the object the level loader named "SuperWumpet"; a level without one
// plays on without the hero's parts of the frame.
void GameFlow::FindHero(bool creditsMode)
{
    // m_heroObject and m_hero are set or cleared together, so a test of m_hero is enough before
    // either is used, as in StartHold. An object of the right name that is no session hero counts
    // as no hero.
    m_heroObject = m_manager ? m_manager->FindObject(Level::kHeroName) : nullptr;
    m_hero = m_heroObject ? m_heroObject->AsSessionHero() : nullptr;
    if (!m_hero)
        m_heroObject = nullptr;
    else if (creditsMode)
        m_hero->SetCreditsMode();
}

void GameFlow::StartLevel(const EngineServices& services)
{
    StartLevelLike(services);
    // The movies come first because FillAwardTexts writes into one of them, and text for a movie
    // not yet loaded would find no element to go to.
    for (const MovieFile& movie : kLevelMovies)
        LoadMovie(services, movie.name, movie.file);
    m_map.LoadTextMovie(services);
    FillAwardTexts(services);
    m_view.SetUpFog(true);

    auto screen = std::make_unique<MovieLoadScreen>();
    screen->SetWindow(m_window);
    // The load screen has to be in place before the maps are loaded, and its setup takes the
    // manager made by StartLevelLike.
    m_level.SetLoadScreen(std::move(screen));
    m_level.SetUpLoadScreen(services, m_manager.get());
    m_level.LoadMapFile("Data\\Levels\\ZEPC_Dth_001.map", services, false, Vector3(1000.0f, 0.0f, 1000.0f));
    // Stops before the hero, the floor and the map texts are set up. RunFrame returns at once
    // because m_done is set, so nothing uses what was left out.
    if (!LoadLevelFile(services, m_sessionFile))
        return;
    // Comes after the level is loaded, since the texts are filled from m_level.
    m_map.FillTexts(m_level);
    FindHero(false);
    // The cursor keeps the fill its movie gave it, because a level opens on the objectives screen,
    // where the player may click.
    TakeCursorElements(services, false);
    m_view.LoadFloor(services);
    m_map.LoadFades(services);
    if (services.movies.IsShown(kTitle))
        services.movies.HideMovie(kTitle);
}

// The four award thresholds of the objectives screen; each name stands twice.
void GameFlow::FillAwardTexts(const EngineServices& services) const
{
    const std::pair<std::string_view, int32_t> texts[] = {{"AWARDSCORES_BRONZE_TEXT", m_bronze},
                                                           {"AWARDSCORES_SILVER_TEXT", m_silver},
                                                           {"AWARDSCORES_GOLD_TEXT", m_gold},
                                                           {"AWARDSCORES_QUILLON_TEXT", m_green}};
    // One reset serves both passes: the first pass fills the first copy of each name and the
    // second goes on to the next copy. A reset between them would fill the first copy twice.
    services.movies.ResetFindMarks();
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& [name, value] : texts)
            SetTexts(services, kAwardScores, name, std::to_string(value), 1);
}

void GameFlow::StartCredits(const EngineServices& services)
{
    LoadMenuMovies(services);
    LoadMovie(services, kCursorMovie, "Data\\UI\\Common\\ZEP_Cursor.tfm");
    TakeCursorElements(services, false);
    StartLevelLike(services);
    m_view.SetUpFog(false);
    auto screen = std::make_unique<MovieLoadScreen>();
    screen->SetWindow(m_window);
    m_level.SetLoadScreen(std::move(screen));
    m_level.SetUpLoadScreen(services, m_manager.get());
    // On failure the step is not set and the clock not started; m_done already keeps CreditsFrame
    // from running.
    if (!LoadLevelFile(services, "Credits.map"))
        return;
    FindHero(true);
    m_view.LoadFloor(services);
    if (services.movies.IsShown(kTitle))
        services.movies.HideMovie(kTitle);
    // Steps count from 1, as entry 0 of kCreditsStepMs stands for no step and CreditsTimeline
    // ignores anything lower.
    m_creditsStep = 1;
    m_timelineClock.Start();
}

void GameFlow::StartMissionComplete(const EngineServices& services)
{
    LoadMenuMovies(services);
    LoadMovie(services, kLevelWinContinue, "Data\\UI\\Common\\ZEP_LevelWin_Continue.tfm");
    LoadMovie(services, kCursorMovie, "Data\\UI\\Common\\ZEP_Cursor.tfm");
    const std::string medal = MissionMedalMovie(m_carriedPoints, m_bronze, m_silver, m_gold, m_green);
    // Turns the movie's name into its file name. ZEP_MISSION_GOLD leaves GOLD; the first letter is
    // kept, the others become small, and the path ends in ZEP_Mission_Gold.tfm.
    std::string medalWord = medal.substr(std::string_view("ZEP_MISSION_").size());
    std::string medalFile = "Data\\UI\\Common\\ZEP_Mission_" + medalWord.substr(0, 1);
    for (size_t i = 1; i < medalWord.size(); ++i)
        medalFile.push_back(static_cast<char>(medalWord[i] >= 'A' && medalWord[i] <= 'Z' ? medalWord[i] - 'A' + 'a'
                                                                                          : medalWord[i]));
    // This name has a second capital in its file name, which the loop above would have made small.
    if (medalWord == "NOMEDAL")
        medalFile = "Data\\UI\\Common\\ZEP_Mission_NoMedal";
    LoadMovie(services, medal, medalFile + ".tfm");
    services.movies.ResetFindMarks();
    // The score goes into as many as eight elements of the same name; fewer in the movie do no
    // harm, as SetTexts passes over a failed search.
    SetTexts(services, medal, "MISSION_" + medalWord + "_BASE", "Your Final Score is " + std::to_string(m_carriedPoints),
             8);

    TakeCursorElements(services, false);
    StartLevelLike(services);
    m_view.SetUpFog(false);
    auto screen = std::make_unique<MovieLoadScreen>();
    screen->SetWindow(m_window);
    m_level.SetLoadScreen(std::move(screen));
    m_level.SetUpLoadScreen(services, m_manager.get());
    // The demo's map stands in when the full one is not there. If that cannot be read either, the
    // session ends at its first frame.
    if (!LoadLevelFile(services, GameFileExists("Data\\Levels\\MissComp.map") ? "MissComp.map" : "MissCompDemo.map"))
        return;
    FindHero(true);
    m_view.LoadFloor(services);
    if (services.movies.IsShown(kTitle))
        services.movies.HideMovie(kTitle);
    // Starts MissionSteps at its first wait; the clock below gives the time when the level has no
    // hero.
    m_missionStep = 1;
    m_bindings.ReadUseControlBinding(services.input);
    m_timelineClock.Start();
}

// ---- frame outline ---------------------------------------------------------------

void GameFlow::RunFrame(const EngineServices& services)
{
    if (m_done)
        return;  // a session that could not start has nothing to show
    // Handled ahead of the session kinds, so the volume can also be changed on the objectives
    // screen and while paused.
    VolumeKeys(services);
    switch (m_kind) {
    case SessionKind::Story:
        StoryFrame(services);
        break;
    case SessionKind::Level:
        LevelFrame(services);
        return;  // ends its frame itself: the objectives screen skips the end
    case SessionKind::Credits:
        CreditsFrame(services);
        break;
    case SessionKind::MissionComplete:
        MissionFrame(services);
        break;
    case SessionKind::None:
        break;
    }
    EndOfFrame(services);
}

void GameFlow::VolumeKeys(const EngineServices& services)
{
    if (IsDown(services, GameAction::kVolumeUp) && m_volumeKeyClock.ElapsedMs() > kVolumeKeyPaceMs) {
        // Steps of 10, held within 0 to 100: from 95 the next step up gives 100. Both keys share
        // one clock, so pressing them in turn is no faster than holding one.
        m_volume = std::min(m_volume + 10.0f, 100.0f);
        services.sounds.SetMasterVolume(m_volume);
        m_volumeKeyClock.Restart();
        // Cleared here because a frame on the objectives screen ends without EndOfFrame, which
        // otherwise does it.
        Clear(services, GameAction::kVolumeUp);
    }
    if (IsDown(services, GameAction::kVolumeDown) && m_volumeKeyClock.ElapsedMs() > kVolumeKeyPaceMs) {
        m_volume = std::max(m_volume - 10.0f, 0.0f);
        services.sounds.SetMasterVolume(m_volume);
        m_volumeKeyClock.Restart();
        Clear(services, GameAction::kVolumeDown);
    }
}

void GameFlow::EndOfFrame(const EngineServices& services)
{
    if (IsDown(services, GameAction::kF4) &&
        (IsDown(services, GameAction::kLeftAlt) || IsDown(services, GameAction::kRightAlt)))
        m_done = true;  // the result stays as it is
    using namespace GameAction;
    // Escape, F4 and the Alt keys are not in the list and keep their state. A held Escape can thus
    // act again when the menu's gate reopens, 750 ms after the last pause or resume.
    ClearAll(services, {kForward, kBackward, kTurnLeft, kTurnRight, kJump, kCam, kLeftCtrl, k317, k318, kVolumeUp,
                        kVolumeDown, kScreenshot, kPause, kPowerUp1, kPowerUp2, kMap, kUnbound277, kF5, kF6, kF12});
}

// Sessions other than levels leave an all-zero score.tmp: the launcher reads one
// after every session, and a level writes its own when it is won.
void GameFlow::Finish(int8_t result, bool writeEmptyRecord)
{
    // Setting m_done does not break off the frame: the caller runs on, and a later call in the
    // same frame replaces this result. The menu's restart and exit pass false, so they write no
    // record.
    m_result = result;
    m_done = true;
    if (writeEmptyRecord && !SessionResult{}.Write())
        std::fprintf(stderr, "GameFlow: [%s] cannot be written\n", SessionResult::kFile);
}

// Like the level frame, the pause is told to the level objects too, so the credits'
// objects stop with the timeline.
void GameFlow::ServePauseRequests(const EngineServices& services)
{
    // At most one of the two flags is set, since each request clears the other, so the order of
    // these blocks does not matter.
    if (m_pauseRequested) {
        m_pauseRequested = false;
        SwitchPause(services, true);
    }
    if (m_resumeRequested) {
        m_resumeRequested = false;
        SwitchPause(services, false);
    }
}

void GameFlow::SwitchPause(const EngineServices& services, bool paused)
{
    services.input.SetKeyState(GameAction::kPause, 1);
    m_paused = paused;
    if (paused) {
        services.movies.Pause();
        // TimelineMs falls back on this clock when there is no hero; stopping it keeps the steps
        // from running on behind the menu.
        m_timelineClock.Pause();
    } else {
        services.movies.Resume();
        m_timelineClock.Resume();
    }
    // Shuts the menu's gate for 750 ms, so the Escape that caused this change is not taken as the
    // next command.
    m_minimenuClock.Start();
}

void GameFlow::HitTest(const EngineServices& services)
{
    // Emptied first, so that a button hit in an earlier frame cannot be chosen after the cursor
    // has left it. Without a cursor element the text stays empty and matches no button. The point
    // tested is where CursorFollow last put the cursor.
    m_hitText.clear();
    if (m_cursor[0])
        services.movies.HitTest(static_cast<int>(m_cursor[0]->X()), static_cast<int>(m_cursor[0]->Y()), m_hitText,
                                services.input);
}

bool GameFlow::HitIs(std::string_view text) const
{
    return EqualsIgnoreCase(m_hitText, text);
}

// False for a keyboard player whatever the pad does, so callers can combine it with key tests
// freely.
bool GameFlow::JoystickButton(const EngineServices& services, uint8_t button) const
{
    return m_bindings.controlType == ControlBindings::kJoystick && services.input.IsJoystickButtonDown(button);
}

// Jump as the player's control type gives it: the key's action or the pad's button.
bool GameFlow::JumpDown(const EngineServices& services) const
{
    if (m_bindings.controlType == ControlBindings::kJoystick)
        return services.input.IsJoystickButtonDown(m_bindings.jumpButton);
    return IsDown(services, GameAction::kJump);
}

// The cursor elements follow the mouse on the virtual 800 x 600 screen. The window's
// origin is taken off before scaling: subtracted after it, as a screen-wide formula
// would, the cursor drifts from the pointer in any window not at the desktop's corner.
void GameFlow::CursorFollow(const EngineServices& services) const
{
    // Multiplying by 0.00125 is dividing by 800. In a window 1024 wide the divisor is 1.28, so a
    // pointer 512 pixels from the left edge lands at 400.
    const float x = static_cast<float>(services.input.GetMouseX() - services.input.GetWindowLeft()) /
                    (static_cast<float>(m_screen.width) * 0.00125f);
    // Mouse rows count downwards and the virtual screen upwards, hence the subtraction from 600.
    // In a window 768 high, 192 pixels from the top are 150 units, which gives 450.
    const float y = 600.0f - static_cast<float>(services.input.GetMouseY() - services.input.GetWindowTop()) /
                                 (static_cast<float>(m_screen.height) * 0.0016667f);
    for (tfShape* element : m_cursor)
        if (element) {
            element->SetPositionComponent(0, x);
            element->SetPositionComponent(1, y);
        }
}

void GameFlow::JoystickMapping(const EngineServices& services)
{
    if (m_bindings.controlType != ControlBindings::kJoystick)
        return;
    // The axis values are kept for Navigate, which runs later in the same story frame.
    m_forwardBackValue = ControlBindings::AxisValue(services.input, m_bindings.forwardBackwardAxis);
    m_leftRightValue = ControlBindings::AxisValue(services.input, m_bindings.leftRightAxis);
    const std::pair<uint8_t, int> buttons[] = {{m_bindings.jumpButton, GameAction::kJump},
                                               {m_bindings.camButton, GameAction::kCam},
                                               {m_bindings.pu1Button, GameAction::kPowerUp1},
                                               {m_bindings.pu2Button, GameAction::kPowerUp2}};
    // Pressed pad buttons become action states, so code that asks about keys serves both control
    // types. A button that is up changes nothing here.
    for (const auto& [button, action] : buttons)
        if (services.input.IsJoystickButtonDown(button))
            services.input.SetKeyState(action, 1);
}

void GameFlow::Minimenu(const EngineServices& services, bool blackoutRunsWhilePaused)
{
    constexpr uint8_t kMenuButton = 6;  // the pad's seventh button, whatever the bindings
    const bool escape = IsDown(services, GameAction::kEscape) || JoystickButton(services, kMenuButton);
    const bool gateOpen = m_minimenuClock.ElapsedMs() > kMenuGateMs;
    // Opening also needs the game to be running, so Escape does nothing during a pause made with
    // the pause key. Closing does not look at m_paused.
    if (!m_minimenuOpen && !m_paused && gateOpen && escape)
        OpenMinimenu(services, blackoutRunsWhilePaused);
    else if (m_minimenuOpen && gateOpen && escape)
        CloseMinimenu(services);
}

void GameFlow::OpenMinimenu(const EngineServices& services, bool blackoutRunsWhilePaused)
{
    MovieStage& stage = services.movies;
    // Only a request: the movies stop in the next frame, after the menu has been set up below.
    RequestPause();
    SetCursorAlpha(1.0f);
    if (stage.IsShown(kCursorMovie)) {
        // Remembered so that CloseMinimenu can leave the cursor as it was. It is hidden for now
        // because the movies shown after it would otherwise lie over it.
        m_cursorWasShown = true;
        stage.HideMovie(kCursorMovie);
    }
    stage.ResetFindMarks();
    if (tfShape* blackout = stage.FindNextElement(kBlackOut50, "BLACKOUT_ANIM")) {
        // The fade has run to its end if the menu was opened before, so it is set back to its
        // beginning each time.
        blackout->Restart();
        if (tfAnimation* animation = blackout->AsAnimation(); animation && blackoutRunsWhilePaused)
            animation->SetRunWhilePaused();
    }
    stage.ShowMovie(kBlackOut50);
    stage.ShowMovie(kMinimenu);
    stage.ShowMovie(kCursorMovie);  // last, so it is drawn on top
    m_minimenuOpen = true;
}

void GameFlow::CloseMinimenu(const EngineServices& services)
{
    MovieStage& stage = services.movies;
    RequestResume();
    // If no cursor was showing before the menu came up, it goes away with the menu.
    if (!m_cursorWasShown)
        stage.HideMovie(kCursorMovie);
    stage.HideMovie(kBlackOut50);
    stage.HideMovie(kMinimenu);
    m_cursorWasShown = false;
    stage.ResetFindMarks();
    if (tfShape* blackin = stage.FindNextElement(kBlackIn50, "BLACKIN_ANIM")) {
        blackin->Restart();
        if (tfAnimation* animation = blackin->AsAnimation())
            animation->SetRunWhilePaused();
    }
    stage.ShowMovie(kBlackIn50);
    // Screens that still need a visible cursor, such as the win and restart screens, set the alpha
    // back to 1 in their own frames.
    SetCursorAlpha(0.0f);
    m_minimenuOpen = false;
}

// Both choices are tested in one frame; when both hold, quitting stands.
void GameFlow::MinimenuChoices(const EngineServices& services)
{
    if (!m_minimenuOpen)
        return;
    // Mouse clicks have to wait for the gate, while the pad's buttons below act at once. The names
    // compared come from the latest HitTest, so that has to run earlier in the frame.
    const bool click = m_minimenuClock.ElapsedMs() > kMenuGateMs && services.input.IsMouseButtonDown(1);
    if ((click && HitIs("ZEP_MINIMENU | MINIMENU_RESTART_BUTTON")) || JoystickButton(services, m_bindings.pu2Button))
        Finish(static_cast<int8_t>(SessionOutcome::Loss), false);
    if ((click && HitIs("ZEP_MINIMENU | MINIMENU_EXIT_BUTTON")) || JoystickButton(services, m_bindings.jumpButton))
        Finish(static_cast<int8_t>(SessionOutcome::Quit), false);
}

void GameFlow::DrawStage(const EngineServices& services) const
{
    glPushMatrix();
    // Depth testing goes off before the attributes are saved, so popping them leaves it off and it
    // has to be switched on again explicitly. With it on, the flat movies could be hidden by
    // depths the 3D scene left behind.
    glDisable(GL_DEPTH_TEST);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    services.movies.Render(m_screen.width, m_screen.height, services.frameRate, services.textures, services.sounds);
    glPopAttrib();
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}

// ---- story ---------------------------------------------------------------------

void GameFlow::StoryFrame(const EngineServices& services)
{
    // A story has no map, so the key is dropped before anything else reads it.
    Clear(services, GameAction::kMap);
    ServePauseRequests(services);
    JoystickMapping(services);
    if (!m_story.HasNoCursorPage())
        CursorFollow(services);
    DrawStage(services);

    const std::string& page = m_story.CurrentPageName();
    if (EqualsIgnoreCase(page, "INTRO")) {
        StoryFadingPage(services);
        // While the picture fades the sound goes with it.
        std::optional<float> fadeShare;
        // The factor is 1/2500, so the share runs from 1 at the start of the fade through 0.5 at
        // 1250 ms to 0 at 2500 ms, and is held there. Before the fade begins the optional stays
        // empty.
        if (m_fading)
            fadeShare = static_cast<float>(std::max(0.0, (kFadeOutMs - m_fadeClock.ElapsedMs()) * 0.0004));
        m_introSoundtrack.Update(services, fadeShare);
    }
    if (EqualsIgnoreCase(page, "SC_INTRO")) {
        // This page borrows the fade flag and clock as a plain timer. It shows no fade movie and
        // takes no Jump, and ends by itself after 32.25 seconds.
        if (!m_fading) {
            m_fading = true;
            m_fadeClock.Start();
        }
        if (m_fadeClock.ElapsedMs() > kTimedIntroMs)
            Finish(static_cast<int8_t>(SessionOutcome::Victory), true);
    }
    HitTest(services);
    if (EqualsIgnoreCase(page, "TUTORIAL"))
        TutorialPage(services);
    // The length is tested first, which makes the look at the fifth character valid. DEMO1 to
    // DEMO4 take this path.
    if (page.size() == 5 && EqualsIgnoreCase(page.substr(0, 4), "DEMO") && page[4] >= '1' && page[4] <= '4')
        StoryFadingPage(services);
    if (!m_story.IsSpecialPage())
        NormalPage(services);
}

// The intro and the demo pages fade out on Jump and end when the fade is over.
void GameFlow::StoryFadingPage(const EngineServices& services)
{
    // m_fading keeps a second Jump from starting the fade again and putting off the end.
    if (!m_fading && JumpDown(services)) {
        m_fading = true;
        m_fadeClock.Start();
        services.movies.ShowMovie(kIntroFadeOut);
    }
    if (m_fading && m_fadeClock.ElapsedMs() > kFadeOutMs)
        Finish(static_cast<int8_t>(SessionOutcome::Victory), true);
}

void GameFlow::TutorialPage(const EngineServices& services)
{
    if (services.input.IsMouseButtonDown(1) && m_pageClock.ElapsedMs() > kPageGateMs) {
        if (m_hitText == "TUTORIAL | TUT_CHOICE_TUT_BUTTON") {
            m_pageClock.Restart();
            Finish(static_cast<int8_t>(SessionOutcome::Tutorial), true);
        }
        if (m_hitText == "TUTORIAL | TUT_CHOICE_NOTUT_BUTTON") {
            m_pageClock.Restart();
            Finish(static_cast<int8_t>(SessionOutcome::Victory), true);
        }
    }
    // The pad gets here as well, because JoystickMapping set these action states earlier in the
    // frame. With both down the later test wins, and the tutorial is passed over.
    if (IsDown(services, GameAction::kCam))
        Finish(static_cast<int8_t>(SessionOutcome::Tutorial), true);
    if (IsDown(services, GameAction::kJump))
        Finish(static_cast<int8_t>(SessionOutcome::Victory), true);
}

void GameFlow::NormalPage(const EngineServices& services)
{
    // Taken off first and put back last, as the steps between may show the menu or the page
    // controls, which would then cover it. OpenMinimenu therefore finds it hidden on these pages,
    // and the final call brings it back even after the menu closes.
    services.movies.HideMovie(kCursorMovie);
    Navigate(services);
    Minimenu(services, true);
    MinimenuChoices(services);
    ShowPageControls(services);
    services.movies.ShowMovie(kCursorMovie);  // last, so it is drawn on top
}

void GameFlow::Navigate(const EngineServices& services)
{
    const bool mouse = services.input.IsMouseButtonDown(1);
    bool left, right, jump, skip;
    bool padMoved = false;
    if (m_bindings.controlType == ControlBindings::kJoystick) {
        const float pov = services.input.GetJoystickPov();
        padMoved = pov != InputDevice::kPovCentred;
        // Left is the stick past half its travel, the hat at 270 degrees or the PU1 button; right
        // mirrors it with 90 degrees and the camera button. A stick at -0.4 turns no page.
        left = m_leftRightValue < -0.5f || pov == 270.0f || JoystickButton(services, m_bindings.pu1Button);
        right = m_leftRightValue > 0.5f || pov == 90.0f || JoystickButton(services, m_bindings.camButton);
        jump = JoystickButton(services, m_bindings.jumpButton);
        skip = JoystickButton(services, m_bindings.pu2Button);
    } else {
        left = IsDown(services, GameAction::kTurnLeft);
        right = IsDown(services, GameAction::kTurnRight);
        jump = IsDown(services, GameAction::kJump);
        skip = IsDown(services, GameAction::kCam);
    }
    // A hat pushed in some other direction counts as input too, though it turns no page;
    // ShowPageControls restores the controls hidden below in the same frame.
    const bool anyInput = mouse || left || right || jump || skip || padMoved;
    if (m_pageClock.ElapsedMs() <= kPageGateMs || !anyInput)
        return;
    for (std::string_view controls : kPageControls)
        services.movies.HideMovie(controls);
    if (m_hitText == "CONTROLS_NEXT | CONTROLS_NEXT_BUTTON" || right)
        TurnPage(services, 1);
    if (m_hitText == "CONTROLS_PREV | CONTROLS_PREV_BUTTON" || left)
        TurnPage(services, -1);
    // Asked after the page turns, so it describes the page now showing. The skip button works on
    // the pages before the last, and Jump on the last one.
    const bool lastPage = m_story.IsLastPage();
    if (m_hitText == "CONTROLS_SKIP | CONTROLS_SKIP_BUTTON" || (!lastPage && skip)) {
        Finish(static_cast<int8_t>(SessionOutcome::Victory), true);
        m_pageClock.Restart();
    }
    if (m_hitText == "CONTROLS_PLAY | CONTROLS_PLAY_BUTTON" || (lastPage && jump)) {
        Finish(static_cast<int8_t>(SessionOutcome::Victory), true);
        m_pageClock.Restart();
    }
}

void GameFlow::TurnPage(const EngineServices& services, int step)
{
    services.movies.HideMovie(kCursorMovie);
    services.movies.HideMovie(m_story.CurrentPageName());
    m_story.Turn(step);
    services.movies.ShowMovie(m_story.CurrentPageName());
    // Starts the 500 ms wait again, so a held key goes through the pages one at a time, at most
    // two a second.
    m_pageClock.Restart();
}

void GameFlow::ShowPageControls(const EngineServices& services) const
{
    // Runs after Navigate, so the set fits the page just turned to.
    const std::array<bool, 4> shown = m_story.ControlsShown();
    for (size_t i = 0; i < kPageControls.size(); ++i) {
        if (shown[i])
            services.movies.ShowMovie(kPageControls[i]);
        else
            services.movies.HideMovie(kPageControls[i]);
    }
}

// ---- level ---------------------------------------------------------------------

void GameFlow::LevelFrame(const EngineServices& services)
{
    if (m_hero) {
        // Done ahead of everything else in the frame, so the hero's bindings are in force for
        // whatever reads the pad afterwards.
        m_hero->ReapplyJoystickBindings(services.input);
        if (m_hero->IsInCinematic())
            Clear(services, GameAction::kMap);
    }
    ServeLevelPauseRequests(services);
    // Once the level has started the screen is no longer called. In the frame the player leaves
    // it, it returns true and play begins straight away.
    if (!m_levelStarted && !ObjectivesScreen(services))
        return;  // still on the objectives screen: no end of frame
    PlayFrame(services);
    EndOfFrame(services);
}

// While paused the camera stands still and leaves the mouse alone, so the pointer is
// free for the menu; a camera frozen before the pause stays frozen after it.
void GameFlow::ServeLevelPauseRequests(const EngineServices& services)
{
    Camera* camera = services.cameras.GetActiveCamera();
    if (m_pauseRequested) {
        // Level objects can see the pause through this state. PlayFrame does not take it for a new
        // key press, as the clock restarted below has shut the gate and EndOfFrame clears the
        // state.
        services.input.SetKeyState(GameAction::kPause, 1);
        // Before the level starts the camera is left out of it, so a menu opened over the
        // objectives screen does not touch its state.
        if (m_levelStarted && camera) {
            m_cameraWasFrozen = camera->IsFrozen();
            if (!m_cameraWasFrozen) {
                camera->SetFrozen(true);
                camera->SetMouseLookLocked(true);
            }
        }
        m_paused = true;
        services.movies.Pause();
        m_pauseRequested = false;
        m_minimenuClock.Start();
    }
    if (m_resumeRequested) {
        services.input.SetKeyState(GameAction::kPause, 1);
        if (m_levelStarted && camera && !m_cameraWasFrozen) {
            camera->SetFrozen(false);
            camera->SetMouseLookLocked(false);
        }
        m_paused = false;
        services.movies.Resume();
        m_resumeRequested = false;
        m_minimenuClock.Start();
    }
}

// True once the player has left the screen, in this frame or before.
bool GameFlow::ObjectivesScreen(const EngineServices& services)
{
    CursorFollow(services);
    DrawStage(services);
    HitTest(services);
    if ((services.input.IsMouseButtonDown(1) && HitIs("ZEP_CONTINUE | CONTINUE_BUTTON")) || JumpDown(services)) {
        m_levelStarted = true;
        SetCursorAlpha(0.0f);
        for (std::string_view movie : {kLevelObjectives, kContinue, kLevelLoad, kAwardScores, kCursorMovie})
            services.movies.HideMovie(movie);
        TakeCursorElements(services, false);
        using namespace GameAction;
        // The Jump that left this screen must not also make the hero jump, since PlayFrame follows
        // in the same frame.
        ClearAll(services, {kForward, kBackward, kTurnLeft, kTurnRight, kJump, kCam, kLeftCtrl, k317, k318, kVolumeUp,
                            kVolumeDown, kScreenshot, kPause, kPowerUp1, kPowerUp2, kMap, kUnbound277});
        m_minimenuClock.Start();
        // Game time and frame timing take up again here, and the history is dropped so that the
        // wait on this screen does not count in the timing of play.
        services.gameClock.Resume();
        services.frameRate.Resume();
        services.frameRate.ResetHistory();
    }
    if (m_minimenuOpen && IsDown(services, GameAction::kMap))
        Clear(services, GameAction::kMap);
    // With the map open Escape does not bring up the menu, here and in PlayFrame alike.
    if (!services.movies.IsShown(kMapMovie))
        Minimenu(services, true);
    MinimenuChoices(services);
    return m_levelStarted;
}

void GameFlow::PlayFrame(const EngineServices& services)
{
    services.sounds.Update();
    HitTest(services);
    if (!services.movies.IsShown(kMapMovie))
        Minimenu(services, true);
    MinimenuChoices(services);

    if (IsDown(services, GameAction::kPause) && m_minimenuClock.ElapsedMs() > kMenuGateMs) {
        // Cleared at once, so the level objects drawn later in this frame do not see the press;
        // they learn of the pause when the request is served.
        Clear(services, GameAction::kPause);
        if (m_paused)
            RequestResume();
        else
            RequestPause();
    }
    // m_paused still holds the state from the start of the frame, so a pause asked for just above
    // stops the clock in the next one.
    if (m_paused) {
        services.gameClock.Pause();
        SetCursorAlpha(1.0f);
    } else {
        services.gameClock.Resume();
        SetCursorAlpha(0.0f);
    }
    // Must come after the alpha was set above: these screens raise it to 1 again during running
    // play, and the other order would hide their cursor.
    WinAndRestartScreens(services);
    m_view.UpdateCamera(services);
    m_view.FloorPass(services, m_screen.width, m_screen.height);
    m_view.LevelProjection(m_screen.width, m_screen.height, true);
    CursorFollow(services);
    // Placed before the frustum and the object passes, so the hero and camera are held in the
    // frame that is about to be drawn.
    StartHold(services, true);
    m_view.UpdateFrustum(services.cameras);
    if (m_manager)
        m_view.ObjectPasses(services, *m_manager);
    CollideAndDrawScreens(services);
    // The map is drawn after the 2D screens and so lies over them; messages are handled last, when
    // the objects have been drawn and collided.
    if (m_manager) {
        m_map.Draw(services, *m_manager, m_hero, m_screen.width, m_screen.height, m_paused);
        m_manager->ProcessMessages(services.gameClock);
    }
    if (IsDown(services, GameAction::kScreenshot))
        services.textures.SaveScreenshot();  // one picture for every frame the key is held
}

void GameFlow::CloseHeroMap(const EngineServices& services) const
{
    // The hero is told to put the map away, and the key is cleared so that it does not open again
    // later in the frame.
    if (m_hero)
        m_hero->SetMapShown(false);
    Clear(services, GameAction::kMap);
}

// The first 3250 ms of the hero's clock: the hero stands still under a frozen camera
// while the level fades in; then both are let go, once.
void GameFlow::StartHold(const EngineServices& services, bool closesMap)
{
    if (!m_startHold || !m_hero)
        return;
    // At 3249 ms the hold still applies. The first frame at 3250 ms or later gives input and
    // camera back and clears m_startHold, after which this method returns at once and leaves both
    // alone.
    const bool hold = m_hero->GetElapsedMs() < kStartHoldMs;
    if (hold && closesMap)
        CloseHeroMap(services);
    m_heroObject->SetInputEnabled(!hold);
    if (Camera* camera = services.cameras.GetActiveCamera()) {
        camera->SetFrozen(hold);
        camera->SetMouseLookLocked(hold);
    }
    if (!hold)
        m_startHold = false;
}

void GameFlow::WinAndRestartScreens(const EngineServices& services)
{
    MovieStage& stage = services.movies;
    if (stage.IsShown(kLevelWinContinue)) {
        m_winLatch = true;
        m_winLatchClock.Start();
    }
    if (m_winLatch) {
        // The latch outlasts the frame that set it, so the map stays closed through the wait for
        // the cursor as well.
        CloseHeroMap(services);
        if (m_winLatchClock.ElapsedMs() > kWinCursorDelayMs) {
            stage.ShowMovie(kCursorMovie);
            m_winLatch = false;
        }
    }
    const bool click = services.input.IsMouseButtonDown(1);
    // The cursor movie is part of the condition, so Jump cannot end the level before the cursor
    // has been shown. With the menu open, clicks and buttons belong to the menu.
    if (stage.IsShown(kLevelWinContinue) && stage.IsShown(kLevelWin) && !m_minimenuOpen &&
        stage.IsShown(kCursorMovie)) {
        CloseHeroMap(services);
        SetCursorAlpha(1.0f);
        if ((click && HitIs("ZEP_LEVELWIN_CONTINUE | CONTINUE_BUTTON")) || JumpDown(services)) {
            m_result = static_cast<int8_t>(SessionOutcome::Victory);  // the hero has written the score
            m_done = true;
            // The object passes still run in this frame, and the hero would otherwise act on the
            // same Jump.
            Clear(services, GameAction::kJump);
        }
    }
    if (stage.IsShown(kLevelRestart) && !m_minimenuOpen) {
        SetCursorAlpha(1.0f);
        if ((click && HitIs("ZEP_LEVEL_RESTART | LEVEL_RESTART_BUTTON")) || JumpDown(services)) {
            // A lost level leaves no record behind, the same as a restart from the menu.
            m_result = static_cast<int8_t>(SessionOutcome::Loss);
            m_done = true;
            Clear(services, GameAction::kJump);
        }
    }
}

// Collision after the object passes, then the 2D screens over the picture.
void GameFlow::CollideAndDrawScreens(const EngineServices& services)
{
    if (m_manager)
        m_manager->CollisionPass(services.sounds);
    // Fog left on from the scene would tint the flat screens too.
    m_view.DisableFog();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    SetScreenMode2D(m_screen.width, m_screen.height);
    glEnable(GL_TEXTURE_2D);
    DrawStage(services);
    glPopAttrib();
}

// ---- credits and mission complete ----------------------------------------------

double GameFlow::TimelineMs() const
{
    // With a hero the steps follow the same clock as StartHold, so they keep pace with the hold at
    // the start.
    return m_hero ? m_hero->GetElapsedMs() : m_timelineClock.ElapsedMs();
}

void GameFlow::CreditsFrame(const EngineServices& services)
{
    if (m_hero)
        m_hero->ReapplyJoystickBindings(services.input);
    ServePauseRequests(services);
    using namespace GameAction;
    // Cleared before the scene is drawn, so the player cannot make the hero jump or open the map
    // during the credits.
    ClearAll(services, {kJump, kCam, kPowerUp2, kMap});
    if (!m_minimenuOpen)
        ClearAll(services, {kPowerUp1, kUnbound277});
    LevelLikeScene(services, true);
    StartHold(services, false);
    HitTest(services);
    Minimenu(services, false);
    CursorFollow(services);
    MinimenuChoices(services);
    CreditsTimeline(services);
    if (m_manager)
        m_manager->CollisionPass(services.sounds);
    m_view.DisableFog();
    SetScreenMode2D(m_screen.width, m_screen.height, -10.0, 10.0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    DrawStage(services);
    if (m_manager)
        m_manager->ProcessMessages(services.gameClock);
}

// Camera, lava floor, the level's projection under the floor's fog, and the objects.
void GameFlow::LevelLikeScene(const EngineServices& services, bool objects)
{
    // The frustum is taken after the camera and projection are set, as it has to match the view
    // the objects are drawn in. MissionFrame passes false because it draws the objects itself,
    // after its steps.
    m_view.UpdateCamera(services);
    m_view.FloorPass(services, m_screen.width, m_screen.height);
    m_view.LevelProjection(m_screen.width, m_screen.height, false);
    m_view.UpdateFrustum(services.cameras);
    if (objects && m_manager) {
        m_manager->SetMapEnabled(false);
        m_view.ObjectPasses(services, *m_manager);
    }
}

void GameFlow::CreditsTimeline(const EngineServices& services)
{
    // The step is checked against both ends before it serves as an index. Step 3, for example,
    // waits until more than 10000 ms have passed. One call does one step, so after a long frame
    // the steps due follow in successive frames.
    if (m_creditsStep < 1 || m_creditsStep > kCreditsLastStep || TimelineMs() <= kCreditsStepMs[m_creditsStep])
        return;
    // The step is not advanced, but m_done stops further frames, so this happens once.
    if (m_creditsStep == kCreditsLastStep) {
        Finish(static_cast<int8_t>(SessionOutcome::Victory), true);
        return;
    }
    MovieStage& stage = services.movies;
    SoundManager& sounds = services.sounds;
    switch (m_creditsStep) {
    case 1:
        for (int i = 0; i < 2; ++i) {
            stage.HideMovie(kLevelObjectives);
            stage.HideMovie(kLevelLoad);
        }
        // The calls that follow name no sound and work on the manager's current one, so they have
        // to stay together and in this order.
        sounds.CreateNamedSound("LevelBKMusic", 3);
        sounds.LoadCurrent("Data\\Sound\\Music\\Credits.ogg");
        sounds.SetCurrentPlayMode(1);
        sounds.SetCurrentVolume(20.0f);
        sounds.PlayCurrent();
        break;
    case 2:
        LoadMovie(services, "ZEP_CREDITS_BORDER", "Data\\UI\\Credits\\ZEP_Credits_Border.tfm");
        LoadMovie(services, "ZEP_CREDITS_QS", "Data\\UI\\Credits\\ZEP_Credits_QS.tfm");
        // Flash needs this movie from step 4 on, so it has to be loaded by now.
        LoadMovie(services, kBlackFlash, "Data\\UI\\Common\\ZEP_Black_Flash.tfm");
        stage.ShowMovie("ZEP_CREDITS_BORDER");
        stage.ShowMovie("ZEP_CREDITS_QS");
        break;
    case 3:
        if (m_hero)
            m_hero->WalkTo(0.0f, 0.0f, -50.0f, 0.0f);
        break;
    case 7:
        Flash(services);
        if (m_hero) {
            m_hero->ResetToIdleAnimation();
            m_hero->GlideTo(0.0f, 7.5f, 0.0f, 1.0f);
            m_hero->SetHeading(180.0f);
        }
        break;
    // Steps 4 to 6, and those from 8 up to the last, do no more than flash.
    default:
        Flash(services);
        break;
    }
    ++m_creditsStep;
}

void GameFlow::Flash(const EngineServices& services) const
{
    // Without the reset a second flash would search on past the element found the first time and
    // not restart it.
    services.movies.ResetFindMarks();
    if (tfShape* flash = services.movies.FindNextElement(kBlackFlash, "BLACK_FLASH"))
        flash->Restart();
    services.movies.ShowMovie(kBlackFlash);
}

void GameFlow::MissionFrame(const EngineServices& services)
{
    if (m_hero)
        m_hero->ReapplyJoystickBindings(services.input);
    ServePauseRequests(services);
    using namespace GameAction;
    // Gives a pad's Jump the same action state as the key, whichever the player uses.
    if (JumpDown(services))
        services.input.SetKeyState(kJump, 1);
    // Jump is missing from this list because MissionSteps still has to read it; it is cleared
    // after that and before the object passes, so the hero does not jump.
    ClearAll(services, {kForward, kBackward, kTurnLeft, kTurnRight, kCam, kPowerUp2, kMap});
    if (!m_minimenuOpen)
        ClearAll(services, {kPowerUp1, kUnbound277});
    LevelLikeScene(services, false);
    StartHold(services, false);
    HitTest(services);
    Minimenu(services, false);
    CursorFollow(services);
    MinimenuChoices(services);
    MissionSteps(services);
    Clear(services, kJump);
    if (m_manager) {
        m_manager->SetMapEnabled(false);
        m_view.ObjectPasses(services, *m_manager);
        m_manager->CollisionPass(services.sounds);
    }
    m_view.DisableFog();
    SetScreenMode2D(m_screen.width, m_screen.height, -10.0, 10.0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    DrawStage(services);
    if (m_manager)
        m_manager->ProcessMessages(services.gameClock);
}

void GameFlow::MissionSteps(const EngineServices& services)
{
    MovieStage& stage = services.movies;
    Clear(services, GameAction::kMap);
    // The steps go from 1 to 2 to 10: the medal appears after 3.5 seconds, the cursor after 14,
    // and from then on the player can leave.
    if (m_missionStep == 1 && TimelineMs() > 3500.0) {
        for (int i = 0; i < 2; ++i) {
            stage.HideMovie(kLevelObjectives);
            stage.HideMovie(kLevelLoad);
        }
        stage.ShowMovie(kLevelWinContinue);
        // Works the name out again from the same values as StartMissionComplete. Points or
        // thresholds changed in between could name a medal whose movie was not loaded.
        stage.ShowMovie(MissionMedalMovie(m_carriedPoints, m_bronze, m_silver, m_gold, m_green));
        m_missionStep = 2;
    } else if (m_missionStep == 2 && TimelineMs() > 14000.0) {
        stage.ShowMovie(kCursorMovie);
        m_missionStep = 10;
    } else if (m_missionStep == 10 && !m_minimenuOpen && stage.IsShown(kCursorMovie)) {
        SetCursorAlpha(1.0f);
        // CursorFollow has moved the cursor since this frame's first test, so the hit is taken
        // again at its present place.
        HitTest(services);
        if ((services.input.IsMouseButtonDown(1) && HitIs("ZEP_LEVELWIN_CONTINUE | CONTINUE_BUTTON")) ||
            JumpDown(services)) {
            Finish(static_cast<int8_t>(SessionOutcome::Victory), true);
            Clear(services, GameAction::kJump);
        }
    }
}

// ---- session end -----------------------------------------------------------------

void GameFlow::EndSession(const EngineServices& services)
{
    // Both point at an object the manager owns, so they are dropped before the manager removes its
    // objects.
    m_hero = nullptr;
    m_heroObject = nullptr;
    if (m_manager) {
        // Comes before the reset because the removal needs the services, which a destructor would
        // not be given.
        m_manager->RemoveAll(services);
        m_manager.reset();
    }
    m_map.Release(services);
    services.movies.UnloadAll(services.textures, services.sounds);
    // The elements went with the movies just unloaded, so these pointers would dangle in the next
    // session.
    m_cursor = {};
    m_view.RemoveSessionCamera(services.cameras);
    m_view.ReleaseFloor(services);
    m_introSoundtrack.Release(services);
    char volume[32];
    // Stored as a whole number, 70 as "70", which ReadSoundSettings reads back. The file is
    // written at this point alone, not at each press of a volume key.
    std::snprintf(volume, sizeof volume, "%0.0f", static_cast<double>(m_volume));
    if (!IniFile::WriteString(kSettingsFile, settings::kVolume.section, settings::kVolume.name, volume))
        std::fprintf(stderr, "GameFlow: [%s] the volume could not be kept\n", kSettingsFile);
}
