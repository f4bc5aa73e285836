/*
 * Runs a timed puzzle as a chain of numbered states, from a start request to the awarded points or
 * the opt-out. The hero's touch or a message only raises the request; BeforeMove turns it into the
 * first state, and PlayFrame carries the state forward each update. The machine object moves hero,
 * bat and doors, the board keeps icons and gauge, and the code here decides from their answers and
 * the play clock when to go on. Load has to run before play, as it fills the table and the art.
 */
#include "Glowmarsh/objects/minigames/SequenceGame.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Platform/IniFile.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"

namespace {

namespace Seq = MiniGameContent::Sequence;

// B+10 (kStartOffset) starts the game, B+11 is taken without effect.
constexpr double kWinScreenMs = 1000.0;
constexpr float kNoOptOutVolume = 50.0f;
constexpr float kStickDiagonal = 0.25f;
constexpr float kStickStraight = 0.5f;
constexpr std::string_view kSequenceSettingsFile = "Data\\config\\Settings.ini";
// The movies of play besides the icons.
constexpr std::string_view kPlayMovies[] = {Seq::kBatMovie.name, Seq::kTimeMovie.name, Seq::kSplashMovie.name};

// Whole milliseconds of a time, held within an int32: a file's time limit may lie far
// beyond it, and the record's longest (2^31 - 1 ms) lies just beyond it as a float.
int32_t WholeMs(double ms)
{
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    // The clamp must come before the cast, because casting a double outside int32's range is
    // undefined. Within the range the fraction is cut off: 1234.9 gives 1234.
    return static_cast<int32_t>(std::clamp(ms, kLow, kHigh));
}

MiniGameTraits SequenceGameTraits()
{
    MiniGameTraits traits;
    traits.typeId = LevelTypeIds::kSequenceGame;
    traits.onState = SequenceGame::kOnState;
    traits.nudgesNeedOnFlag = true;
    traits.visibilityRadius = SequenceGame::kVisibilityRadius;
    return traits;
}

}  // namespace

SequenceGame::SequenceGame() : MiniGame(SequenceGameTraits())
{
    m_playClock.Start();
}

// A level without rules leaves every field as it was. Otherwise the speed is replaced, but the
// spacing only where the rules carry one. Call it before Load, which draws from these rules and
// lets a sequence file override speed and spacing.
void SequenceGame::SetPuzzleLevel(int8_t level)
{
    const std::optional<SequenceRules> rules = SequenceRules::ForLevel(level);
    if (!rules)
        return;
    m_level = level;
    m_rules = *rules;
    m_speed = rules->speed;
    if (rules->spacing)
        m_spacing = *rules->spacing;
}

void SequenceGame::TurnParts(float)
{
    m_machine.TurnZoneTo(m_heading);
}

void SequenceGame::ReadSequence()
{
    // What the file holds overrides the difficulty's and the record's values, whatever it
    // is: a speed of 0 holds the icons still, a time limit of 0 loses as play begins. Only
    // a field the file lacks keeps the value before.
    const SequenceTable::Head head = m_table.ReadFile(m_file);
    m_speed = head.speed.value_or(m_speed);
    m_timeLimitMs = head.timeLimitMs.value_or(m_timeLimitMs);
    m_spacing = head.spacing.value_or(m_spacing);
}

void SequenceGame::Load(const EngineServices& services)
{
    // The table is settled once, here. Random mode draws from the icons the rules enable, file
    // mode reads the file, and any other mode leaves the table alone, since Play then passes the
    // board no table.
    if (m_mode == kModeRandom)
        m_table.Generate(m_rules.enabled);
    else if (m_mode == kModeFile)
        ReadSequence();
    m_machine.Load(services, EndCaps());
    std::array<uint32_t, SequenceBoard::kIconImages> images{};
    for (size_t i = 0; i < m_icons.size(); ++i) {
        m_icons[i].Load(services, Seq::kIconImages[i].name, Seq::kIconImages[i].path, false);
        images[i] = m_icons[i].GlName();
    }
    m_board.SetIconImages(images);
    m_cue.LoadStream(services, Seq::kTimeRunningOut.name, Seq::kTimeRunningOut.path, PieceSound::kPlayOnce);
    m_fanfare.LoadStream(services, Seq::kGameWin.name, Seq::kGameWin.path, PieceSound::kPlayOnce);
    m_board.LoadSounds(services);
    m_noOptOut.Load(services, Seq::kNoOptOut.name, Seq::kNoOptOut.path, PieceSound::kPlayOnce);
    m_board.FindElements(services.movies);
    m_screenWidth = IniFile::ReadInt(kSequenceSettingsFile, "Video", "Width", 640);
    m_screenHeight = IniFile::ReadInt(kSequenceSettingsFile, "Video", "Height", 480);
    ReadControls(services.input);
}

