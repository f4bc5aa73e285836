/*
 * Plays one sequence of a camera file at a time, as a state machine that Update drives.
 * StartSequence picks the sequence and its first shot and requests the start; the next update that
 * gets past the parity and pause checks runs Begin, the fade and the first Play. Play advances the
 * sequence's and the shot's clock, ends a step that is due and places the active camera. The last
 * step's end or a skip leads to a fade and, a second later, to FadeBack, which returns the
 * controls. The play clocks live in the records of m_file, so these must stay loaded while a
 * sequence plays.
 */
#include "Glowmarsh/objects/scripting/CineCamera.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "Base/AsciiCase.h"
#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/core/MessageText.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/core/MovieNames.h"
#include "Platform/GameFile.h"
#include "Platform/MessageBox.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Movie/tfShape.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"

namespace {

// Pairs the name under which a movie is loaded, shown and hidden with the file it comes from.
struct CineMovieFile {
    std::string_view name;
    std::string_view file;
};

constexpr CineMovieFile kCineMovies[] = {
    {CineCamera::kFadeInMovie, "data\\UI\\Cine\\ZEP_CINE_FADEIN.tfm"},
    {CineCamera::kFadeOutMovie, "data\\UI\\Cine\\ZEP_CINE_FADEOUT.tfm"},
    {CineCamera::kWidescreenMovie, "data\\UI\\Cine\\ZEP_CINE_TOWIDESCREEN.tfm"},
    {CineCamera::kNormalScreenMovie, "data\\UI\\Cine\\ZEP_CINE_TONORMALSCREEN.tfm"},
};

// The actions that skip a sequence once it has played two seconds.
constexpr int kSkipActions[] = {InputDevice::kActionForward, InputDevice::kActionBackward,
                                InputDevice::kActionTurnLeft, InputDevice::kActionTurnRight,
                                InputDevice::kActionJump, InputDevice::kActionCam};

// Hides `hide`, restarts the animation `element` of `show` from its first frame and
// shows `show` last.
void Swap(MovieStage& stage, std::string_view hide, std::string_view show, std::string_view element)
{
    stage.HideMovie(hide);
    stage.ResetFindMarks();
    // Without the element the movie is still shown, just not restarted.
    if (tfShape* animation = stage.FindNextElement(show, element))
        animation->Restart();
    stage.ShowMovie(show);
}

}  // namespace

void CineCamera::SetCameraFileName(std::string_view file)
{
    // Without a NUL, find gives npos and substr keeps the whole text. The 63 characters are
    // counted after this cut.
    file = file.substr(0, file.find('\0'));
    m_fileName.assign(file.substr(0, kFileNameCapacity));
}

bool CineCamera::ReadCameraFile(std::string_view file)
{
    file = file.substr(0, file.find('\0'));
    // No box and no change: the records of an earlier file stay held.
    if (file.empty())
        return false;
    std::vector<uint8_t> bytes;
    if (!ReadGameFile(file, bytes)) {
        // Parse is not reached on this path, so the old records have to be cleared here.
        m_file.Clear();
        Refuse("Could not open camera File: " + std::string(file));
        return false;
    }
    return TakeCameraFile(file, bytes);
}

bool CineCamera::TakeCameraFile(std::string_view file, std::span<const uint8_t> bytes)
{
    if (bytes.empty()) {
        m_file.Clear();
        Refuse("Camera File: " + std::string(file) + ", contains No data");
        return false;
    }
    std::string why;
    // Parse clears the records itself when it fails, so this branch needs no Clear.
    if (!m_file.Parse(bytes, why)) {
        Refuse("Camera File: " + std::string(file) + ", is damaged: " + why);
        return false;
    }
    return true;
}

void CineCamera::Refuse(std::string_view text) const
{
    MessageBox::Show(kErrorCaption, text, MessageBox::Icon::None);
}

void CineCamera::LoadMovies(const EngineServices& services) const
{
    for (const CineMovieFile& movie : kCineMovies)
        services.movies.LoadMovie(movie.name, movie.file, services.textures, services.sounds, services.input);
}

// The four swaps work in two pairs, fade and screen shape: each hides its counterpart, so the two
// movies of a pair do not stay on the stage together.
void CineCamera::FadeIn(MovieStage& stage) const
{
    Swap(stage, kFadeOutMovie, kFadeInMovie, "FADEIN_ANIM");
}

void CineCamera::FadeOut(MovieStage& stage) const
{
    Swap(stage, kFadeInMovie, kFadeOutMovie, "FADEOUT_ANIM");
}

void CineCamera::ToWidescreen(MovieStage& stage) const
{
    Swap(stage, kNormalScreenMovie, kWidescreenMovie, "TOWIDESCREEN_ANIM");
}

void CineCamera::ToNormalScreen(MovieStage& stage) const
{
    Swap(stage, kWidescreenMovie, kNormalScreenMovie, "TONORMALSCREEN_ANIM");
}

