/*
 * Runs a puzzle in which the hero is walked block by block along a path, with a round of arrows in
 * a distant arena after each of the first six arrivals. PlayFrame drives it through m_stage: Open,
 * Cascade, Cross and Close each act when the stage holds one of their codes, and hand on by
 * writing the next. Collide and HandleClassMessage feed the same stage, from the hero's place or
 * from a message. m_waves judges the answers, m_view holds the block frames the steps wait for,
 * and m_stageClock times the pauses.
 */
#include "Glowmarsh/objects/minigames/RotatingWalkway.h"

#include <string>

#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/piece/QuarterTurn.h"
#include "Glowmarsh/objects/minigames/PuzzleShadow.h"
#include "Glowmarsh/objects/minigames/PuzzleEndScreens.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"
#include "torvStatic/View/Frustum.h"

namespace {

namespace Walk = MiniGameContent::Walkway;
using Arrow = WalkwayWaves::Arrow;
using Verdict = WalkwayWaves::Verdict;

// The class's own ids past the common scheme: the start and the finish, then the
// arrivals on blocks 1 to 7.
constexpr int32_t kFinishOffset = 11;
constexpr int32_t kFirstArrivalOffset = 16;

// The stage machine (see the header for the named ones). Per block n (1-7) the walk
// onto it, the arrival on it and, for the block before, the turn back of block n.
constexpr int32_t kPlaceHero = 3;
// The code after the cascade's last. Block k waits in 2k and turns in 2k + 1, so block 2 uses 4
// and 5, block 7 uses 14 and 15, and 16 follows.
constexpr int32_t kCascadeWait = 16;
constexpr int32_t kPauseStage = 17;
constexpr int32_t kFirstBack = 18;
// The way into the arena is shared by blocks 1 to 6. These codes do not tell which block it began
// from, so Cross saves the arrival code in m_launchingStage first.
constexpr int32_t kBlackOut = 75;
constexpr int32_t kIntoArena = 76;
constexpr int32_t kBlackIn = 77;
// WalkStage(7) and ArrivalStage(7) written out; they have to change with the formula below or with
// kBlocks.
constexpr int32_t kLastWalk = 55;
constexpr int32_t kLastArrival = 56;
// Six codes to a block: block 3 turns back in 30, is walked onto in 31 and reached in 32.
// ReturnToBlock relies on this spacing, as 32 + 4 = 36 must be the turn back of block 4.
constexpr int32_t WalkStage(int block) { return 19 + 6 * (block - 1); }
constexpr int32_t ArrivalStage(int block) { return WalkStage(block) + 1; }
constexpr int32_t TurnBackStage(int block) { return WalkStage(block) - 1; }  // blocks 2-7: 24 ... 54
// The closing cascade: blocks 5 to 1 turn back, each once the one before is at rest.
struct Closing {
    // `turn` sets the block moving, `wait` holds until it is at rest, and `next` is the `turn` of
    // the following row.
    int32_t turn, wait, next;
    int block;
};
constexpr int32_t kCloseStart = 66;
constexpr int32_t kCloseEnd = 74;
// Blocks 6 and 7 need no row. Cross turns block n - 2 away when block n comes back, so by the end
// blocks 1 to 5 are away and the last two at rest. The final row waits in kCloseEnd, which Close
// handles after its loop.
constexpr Closing kClosingSteps[] = {
    {kCloseStart, 67, 68, 5}, {68, 69, RotatingWalkway::kClosing, 4}, {RotatingWalkway::kClosing, 70, 71, 3},
    {71, 72, 73, 2}, {73, kCloseEnd, kCloseEnd, 1},
};

constexpr int32_t kRestFrame = RotatingWalkwayView::kRestFrame;
constexpr int32_t kAwayFrame = RotatingWalkwayView::kAwayFrame;
constexpr int32_t kNextBlockFrame = RotatingWalkwayView::kNextBlockFrame;

constexpr double kPlaceHeroMs = 250.0;
constexpr double kPauseMs = 2000.0;
// This and kBlackInMs count from the same start of the clock: the hero is moved after one second
// and the picture comes back after two.
constexpr double kIntoArenaMs = 1000.0;
constexpr double kBlackInMs = 2000.0;
constexpr double kBackToBlockMs = 2000.0;
// This and kFlashMs both count from the entry to kFlash, so the camera is released while the flash
// movie is still up.
constexpr double kCameraBackMs = 250.0;
constexpr double kFlashMs = 1000.0;
constexpr float kWalkMs = 2000.0f;
constexpr HeroState kHeroStanding = HeroState::Normal;

constexpr float kGoodVolume = 50.0f;
constexpr float kBadVolume = 50.0f;
constexpr float kRotationVolume = 100.0f;

// The layout at heading 0: x across the path, z along it; the start platform at +z,
// the blocks toward -z.
constexpr float kBlockLeft = -3.125f, kBlockRight = 3.125f, kBlockHeight = 2.0f;
// Each pair is the lowest and highest z. From the second on, a block is 1.25 deep with a gap of
// 1.25 before it, which puts the blocks 2.5 apart.
constexpr std::array<std::array<float, 2>, RotatingWalkway::kBlocks> kBlockZ{{
    {0.625f, 1.275f},  // the first block is shallower than the rest
    {-1.875f, -0.625f},
    {-4.375f, -3.125f},
    {-6.875f, -5.625f},
    {-9.375f, -8.125f},
    {-11.875f, -10.625f},
    {-14.375f, -13.125f},
}};
const RotatingWalkway::Box kWalkwayStartBox{{kBlockLeft, 0.0f, 3.75f}, {kBlockRight, kBlockHeight, 5.0f}};
// The middle of the start box along z: (3.75 + 5.0) / 2.
constexpr float kStartPlatform = 4.375f;
constexpr float kWalkwayViewAhead = 6.25f;  // the visibility sphere's centre along the path
// The walk ends this far inside the block's far edge.
constexpr float kWalkInset = 0.5f;
// The arena, high above the level, about the walk destination (offsets at heading 0).
constexpr float kArenaHeight = 1000.0f;
// The pairs are x and z, turned by the heading and added to the walk destination. The height is
// not added to anything: the hero is put at y 1000 and the eye at 1003.5, however high the walkway
// lies.
constexpr float kArenaHero[2] = {1.25f, 2.25f};
constexpr float kArenaEye[2] = {4.0f, 5.5f};
constexpr float kArenaEyeRise = 3.5f;
constexpr float kArenaTarget[2] = {3.0f, -10.0f};
// The camera over the walkway (offsets at heading 0).
constexpr float kCameraEye[2] = {10.0f, 5.0f};
constexpr float kCameraEyeRise = 13.5f;
constexpr float kCameraTarget[2] = {0.0f, -6.25f};
constexpr float kCameraTargetRise = 1.6f;

constexpr std::string_view kBlackFlashElement = "BLACK_FLASH";
constexpr std::string_view kWideElement = "TOWIDESCREEN_ANIM";

MiniGameTraits RotatingWalkwayTraits()
{
    MiniGameTraits traits;
    traits.typeId = LevelTypeIds::kRotatingWalkway;
    traits.onState = RotatingWalkway::kOnState;
    traits.visibilityRadius = RotatingWalkway::kVisibilityRadius;
    return traits;
}

}  // namespace