void SequenceGame::Unload(const EngineServices& services)
{
    PreUnload(services);
    m_machine.Release(services);
    for (PieceTexture& icon : m_icons)
        icon.Release(services);
    for (PieceSound* sound : {&m_cue, &m_fanfare}) {
        sound->Stop(services.sounds);
        sound->Release(services);
    }
    m_board.ReleaseSounds(services);
    m_noOptOut.Stop(services.sounds);
    m_noOptOut.Release(services);
    ShowPlayMovies(services.movies, false);
    // ShowPlayMovies covers the red circle but not the yellow and green ones, so they are hidden
    // by name here.
    for (const std::string_view circle : {Seq::kYellowCircleMovie.name, Seq::kGreenCircleMovie.name})
        services.movies.HideMovie(circle);
    m_board.Forget();
    m_screens.Forget();
}

bool SequenceGame::Collide(Vector3& hero, SoundManager&)
{
    bool inZone = false;
    const bool raised = m_machine.Collide(m_position, m_heading, hero, inZone);
    // Only the waiting state turns a stand in the zone into a request, so touching it later does
    // not start the game over.
    if (inZone && m_gameState == kWaiting)
        m_startRequest = true;
    return raised;
}

// Activate stops the game's time and Deactivate lets it run on, so a pause maps to Activate in
// PauseClocks. Without the stop the time limit would go on running out during a pause.
void SequenceGame::Activate()
{
    m_board.PauseClocks(true);
    m_playClock.Pause();
}

void SequenceGame::Deactivate()
{
    m_board.PauseClocks(false);
    m_playClock.Resume();
}

void SequenceGame::PauseClocks(bool paused)
{
    if (paused)
        Activate();
    else
        Deactivate();
}

bool SequenceGame::HandleClassMessage(const GameMessage& message)
{
    if (message.id == Block().Id(kStartOffset))
        m_startRequest = true;
    return true;
}

void SequenceGame::BeforeMove(const EngineServices&)
{
    if (!m_startRequest)
        return;
    m_gameState = kFlash;
    // The request is cleared as it is taken. Left set, it would throw the game back to the flash
    // on every update.
    m_startRequest = false;
}

// The first match wins, so the order matters. Up and right held together also satisfy the tests
// for up and for right alone, which is why the diagonals come first. Jump and Cam are read last,
// so a held direction hides them.
std::optional<SequenceIcon> SequenceGame::ReadPress(const InputDevice& input) const
{
    const bool keyboard = Bindings().controlType != ControlBindings::kJoystick;
    const float fb = ForwardBackwardValue();
    const float lr = LeftRightValue();
    const float hat = input.GetJoystickPov();
    const auto key = [&input, keyboard](int action) { return keyboard && input.IsKeyDown(action); };
    const auto stick = [keyboard](bool held) { return !keyboard && held; };
    constexpr int kUp = InputDevice::kActionForward, kDown = InputDevice::kActionBackward;
    constexpr int kLeft = InputDevice::kActionTurnLeft, kRight = InputDevice::kActionTurnRight;
    // Forward is negative on the stick's axis. The hat gives degrees clockwise from up, so 45 is
    // up-right. Its diagonals count in both control modes, its straight directions only with the
    // joystick selected, as those tests sit inside stick().
    if ((key(kUp) && key(kRight)) || stick(fb < -kStickDiagonal && lr > kStickDiagonal) || hat == 45.0f)
        return SequenceIcon::UpRight;
    if ((key(kDown) && key(kRight)) || stick(fb > kStickDiagonal && lr > kStickDiagonal) || hat == 135.0f)
        return SequenceIcon::DownRight;
    if ((key(kDown) && key(kLeft)) || stick(fb > kStickDiagonal && lr < -kStickDiagonal) || hat == 225.0f)
        return SequenceIcon::DownLeft;
    if ((key(kUp) && key(kLeft)) || stick(fb < -kStickDiagonal && lr < -kStickDiagonal) || hat == 315.0f)
        return SequenceIcon::UpLeft;
    if (key(kUp) || stick(fb < -kStickStraight || hat == 0.0f))
        return SequenceIcon::Up;
    if (key(kDown) || stick(fb > kStickStraight || hat == 180.0f))
        return SequenceIcon::Down;
    if (key(kRight) || stick(lr > kStickStraight || hat == 90.0f))
        return SequenceIcon::Right;
    if (key(kLeft) || stick(lr < -kStickStraight || hat == 270.0f))
        return SequenceIcon::Left;
    if (input.IsKeyDown(InputDevice::kActionJump))
        return SequenceIcon::Unhappy;
    if (input.IsKeyDown(InputDevice::kActionCam))
        return SequenceIcon::Smiley;
    return std::nullopt;
}