int32_t CineCamera::FindShot(std::string_view name) const
{
    const std::vector<CameraShot>& shots = m_file.Shots();
    // Empty shots are skipped because their name is empty too, and a step with an empty shot name
    // would match them. Of several shots with one name the first is taken.
    for (size_t i = 0; i < shots.size(); ++i)
        if (!shots[i].IsEmpty() && shots[i].name == name)  // names compare exactly
            return static_cast<int32_t>(i);
    return -1;
}

bool CineCamera::StartSequence(int32_t index)
{
    std::vector<CineSequence>& sequences = m_file.Sequences();
    // Play and EndStepWhenDue index the sequence and its current step without a check of their
    // own, so a bad index or a sequence without steps must be turned away here.
    if (index < 0 || static_cast<size_t>(index) >= sequences.size()
        || sequences[static_cast<size_t>(index)].steps.empty()) {
        std::fprintf(stderr, "CineCamera: [%s] has no sequence %d with steps to play (its file has %zu sequences)\n",
                     GetName().c_str(), index + 1, sequences.size());
        return false;
    }
    CineSequence& sequence = sequences[static_cast<size_t>(index)];
    m_sequence = index;
    // There are no services here to reach the stage or the camera with, so the visible part of the
    // start waits for Update.
    m_state = kStartRequested;
    sequence.clockMs = 0.0f;
    sequence.currentStep = 0;
    // This may be -1, when the file has no shot of that name; the step then runs its time without
    // moving the camera.
    m_shot = FindShot(sequence.steps.front().shotName);
    m_stepClock.Restart();
    return true;
}

void CineCamera::Load(const EngineServices& services)
{
    LoadMovies(services);
}

void CineCamera::Render(const EngineServices& /*services*/, const Frustum& /*frustum*/)
{
    m_parity.Flip();
}

void CineCamera::Unload(const EngineServices& /*services*/)
{
    m_file.Clear();
    // Idle keeps Update away from the sequence and shot records that were just cleared.
    m_state = kIdle;
    m_shot = -1;
}

void CineCamera::TogglePause()
{
    m_paused = !m_paused;
    // Both clocks stop together, so paused time counts neither towards the steps and the fade back
    // nor towards the two seconds before a skip.
    for (Stopwatch* clock : {&m_stepClock, &m_skipClock}) {
        if (m_paused)
            clock->Pause();
        else
            clock->Resume();
    }
}

void CineCamera::Update(const EngineServices& services)
{
    if (!m_parity.IsSet())
        return;
    // The key is read before the idle test, so the pause state follows it even when no sequence
    // plays.
    if (services.input.IsKeyDown(InputDevice::kActionPause))
        TogglePause();
    if (m_paused || m_state == kIdle)
        return;
    // A start runs through the fade into playing in one update; an end fades out at once.
    if (m_state == kStartRequested)
        Begin(services);
    // The tests follow the order of the states and are not joined by else, so a state set by one
    // block is handled further down in the same update. Reordering them would cost an update at
    // each change.
    if (m_state == kFadingIn) {
        FadeIn(services.movies);
        m_state = kPlaying;
        m_stepClock.Start();
        m_skipClock.Start();
    }
    if (m_state == kPlaying)
        Play(services);
    if (m_state == kEnding) {
        FadeOut(services.movies);
        m_state = kFadingBack;
        // From here the step clock no longer gives frame times but measures the wait before
        // FadeBack.
        m_stepClock.Start();
    }
    if (m_state == kFadingBack && m_stepClock.ElapsedMs() > kFadeBackMs)
        FadeBack(services);
}

LevelHero* CineCamera::FindHero() const
{
    return Manager() ? Manager()->FindHero() : nullptr;
}

// The active camera and the hero may each be missing; the sequence then still runs through its
// states.
void CineCamera::Begin(const EngineServices& services)
{
    if (Camera* camera = services.cameras.GetActiveCamera())
        camera->SetFrozen(true);
    if (LevelHero* hero = FindHero()) {
        hero->SetControlEnabled(false);
        hero->SetInCinematic(true);
    }
    MovieStage& stage = services.movies;
    FadeOut(stage);
    ToWidescreen(stage);
    for (std::string_view movie : LevelHero::kHudMovies)
        stage.HideMovie(movie);
    // Hidden with the head-up display, and left hidden at the end.
    stage.HideMovie(MovieNames::kHudMessage);
    stage.HideMovie(MovieNames::kCursor);
    m_state = kFadingIn;
}

bool CineCamera::SkipAsked(const EngineServices& services) const
{
    // At exactly 2000 ms a skip is still refused. A key held since before that counts as soon as
    // the limit is passed.
    if (m_skipClock.ElapsedMs() <= kSkipAfterMs)
        return false;
    for (int action : kSkipActions)
        if (services.input.IsKeyDown(action))
            return true;
    return false;
}