RotatingWalkway::RotatingWalkway() : MiniGame(RotatingWalkwayTraits())
{
    SetState(kConstructionState);
    SetEndCaps(true);
}

// Does not look at the current stage. Collide checks it before calling, while an arrival message
// may jump here from any stage.
void RotatingWalkway::ArriveAtBlock(int block)
{
    if (block >= 1 && block <= kBlocks)
        m_stage = ArrivalStage(block);
}

// Turns the boxes in place, so calls add up; the start and block boxes begin at heading 0 as Load
// lays them.
void RotatingWalkway::TurnParts(float degrees)
{
    m_overall.Turn(degrees);
    m_start.Turn(degrees);
    for (Box& box : m_blockBoxes)
        box.Turn(degrees);
}

void RotatingWalkway::Load(const EngineServices& services)
{
    // Writes the boxes afresh at heading 0, which drops any earlier turn, so TurnParts has to come
    // after this.
    for (int n = 0; n < kBlocks; ++n)
        m_blockBoxes[static_cast<size_t>(n)] = {{kBlockLeft, 0.0f, kBlockZ[static_cast<size_t>(n)][0]},
                                                {kBlockRight, kBlockHeight, kBlockZ[static_cast<size_t>(n)][1]}};
    m_start = kWalkwayStartBox;
    m_goodHit.Load(services, Walk::kGoodHit.name, Walk::kGoodHit.path, PieceSound::kPlayOnce);
    m_badHit.Load(services, Walk::kBadHit.name, Walk::kBadHit.path, PieceSound::kPlayOnce);
    m_rotating.Load(services, Walk::kRotating.name, Walk::kRotating.path, PieceSound::kPlayOnce);
    m_view.Load(services, EndCaps());
    // Without the frame the walkway has no floor, walls, triggers or shadow.
    m_view.Outline(m_overall);
    ReadControls(services.input);
}