void SequenceGame::PlayFrame(const EngineServices& services)
{
    MovieStage& movies = services.movies;
    const float fps = services.frameRate.GetFPS();
    if (m_gameState >= kFirstDoor)
        m_machine.SinkShadow();
    // These are separate ifs in rising state order, so one update can run through several states
    // whose work is done at once. A state that must wait returns instead. A block moved above its
    // predecessor would run an update late.
    if (m_gameState == kFlash) {
        ReplayMovie(movies, MovieNames::kBlackFlash, "BLACK_FLASH");
        m_flashTimer.Start();
        m_gameState = kFreeze;
    }
    if (m_gameState == kFreeze) {
        // The two times are tested one after the other, so an update that leaps past both still
        // freezes the camera before the hero's controls are taken.
        if (m_flashTimer.ElapsedMs() > kFlashFreezeMs) {
            FreezeCamera(services.cameras, true);
            if (LevelHero* hero = GetHero())
                hero->ResetToIdleAnimation();
        }
        if (m_flashTimer.ElapsedMs() <= kFlashDoneMs)
            return;
        SetHeroControl(false);
        m_gameState = kApproach;
    }
    if (m_gameState == kApproach)
        Approach(services);
    if (m_gameState == kSwoop) {
        m_machine.Swoop(fps);
        const Camera* camera = services.cameras.GetActiveCamera();
        if (!camera || camera->IsGliding())
            return;
        m_gameState = kHop;
    }
    if (m_gameState == kHop) {
        // Collision goes off while the hero is carried about, and comes back in the last step of
        // Win or in OptOut.
        if (GameObjectManager* manager = Manager())
            manager->SetCollisionEnabled(false);
        if (!m_machine.Hop(m_position, m_heading, fps, GetHero()))
            return;
        m_gameState = kFirstDoor;
    }
    if (m_gameState >= kFirstDoor && m_gameState <= kLastDoor)
        OpenDoors(services);
    if (m_gameState == kPlay)
        Play(services);
    if (m_gameState >= kWon && m_gameState <= kGiveBack)
        Win(services);
    if (m_gameState >= kLost && m_gameState <= kLoseChoice)
        Lose(services);
}

void SequenceGame::Approach(const EngineServices& services)
{
    m_machine.StartApproach(m_position, m_heading, services.cameras, GetHero());
    ShowInGameGui(services.movies, false);
    m_screens.FindWinTexts(services.movies);
    m_gameState = kSwoop;
}

void SequenceGame::OpenDoors(const EngineServices& services)
{
    m_machine.Bob(m_position, services.frameRate.GetFPS(), m_board.Gauge(), GetHero());
    // Even states start a door, odd ones wait for it. State 25 gives door (25 - 20) / 2 = 2 with
    // remainder 1, so the third door is being waited for. Once it is open, the loop starts the
    // next door in the same update.
    while (m_gameState < kLastDoor) {
        const size_t door = static_cast<size_t>(m_gameState - kFirstDoor) / 2;
        const bool starting = (m_gameState - kFirstDoor) % 2 == 0;
        if (starting)
            m_machine.StartDoor(door);
        else if (!m_machine.DoorOpen(door))
            return;
        ++m_gameState;
    }
    MovieStage& movies = services.movies;
    m_machine.StartDoor(SequenceMachine::kDoors - 1);
    movies.HideMovie(MovieNames::kBlackIn33);
    movies.ShowMovie(MovieNames::kBlackOut33);
    ShowPlayMovies(movies, true);
    LayOut(services);
    m_playClock.Restart();
    // LayOut sets the state to kHop, so the change to kPlay has to follow it.
    m_gameState = kPlay;
}

// The start of every attempt: the same sequence from its first step, the gauge in the
// middle, the cue ready to sound again.
void SequenceGame::LayOut(const EngineServices& services)
{
    m_machine.ReadyDoors();
    // This value matters on a restart. The hop's phase is still past its end, so the next update
    // seats the hero at once and goes on to OpenDoors, which shows the play movies again and
    // restarts the clock.
    m_gameState = kHop;
    m_table.Rewind();
    m_board.LayOut(services.movies);
    m_cuePlayed = false;
}