void CineCamera::Play(const EngineServices& services)
{
    // The clocks below still advance on a skip, but the camera is not moved again.
    if (SkipAsked(services))
        m_state = kEnding;
    CineSequence& sequence = m_file.Sequences()[static_cast<size_t>(m_sequence)];
    // The time since the last Play; restarting the clock right after reading it keeps each stretch
    // from being counted twice.
    const float dt = static_cast<float>(m_stepClock.ElapsedMs());
    m_stepClock.Restart();
    // The sequence clock decides when steps end, while the shot clock gives the place on a path. A
    // shot whose step began at 5000 ms has a shot clock of about 2000 when the sequence clock
    // shows 7000.
    sequence.clockMs += dt;
    if (m_shot >= 0)
        m_file.Shots()[static_cast<size_t>(m_shot)].clockMs += dt;
    EndStepWhenDue(sequence);
    if (m_state == kEnding || m_shot < 0)
        return;  // a step without a shot leaves the camera where it is
    const CameraShot& shot = m_file.Shots()[static_cast<size_t>(m_shot)];
    const Vector3 eye = PointOf(shot.eye, shot.clockMs);
    const Vector3 target = PointOf(shot.target, shot.clockMs);
    if (Camera* camera = services.cameras.GetActiveCamera()) {
        camera->SetEyeXYZ(eye.x, eye.y, eye.z);
        camera->SetTargetXYZ(target.x, target.y, target.z);
    }
}

// At most one step ends per update. A shot's clock goes back to 0 when its step ends.
void CineCamera::EndStepWhenDue(CineSequence& sequence)
{
    const int32_t count = static_cast<int32_t>(sequence.steps.size());
    // currentStep is a valid index here: it reaches the step count only together with kEnding, and
    // StartSequence sets it back to 0 before Play runs again.
    const CineStep& step = sequence.steps[static_cast<size_t>(sequence.currentStep)];
    // A step with start 2 and duration 3 ends once the clock is past 5000 ms. The start counts
    // only towards this end: the next shot takes over as soon as the step before it is done, even
    // if its own start lies later.
    if (!(step.EndS() * 1000.0f < sequence.clockMs))
        return;
    if (m_shot >= 0)
        m_file.Shots()[static_cast<size_t>(m_shot)].clockMs = 0.0f;
    ++sequence.currentStep;
    if (sequence.currentStep < count)
        m_shot = FindShot(sequence.steps[static_cast<size_t>(sequence.currentStep)].shotName);
    else
        m_state = kEnding;
}

// The counterpart of Begin, run once the wait is over. Hero and camera are looked up again, since
// either may have gone during the sequence.
void CineCamera::FadeBack(const EngineServices& services)
{
    MovieStage& stage = services.movies;
    for (std::string_view movie : LevelHero::kHudMovies)
        stage.ShowMovie(movie);
    FadeIn(stage);
    ToNormalScreen(stage);
    if (Camera* camera = services.cameras.GetActiveCamera())
        camera->SetFrozen(false);
    if (LevelHero* hero = FindHero()) {
        hero->SetControlEnabled(true);
        hero->SetInCinematic(false);
    }
    m_state = kIdle;
}

Vector3 CineCamera::PointOf(const ShotPoint& point, float clockMs) const
{
    switch (point.kind) {
    case ShotPoint::kPath: {
        const std::vector<CameraPath>& paths = m_file.Paths();
        // The index comes unchecked from the file, so it is tested before use.
        if (point.pathIndex < 0 || static_cast<size_t>(point.pathIndex) >= paths.size())
            return Vector3();
        return paths[static_cast<size_t>(point.pathIndex)].PointAt(clockMs);
    }
    case ShotPoint::kObject: {
        // The object is looked up by name at every call, so the eye or target follows one that
        // moves.
        const GameObject* object = Manager() ? Manager()->FindObject(point.objectName) : nullptr;
        return object ? object->Position() : Vector3();
    }
    case ShotPoint::kFixed:
        return point.fixed;
    default:
        return Vector3();
    }
}

bool CineCamera::HandleMessage(const GameMessage& message)
{
    switch (message.id) {
    case kStartId:
        return HandleStart(message);
    // These are consumed without effect and do not reach the manager.
    case MessageIds::kCineCamera:
    case MessageIds::kCineCamera + 1:
    case MessageIds::kReset:
    case MessageIds::kBroadcast:
        return true;
    default:
        return ForwardToManager(message);
    }
}

// "name n". One naming another camera starts nothing here; one that can never start
// anything (no number) is dropped with a line in the log rather than held in the queue
// for the rest of the level.
bool CineCamera::HandleStart(const GameMessage& message)
{
    const std::vector<std::string_view> tokens = MessageText::Split(message.Text());
    int32_t number = 0;
    // The size test comes first, so both tokens exist further down. A number too large for int32_t
    // counts as no number, while text after the digits is ignored: "3x" reads as 3.
    const bool numbered = tokens.size() >= 2
        && std::from_chars(tokens[1].data(), tokens[1].data() + tokens[1].size(), number).ec == std::errc();
    if (!numbered) {
        const std::string text(message.Text());
        std::fprintf(stderr, "CineCamera: [%s] start %d with text \"%s\" names no sequence; dropped\n",
                     GetName().c_str(), message.id, text.c_str());
        return true;
    }
    // Messages count from 1: "name 2" starts index 1. Zero and negative numbers become -1, which
    // StartSequence refuses with a line in the log; this also avoids overflow when 1 is taken from
    // the smallest number.
    if (EqualsIgnoreCase(tokens[0], GetName()))
        StartSequence(number > 0 ? number - 1 : -1);
    return true;
}