void RotatingWalkway::Unload(const EngineServices& services)
{
    m_view.Release(services);
    // All three sounds are stopped before the first one is released.
    for (const PieceSound* sound : {&m_goodHit, &m_badHit, &m_rotating})
        sound->Stop(services.sounds);
    for (PieceSound* sound : {&m_goodHit, &m_badHit, &m_rotating})
        sound->Release(services);
}

bool RotatingWalkway::Collide(Vector3& hero, SoundManager&)
{
    // Taken before KeepHeroOnWalkway can change `hero`. The shadow needs both: this one for its
    // size, the corrected one for its place.
    m_lastHero = hero;
    bool raised = false;
    const bool hasFrame = m_view.HasFrame();
    if (hasFrame && m_overall.Holds(m_position, hero)) {
        raised = KeepHeroOnWalkway(hero);
        // Once finished, the walkway still holds the hero up but starts nothing more.
        if (m_stage != kFinished) {
            if (m_start.Holds(m_position, hero) && m_stage == kIdle)
                RequestStart();
            // A block counts as reached only during the walk onto it, so standing on it in another
            // stage has no effect.
            for (int n = 1; n <= kBlocks; ++n)
                if (BlockBox(n).Holds(m_position, hero) && m_stage == WalkStage(n))
                    ArriveAtBlock(n);
        }
    }
    if (hasFrame)
        m_shadow.Follow(m_overall, m_position, m_lastHero, hero);
    else
        m_shadow.Hide();
    return raised;
}

bool RotatingWalkway::HandleClassMessage(const GameMessage& message)
{
    const int32_t offset = message.id - Block().Id(0);
    if (offset == kStartOffset) {
        RequestStart();
        return true;
    }
    if (offset == kFinishOffset) {
        RequestFinish();
        return true;
    }
    // Offsets 16 to 22 are blocks 1 to 7: offset 18 is block 3 and sets stage 32.
    if (offset >= kFirstArrivalOffset && offset < kFirstArrivalOffset + kBlocks) {
        ArriveAtBlock(offset - kFirstArrivalOffset + 1);
        return true;
    }
    return ForwardToManager(message);
}

void RotatingWalkway::PauseClocks(bool paused)
{
    // Both clocks stop together, so neither a wave nor a timed stage runs on during a pause.
    m_waves.Pause(paused);
    if (paused)
        m_stageClock.Pause();
    else
        m_stageClock.Resume();
}

void RotatingWalkway::AfterMoveStep()
{
    m_shadow.FollowMove(m_position);
}

void RotatingWalkway::PlayRotation(const EngineServices& services) const
{
    m_rotating.Play(services.sounds, kRotationVolume);
}