void SequenceGame::Play(const EngineServices& services)
{
    SequenceBoard::Step step;
    step.fps = services.frameRate.GetFPS();
    step.speed = m_speed;
    step.spacing = m_spacing;
    step.screenWidth = static_cast<float>(m_screenWidth);
    step.playElapsedMs = m_playClock.ElapsedMs();
    step.timeLimitMs = m_timeLimitMs;
    step.press = ReadPress(services.input);
    const bool played = m_mode == kModeFile || m_mode == kModeRandom;
    m_board.Play(step, m_rules, played ? &m_table : nullptr, services.sounds);
    m_machine.Bob(m_position, step.fps, m_board.Gauge(), GetHero());

    const double timeLeft = m_timeLimitMs - m_playClock.ElapsedMs();
    // The cue comes once an attempt, as the flag is set even when no sound was loaded. With a
    // limit of 90000 ms it sounds just after 62000 ms of play; a limit under 28000 ms brings it on
    // the first update.
    if (timeLeft < kCueMarginMs && !m_cuePlayed) {
        if (m_cue.Id() != 0)
            services.sounds.PlaySound(m_cue.Id());
        m_cuePlayed = true;
    }
    if (timeLeft <= 0.0 || m_board.Gauge() <= SequenceBoard::kGaugeLost) {
        m_cue.Stop(services.sounds);
        m_gameState = kLost;
    }
    // The win is tested after the loss and overwrites its state, so a gauge that reaches the top
    // in the very update in which the time runs out still wins.
    if (m_board.Gauge() >= SequenceBoard::kGaugeWon) {
        m_cue.Stop(services.sounds);
        if (m_fanfare.Id() != 0)
            services.sounds.PlaySound(m_fanfare.Id());
        // The cut changes the limit itself, before the win score is worked out: 90000 ms becomes
        // 85500 ms, and the score counts against that.
        m_timeLimitMs *= kWinCut;
        m_gameState = kWon;
    }
}

void SequenceGame::ShowPlayMovies(MovieStage& movies, bool shown) const
{
    const auto show = [&movies, shown](std::string_view movie) {
        if (shown)
            movies.ShowMovie(movie);
        else
            movies.HideMovie(movie);
    };
    for (const std::string_view movie : kPlayMovies)
        show(movie);
    for (unsigned n = 1; n <= Seq::kIconMovies; ++n)
        show(SequenceBoard::IconMovie(n - 1));
    show(Seq::kRedCircleMovie.name);
    if (!shown) {
        movies.HideMovie(MovieNames::kBlackIn33);
        movies.HideMovie(MovieNames::kBlackOut33);
    }
}

// Carries a won game from the closing doors to the award. States that do their work once fall
// through to the next; the descent, the one-second wait and the wait for Continue hold the chain
// by returning.
void SequenceGame::Win(const EngineServices& services)
{
    MovieStage& movies = services.movies;
    if (m_gameState == kWon) {
        m_machine.CloseDoors();
        ShowPlayMovies(movies, false);
        m_gameState = kOutro;
    }
    if (m_gameState == kOutro) {
        m_machine.StartDescent();
        m_gameState = kDescent;
    }
    if (m_gameState == kDescent) {
        if (!m_machine.Descend(m_position, services.frameRate.GetFPS(), GetHero()))
            return;
        m_gameState = kWinFade;
    }
    if (m_gameState == kWinFade) {
        movies.HideMovie(MovieNames::kContinue);
        PuzzleEndScreens::FadeOut(movies);
        m_outroTimer.Start();
        m_gameState = kWinWait;
    }
    if (m_gameState == kWinWait) {
        if (m_outroTimer.ElapsedMs() <= kWinScreenMs)
            return;
        // The score has to be worked out here, since the award in kGiveBack takes its total from
        // m_score.
        ShowWinScore();
        movies.ShowMovie(MovieNames::kPuzzleWin);
        movies.ShowMovie(MovieNames::kContinue);
        movies.ShowMovie(MovieNames::kCursor);
        m_gameState = kContinueWait;
    }
    if (m_gameState == kContinueWait) {
        if (!PuzzleEndScreens::ContinuePressed(services.input, movies))
            return;
        for (const std::string_view movie : {MovieNames::kPuzzleWin, MovieNames::kContinue,
                                             MovieNames::kBlackOut, MovieNames::kCursor})
            movies.HideMovie(movie);
        ShowInGameGui(movies, true);
        PuzzleEndScreens::FadeIn(movies);
        PuzzleEndScreens::ClearPress(services.input);
        m_gameState = kGiveBack;
    }
    if (m_gameState == kGiveBack) {
        PuzzleEndScreens::ClearPress(services.input);
        FreezeCamera(services.cameras, false);
        SetHeroControl(true);
        AwardPoints(m_score.Total(), services);
        if (GameObjectManager* manager = Manager())
            manager->SetCollisionEnabled(true);
        PostCompletionNow();
        m_gameState = kDone;
    }
}