// Both offsets are turned before the camera is touched, so a heading that Turn refuses leaves it
// as it was and never half placed. At heading 0 the eye is at x + 10, y + 13.5, z + 5 and looks at
// x, y + 1.6, z - 6.25.
void RotatingWalkway::PlaceCamera(const EngineServices& services, const Vector3& around) const
{
    Camera* camera = services.cameras.GetActiveCamera();
    const QuarterTurn turn(m_heading);
    float ex = 0.0f, ez = 0.0f, tx = 0.0f, tz = 0.0f;
    if (!camera || !turn.Turn(kCameraEye, ex, ez) || !turn.Turn(kCameraTarget, tx, tz))
        return;
    camera->SetEyeXYZ(around.x + ex, around.y + kCameraEyeRise, around.z + ez);
    camera->SetTargetXYZ(around.x + tx, around.y + kCameraTargetRise, around.z + tz);
}

// The box is passed as TurnParts left it, together with the heading. At heading 0 block 2 ends at
// z -1.875, so the walk onto it stops at -1.375 from the walkway's position. False means there is
// no target and `target` should not be used.
bool RotatingWalkway::WalkTarget(int block, const Vector3& hero, Vector3& target) const
{
    const Box& box = BlockBox(block);
    return QuarterTurn(m_heading).InsideEdge(m_position, box.min, box.max, hero, kWalkInset, target);
}

// The steps run in this order, each when the stage holds its code at that moment, so a
// step that moves to a later one lets it run in the same update.
void RotatingWalkway::PlayFrame(const EngineServices& services)
{
    // The order follows the course of the game: the last walk in Cross sets kCloseStart, and Close
    // picks it up in the same update.
    Open(services);
    Cascade(services);
    Cross(services);
    Close(services);
}

void RotatingWalkway::Open(const EngineServices& services)
{
    // Control and camera are taken first; the hero is moved only after 250 ms, when the black
    // flash has been started.
    if (m_stage == kTakeOver) {
        SetHeroControl(false);
        FreezeCamera(services.cameras, true);
        ShowInGameGui(services.movies, false);
        ReplayMovie(services.movies, MovieNames::kBlackFlash, kBlackFlashElement);
        ReplayMovie(services.movies, MovieNames::kToWideScreen, kWideElement);
        m_stageClock.Start();
        m_stage = kPlaceHero;
    }
    if (m_stage == kPlaceHero && m_stageClock.ElapsedMs() > kPlaceHeroMs) {
        float x = 0.0f, z = 0.0f;
        const float platform[2] = {0.0f, kStartPlatform};
        if (LevelHero* hero = GetHero()) {
            hero->SetState(kHeroStanding, services);
            if (QuarterTurn(m_heading).Turn(platform, x, z))
                hero->SetPosition(m_position.x + x, m_position.y, m_position.z + z);
            hero->SetHeading(m_heading);
            // Centred on where Collide last saw the hero, not on the platform spot he has just
            // been given.
            PlaceCamera(services, m_lastHero);
        }
        m_view.TurnAway(1);
        PlayRotation(services);
        m_stage = kPlaceHero + 1;
    }
}

void RotatingWalkway::Cascade(const EngineServices& services)
{
    // Block k starts turning away once block k - 1 has reached frame 5.
    for (int k = 2; k <= kBlocks; ++k) {
        // Both codes pass in one update: 4 becomes 5, block 2 is turned and the stage is 6, where
        // the next round of the loop waits on block 2.
        if (m_stage == 2 * k && m_view.BlockFrame(k - 1) >= kNextBlockFrame)
            m_stage = 2 * k + 1;
        if (m_stage == 2 * k + 1) {
            m_view.TurnAway(k);
            PlayRotation(services);
            m_stage = 2 * k + 2;
        }
    }
    // The last block to leave stands for them all. The pause that follows begins only when it is
    // fully away.
    if (m_stage == kCascadeWait && m_view.BlockFrame(kBlocks) >= kAwayFrame) {
        m_stageClock.Start();
        m_stage = kPauseStage;
    }
    if (m_stage == kPauseStage && m_stageClock.ElapsedMs() > kPauseMs)
        m_stage = kFirstBack;
    if (m_stage == kFirstBack) {
        m_view.TurnBack(1);
        PlayRotation(services);
        m_stage = WalkStage(1);
    }
}

void RotatingWalkway::WalkOnto(int block)
{
    LevelHero* hero = GetHero();
    // Called on every update of the walk stage, so it simply tries again until the block is at
    // rest and a hero is there. m_walkStarted keeps the walk from being ordered anew each time;
    // the arrival steps clear it for the next block.
    if (m_view.BlockFrame(block) != kRestFrame || !Manager() || !hero || m_walkStarted)
        return;
    Vector3 target;
    if (!WalkTarget(block, hero->GetPosition(), target))
        return;
    hero->WalkTo(target.x, target.y, target.z, kWalkMs);
    m_walkDestination = target;
    m_walkStarted = true;
}

void RotatingWalkway::Cross(const EngineServices& services)
{
    if (m_stage == WalkStage(1))
        WalkOnto(1);
    // An arrival message can lead here without Open having run, so the camera and the hero's
    // control are taken again.
    if (m_stage == ArrivalStage(1)) {
        FreezeCamera(services.cameras, true);
        m_walkStarted = false;
        SetHeroControl(false);
        m_launchingStage = m_stage;
        m_stage = kBlackOut;
    }
    Arena(services);
    PlayWave(services);
    // Asked in every stage and after PlayWave, so a press made in the same update is judged before
    // the time runs out.
    if (m_waves.TimeOut())
        m_badHit.Play(services.sounds, kBadVolume);
    ReturnToBlock(services);
    for (int block = 2; block <= kBlocks; ++block) {
        if (m_stage == TurnBackStage(block)) {
            m_view.TurnBack(block);
            // Block n - 1 is left alone because the hero is standing on it; the one behind him
            // goes. For block 3 that is block 1.
            if (block > 2)
                m_view.TurnAway(block - 2);
            PlayRotation(services);
            m_stage = WalkStage(block);
        }
        if (block == kBlocks)
            break;
        if (m_stage == WalkStage(block))
            WalkOnto(block);
        if (m_stage == ArrivalStage(block)) {
            m_walkStarted = false;
            m_launchingStage = m_stage;
            m_stage = kBlackOut;
        }
    }
    // The last block starts no wave. Its arrival has no step of its own, so it goes on
    // as the walk onto it does rather than leaving the walkway there for good.
    if ((m_stage == kLastWalk || m_stage == kLastArrival) && m_view.BlockFrame(kBlocks) == kRestFrame) {
        WalkOnto(kBlocks);
        m_stage = kCloseStart;
    }
}

// Takes the hero from the block to the arena behind a black screen. A missing hero or manager
// skips the move but not the stages, so the wave begins all the same.
void RotatingWalkway::Arena(const EngineServices& services)
{
    MovieStage& movies = services.movies;
    if (m_stage == kBlackOut) {
        PuzzleEndScreens::FadeOut(movies);
        movies.ShowMovie(MovieNames::kCursor);
        m_stageClock.Start();
        m_stage = kIntoArena;
    }
    if (m_stage == kIntoArena && m_stageClock.ElapsedMs() > kIntoArenaMs) {
        LevelHero* hero = GetHero();
        float hx = 0.0f, hz = 0.0f, ex = 0.0f, ez = 0.0f, tx = 0.0f, tz = 0.0f;
        if (Manager() && hero) {
            // Off for the whole stay in the arena; ReturnToBlock switches it on again as it puts
            // the hero back.
            Manager()->SetCollisionEnabled(false);
            const Vector3& d = m_walkDestination;
            const QuarterTurn turn(m_heading);
            if (turn.Turn(kArenaHero, hx, hz) && turn.Turn(kArenaEye, ex, ez) && turn.Turn(kArenaTarget, tx, tz)) {
                hero->SetPosition(d.x + hx, kArenaHeight, d.z + hz);
                if (Camera* camera = services.cameras.GetActiveCamera()) {
                    camera->SetEyeXYZ(d.x + ex, kArenaHeight + kArenaEyeRise, d.z + ez);
                    camera->SetTargetXYZ(d.x + tx, kArenaHeight, d.z + tz);
                }
            }
        }
        m_stage = kBlackIn;
    }
    // The clock was not restarted after the move, so this comes about one second later and not
    // two.
    if (m_stage == kBlackIn && m_stageClock.ElapsedMs() > kBlackInMs) {
        movies.HideMovie(MovieNames::kBlackOut);
        PuzzleEndScreens::FadeIn(movies);
        movies.ShowMovie(MovieNames::kCursor);
        m_overlayOn = true;
        m_waves.Begin();
        m_stage = kArrowWave;
    }
}