void SequenceGame::Lose(const EngineServices& services)
{
    if (m_gameState == kLost) {
        ShowPlayMovies(services.movies, false);
        m_gameState = kLostPause;
    }
    if (m_gameState == kLostPause)
        m_gameState = kFall;
    if (m_gameState == kFall) {
        if (!m_machine.Fall(m_position, services.frameRate.GetFPS(), GetHero()))
            return;
        m_gameState = kLoseFade;
    }
    if (m_gameState == kLoseFade) {
        PuzzleEndScreens::FadeOut(services.movies);
        m_gameState = kLoseChoice;
    }
    if (m_gameState == kLoseChoice)
        LoseChoice(services);
}

// Runs on every update while the lose screen is up. Restart is asked first, so it wins if both
// choices are pressed. A refused opt-out leaves the state alone, and the refusal sound is not
// begun again while it is playing.
void SequenceGame::LoseChoice(const EngineServices& services)
{
    MovieStage& movies = services.movies;
    ShowWinScore();
    movies.ShowMovie(MovieNames::kPuzzleLose);
    movies.ShowMovie(MovieNames::kCursor);
    const auto hideLoseScreen = [&movies] {
        for (const std::string_view movie : {MovieNames::kPuzzleLose, MovieNames::kBlackOut,
                                             MovieNames::kCursor})
            movies.HideMovie(movie);
    };
    if (PuzzleEndScreens::RestartPressed(services.input, movies)) {
        hideLoseScreen();
        LayOut(services);
        return;
    }
    if (!PuzzleEndScreens::OptOutPressed(services.input, movies))
        return;
    if (!TakeOptOut()) {
        if (!m_noOptOut.IsPlaying(services.sounds))
            m_noOptOut.Play(services.sounds, kNoOptOutVolume);
        return;
    }
    hideLoseScreen();
    OptOut(services);
}

// Ends the game without points. The doors jump shut instead of playing their closing, and the hero
// is put at the machine's own position, because the fall has left it below.
void SequenceGame::OptOut(const EngineServices& services)
{
    FreezeCamera(services.cameras, false);
    SetHeroControl(true);
    m_machine.SnapDoorsShut();
    if (LevelHero* hero = GetHero())
        hero->SetPosition(m_position.x, m_position.y, m_position.z);
    ShowInGameGui(services.movies, true);
    PuzzleEndScreens::FadeIn(services.movies);
    PuzzleEndScreens::ClearPress(services.input);
    services.input.SetKeyState(InputDevice::kActionCam, 0);
    m_gameState = kDone;
    if (GameObjectManager* manager = Manager())
        manager->SetCollisionEnabled(true);
    PostCompletion(services, kCompletionDelayMs);
}

// Reads the play clock at the moment of the call, so LoseChoice, which calls this on every update,
// writes a fresh score each time.
void SequenceGame::ShowWinScore()
{
    m_score = PuzzleWinScore::Compute(WholeMs(m_timeLimitMs), 0, WholeMs(m_playClock.ElapsedMs()), kTimeRate,
                                      kBonusRate);
    m_screens.WriteScore(m_score);
}

bool SequenceGame::BatShown() const
{
    // The first range takes in the door states 20 to 34. The bat is gone during a win and on the
    // lose screen, and comes back with kHop on a restart.
    return (m_gameState >= kApproach && m_gameState <= kPlay) || (m_gameState >= kLost && m_gameState <= kLoseFade);
}

void SequenceGame::RenderPlain(const EngineServices& services)
{
    const Colour& c = GetColour();
    const float colour[4] = {c.r, c.g, c.b, c.a};
    m_machine.DrawPlain(services, m_position, m_heading, BatShown(), IsPaused(), colour);
}

void SequenceGame::RenderBlended(const EngineServices& services)
{
    const Colour& c = GetColour();
    const float colour[4] = {c.r, c.g, c.b, c.a};
    m_machine.DrawBlended(services, m_position, m_heading, BatShown(), IsPaused(), colour);
}

void SequenceGame::DrawOnMap(Texman&, InputDevice&, CameraList&)
{
    DrawPathOnMap(1);
}