void RotatingWalkway::PlayWave(const EngineServices& services)
{
    if (m_stage != kArrowWave)
        return;
    // A wave past the sixth (the arrival messages sent again) has no arrows and no
    // target: the hero goes straight back to the block.
    if (!m_waves.HasRow()) {
        m_stage = kBackToBlock;
        m_stageClock.Start();
        return;
    }
    if (const std::optional<Arrow> arrow = m_waves.NextArrow()) {
        const Walk::ArrowMovie& movie = Walk::kArrowMovies[static_cast<size_t>(*arrow)];
        ReplayMovie(services.movies, movie.name, movie.element);
    }
    // Judged on every update of the wave, whether or not a new arrow has just been sent.
    ScoreAnswer(m_waves.Judge(ReadPresses(services.input)), services);
}

// A bad answer costs only its sound here and the wave goes on. A good one ends the wave when it
// was the last needed, and starts the clock that ReturnToBlock waits on.
void RotatingWalkway::ScoreAnswer(Verdict verdict, const EngineServices& services)
{
    switch (verdict) {
    case Verdict::None: return;
    case Verdict::Bad: m_badHit.Play(services.sounds, kBadVolume); return;
    case Verdict::Good:
        m_goodHit.Play(services.sounds, kGoodVolume);
        if (m_waves.IsWon()) {
            m_stage = kBackToBlock;
            m_stageClock.Start();
        }
        return;
    }
}

WalkwayWaves::Presses RotatingWalkway::ReadPresses(const InputDevice& input) const
{
    // In joystick mode a bound button counts as a direction too: PU2 up, Jump down, PU1
    // left, Cam right; and a hat off centre and off a direction's own angle (a
    // diagonal) spoils that direction's answer.
    static constexpr std::array<Direction, 4> kDirections{Direction::Forward, Direction::Backward, Direction::Left,
                                                          Direction::Right};
    // In the order of kDirections, as is `buttons` below; one index reads all three, so they must
    // change together.
    static constexpr std::array<float, 4> kHatAngles{0.0f, 180.0f, 270.0f, 90.0f};
    const ControlBindings& bindings = Bindings();
    const bool joystick = bindings.controlType == ControlBindings::kJoystick;
    const std::array<uint8_t, 4> buttons{bindings.pu2Button, bindings.jumpButton, bindings.pu1Button,
                                         bindings.camButton};
    std::array<bool, 4> down{};
    for (size_t i = 0; i < down.size(); ++i)
        down[i] = IsDirectionDown(kDirections[i], input) || (joystick && input.IsJoystickButtonDown(buttons[i]));
    const float hat = input.GetJoystickPov();
    WalkwayWaves::Presses presses{};
    for (size_t i = 0; i < presses.size(); ++i) {
        presses[i].down = down[i];
        for (size_t j = 0; j < down.size(); ++j)
            presses[i].other = presses[i].other || (j != i && down[j]);
        // The angles are compared exactly. A hat at 90 marks every direction but Right, and a hat
        // at 45 marks all four.
        if (joystick && hat != kHatAngles[i] && hat != InputDevice::kPovCentred)
            presses[i].other = true;
    }
    return presses;
}

// Undoes what Arena set up, two seconds after the wave ended. Collision comes back before the hero
// is returned to the spot he had walked to, and the camera is centred on that spot.
void RotatingWalkway::ReturnToBlock(const EngineServices& services)
{
    if (m_stage != kBackToBlock || m_stageClock.ElapsedMs() <= kBackToBlockMs)
        return;
    m_waves.NextWave();
    m_overlayOn = false;
    LevelHero* hero = GetHero();
    if (Manager() && hero) {
        Manager()->SetCollisionEnabled(true);
        hero->SetPosition(m_walkDestination.x, m_walkDestination.y, m_walkDestination.z);
        PlaceCamera(services, m_walkDestination);
    }
    // Arrival on block n leads to the turn back of block n + 1.
    m_stage = m_launchingStage + 4;
}

void RotatingWalkway::Close(const EngineServices& services)
{
    // One pass in table order, so a row that reaches its `next` lets the following row start in
    // the same update.
    for (const Closing& step : kClosingSteps) {
        if (m_stage == step.turn) {
            PlayRotation(services);
            const bool away = m_view.BlockFrame(step.block) == kAwayFrame;
            if (away)
                m_view.TurnBack(step.block);
            // The first waits for its block; the rest move on whether it turned or not.
            if (away || step.turn != kCloseStart)
                m_stage = step.wait;
        }
        // The last row is left out because its `wait` and `next` are the same code; the step after
        // the loop watches block 1 instead.
        if (m_stage == step.wait && step.wait != kCloseEnd && m_view.BlockFrame(step.block) == kRestFrame)
            m_stage = step.next;
    }
    // Runs once, as it leaves kCloseEnd at once. It gives back what Open took, except the camera,
    // which stays frozen a little longer.
    if (m_stage == kCloseEnd && m_view.BlockFrame(1) == kRestFrame) {
        if (Manager() && GetHero())
            SetHeroControl(true);
        services.movies.HideMovie(MovieNames::kToWideScreen);
        ReplayMovie(services.movies, MovieNames::kBlackFlash, kBlackFlashElement);
        ShowInGameGui(services.movies, true);
        services.movies.ShowMovie(MovieNames::kCursor);
        m_stage = kFlash;
        PostCompletion(services, kCompletionDelayMs);
        m_stageClock.Start();
    }
    // The release is repeated on each update from 250 ms until the flash ends at 1000 ms.
    if (m_stage == kFlash) {
        if (m_stageClock.ElapsedMs() > kCameraBackMs)
            FreezeCamera(services.cameras, false);
        if (m_stageClock.ElapsedMs() > kFlashMs) {
            services.movies.HideMovie(MovieNames::kBlackFlash);
            m_stage = kFinished;
        }
    }
}

bool RotatingWalkway::InView(const Frustum& frustum) const
{
    // The arena lies far from the walkway: its overlay is drawn whatever the view.
    if (m_stage == kArrowWave || m_stage == kBackToBlock)
        return true;
    const float ahead[2] = {0.0f, -kWalkwayViewAhead};
    float x = 0.0f, z = 0.0f;
    // With no centre to test, the walkway is drawn rather than culled.
    if (!QuarterTurn(m_heading).Turn(ahead, x, z))
        return true;
    return frustum.IsSphereVisible(m_position.x + x, m_position.y, m_position.z + z, VisibilityRadius());
}

PiecePlacement RotatingWalkway::ViewPlacement() const
{
    return {m_position, m_heading, GetColour()};
}

void RotatingWalkway::RenderPlain(const EngineServices& services)
{
    // The waves are passed only between the fade into the arena and the return to the block;
    // otherwise the view gets null.
    m_view.DrawPlain(services, ViewPlacement(), m_shadow.Shown(), !IsPaused(), m_overlayOn ? &m_waves : nullptr);
}

void RotatingWalkway::RenderBlended(const EngineServices& services)
{
    m_view.DrawBlended(services, ViewPlacement(), m_shadow, !IsPaused());
}

void RotatingWalkway::DrawOnMap(Texman&, InputDevice&, CameraList&)
{
    DrawPathOnMap(2);
}
