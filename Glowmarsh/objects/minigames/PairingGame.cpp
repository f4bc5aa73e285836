/*
 * Runs the pairing game as a chain of phases and draws it. Collide and the message handler merely
 * record a start or end request; BeforeMove acts on it, and PlayFrame carries the game from
 * Starting through Playing and Won to Finished. The board object decides which tiles match, while
 * the code here turns its answers into key-frame ranges, sounds and phase changes. One input clock
 * paces selector moves, tile openings and the comparison of two picks, so each of these delays the
 * others. Load deals the board before it textures the tiles, and Unload undoes that texturing.
 */
#include "Glowmarsh/objects/minigames/PairingGame.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>

#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/minigames/PuzzleShadow.h"
#include "Glowmarsh/objects/piece/HeadingTurn.h"
#include "Glowmarsh/objects/piece/PieceClocks.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/MeshData.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"
#include "torvStatic/View/Frustum.h"

namespace {

namespace Pair = MiniGameContent::Pairing;
using Kind = PairingBoard::DoorKind;

// B+10 (kStartOffset) asks for the start, B+11 for the end.
constexpr int32_t kEndOffset = 11;
constexpr int32_t kConstructionState = 14201;  // stored, read by nothing
// Key-frame modes: forward once and hold, backward once and hold.
constexpr float kPieceSpeed = 15.0f;
// Has to equal kFramesB.riseTo: Play tests the tile's current frame for equality, so a changed
// rise range needs the same change here.
constexpr int32_t kReadyFrame = 63;  // tile 31 (kind B) has risen into place
constexpr int kReadyTile = 31;

// A tile's key frames by door kind: rising into place, opening, closing.
struct KindFrames {
    // Each range is stored low to high. FinishPuzzle passes the rise range swapped to play it
    // backward, so a kind A tile sinks from 31 to 1.
    uint32_t riseFrom, riseTo, openFrom, openTo, closeFrom, closeTo;
};
constexpr KindFrames kFramesA{1, 31, 65, 80, 82, 97};
// Kind B uses a later stretch of frames: its rise lies 32 after kind A's (1 becomes 33), its
// opening and closing 34 after (65 becomes 99, 82 becomes 116).
constexpr KindFrames kFramesB{33, 63, 99, 114, 116, 131};
const KindFrames& FramesOf(int tile)
{
    return PairingBoard::KindOf(tile) == Kind::A ? kFramesA : kFramesB;
}

constexpr uint32_t kDoorsShut = 31;
constexpr float kSoundVolume = 50.0f;
constexpr float kDoorsVolume = 75.0f;

// The layout at heading 0: the wall of tiles across the path, facing +z.
constexpr float kPiecesAt = 5.75f;
constexpr float kPairingRowStep = 1.25f;
constexpr float kSecondBaseAt = -12.5f;
constexpr float kPairingEndCapNear = 6.25f;
constexpr float kPairingEndCapFar = -18.75f;
constexpr float kCellSize = 1.25f;
// Left and top edge of the cell at column 0, row 0. Eight cells of 1.25 span x from -5 to 5, four
// rows span y from 5 down to 0.
constexpr float kSelectorLeft = -5.0f;
constexpr float kSelectorTop = 5.0f;
constexpr float kSelectorZ = -5.12f;
constexpr float kPairingBoardAhead = 6.25f;  // the visibility sphere's centre from the position
constexpr float kFadeAhead = 6.0f;     // the point the front fade measures to
constexpr float kFadeMargin = 3.125f;  // about the walk box
constexpr float kPairingFadeNear = 8.25f;
constexpr float kFadeOffset = 2.0f;
// Makes the fade reach 1 exactly at kPairingFadeNear: (8.25 - 2) * 0.16 = 1. Change one of the
// three values alone and the front jumps in opacity at that distance.
constexpr float kFadeRate = 0.16f;
constexpr float kPairingCameraHeight = 2.5f;
constexpr float kCameraBack = 1.0f;
constexpr float kCameraLook = 5.0f;
const PairingGame::Box kPairingStartBox{{-3.125f, 0.0f, 0.0f}, {3.125f, 5.0f, 1.25f}};
const PairingGame::Box kWalkBox{{-6.25f, -2.0f, -18.75f}, {6.25f, 2.5f, 6.25f}};

// The unit step from the position toward the board at each quarter: -z, -x, +z, +x.
bool TowardBoard(float heading, float& dx, float& dz)
{
    constexpr float kSteps[4][2] = {{0.0f, -1.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}};
    const int quarter = HeadingTurn::Quarter(heading);
    // With a negative quarter there is no direction to give; dx and dz stay as they were, so each
    // caller needs its own fallback.
    if (quarter < 0)
        return false;
    dx = kSteps[quarter][0];
    dz = kSteps[quarter][1];
    return true;
}

MiniGameTraits PairingGameTraits()
{
    // Built in a free function because the base class takes the traits before any member of the
    // game exists.
    MiniGameTraits traits;
    traits.typeId = LevelTypeIds::kPairingGame;
    traits.onState = PairingGame::kOnState;
    traits.visibilityRadius = PairingGame::kVisibilityRadius;
    return traits;
}

std::string PieceName(int index)
{
    char name[32];
    std::snprintf(name, sizeof name, "PairingPiece%02d", index);
    return name;
}

}  // namespace

PairingGame::PairingGame() : MiniGame(PairingGameTraits()), m_caps(kPairingEndCapNear, kPairingEndCapFar)
{
    SetState(kConstructionState);
    SetEndCaps(true);
    m_start = kPairingStartBox;
}

void PairingGame::SetPuzzleLevel(int8_t level)
{
    // Load deals with m_level, so the level must be set before Load to count for the first deal. A
    // 0 or a 4 leaves the current level in place.
    if (level >= 1 && level <= 3)
        m_level = level;
}

void PairingGame::TurnParts(float degrees)
{
    // Both boxes turn together, or the start zone would no longer lie on the walkway. Load sets
    // both back to their unturned extents, so a turn made before it is lost.
    m_walk.Turn(degrees);
    m_start.Turn(degrees);
}

void PairingGame::Load(const EngineServices& services)
{
    const float fps = services.frameRate.GetFPS();
    m_start = kPairingStartBox;
    m_base1.Load(services, Pair::kBase1.path, Pair::kBase1.name);
    m_base2.Load(services, Pair::kBase2.path, Pair::kBase2.name);
    m_front1.Load(services, Pair::kFront1.path, Pair::kFront1.name);
    m_front2.Load(services, Pair::kFront2.path, Pair::kFront2.name);
    m_caps.Load(services, EndCaps());
    m_doors.Load(services, Pair::kDoors.path, Pair::kDoors.name);
    for (int i = 0; i < PairingBoard::kTiles; ++i) {
        // The column picks the model, and RenderPlain shifts a piece by its row alone. Each piece
        // has its own name, since the picture faces are written per piece below: on a shared mesh
        // the last picture written would show on every tile.
        const int column = PairingBoard::ColumnOf(i + 1);
        m_pieces[i].Load(services, Pair::kPieces[column].path, PieceName(i));
    }
    const auto standAtFirstFrame = [fps](KeyFrameModel* model) {
        if (!model)
            return;
        // Equal start and end frames pin the model to frame 1, and the single Animate call applies
        // that before play begins.
        model->SetStartFrame(1);
        model->SetEndFrame(1);
        model->SetAnimMode(KeyFrameModel::kAnimOnce);
        model->Animate(fps);
    };
    standAtFirstFrame(m_doors.Model());
    for (PieceKeyFrameModel& piece : m_pieces)
        standAtFirstFrame(piece.Model());
    for (unsigned p = 0; p < m_pictures.size(); ++p) {
        char name[16], file[24];
        // File numbers run one ahead of the index: picture 1 shows PairingPic_02.png, while
        // PairingPic_01.png lands at index 0, which the board never deals.
        std::snprintf(name, sizeof name, "PairTarget%02u", p + 1);
        std::snprintf(file, sizeof file, "PairingPic_%02u.png", p + 1);
        m_pictures[p].Load(services, name, std::string(Pair::kPictureFolder) + file);
    }
    m_board.Deal(m_level);
    // Each piece's picture face (the first third of its triangles) shows its tile's picture.
    for (int i = 0; i < PairingBoard::kTiles; ++i) {
        KeyFrameModel* piece = m_pieces[i].Model();
        MeshData* mesh = piece ? piece->GetMesh() : nullptr;
        if (!mesh || mesh->faceRecords[0].empty())
            continue;
        // Must be read before the loop below overwrites it. It is taken once, from the first piece
        // that has faces, and Unload writes this one name back to all pieces.
        if (m_pieceOwnTexture == 0)
            m_pieceOwnTexture = mesh->faceRecords[0].front().glName;
        // Clamped at both ends: a negative face count becomes 0, and a count beyond the stored
        // records stops at their number.
        const size_t face = std::min(static_cast<size_t>(std::max(mesh->faceCount, 0)), mesh->faceRecords[0].size());
        const uint32_t picture = m_pictures[static_cast<size_t>(m_board.Picture(i + 1))].GlName();
        for (size_t k = 0; k < face; ++k)
            mesh->faceRecords[0][k].glName = picture;
    }
    m_targetHit.Load(services, Pair::kTargetHit.name, Pair::kTargetHit.path, PieceSound::kPlayOnce);
    m_open.Load(services, Pair::kOpen.name, Pair::kOpen.path, PieceSound::kPlayOnce);
    m_close.Load(services, Pair::kClose.name, Pair::kClose.path, PieceSound::kPlayOnce);
    m_victory.LoadStream(services, Pair::kVictory.name, Pair::kVictory.path, PieceSound::kPlayOnce);
    m_match.LoadStream(services, Pair::kMatch.name, Pair::kMatch.path, PieceSound::kPlayOnce);
    m_doorsOpen.Load(services, Pair::kDoorsOpen.name, Pair::kDoorsOpen.path, PieceSound::kPlayOnce);
    m_doorsClose.Load(services, Pair::kDoorsClose.name, Pair::kDoorsClose.path, PieceSound::kPlayOnce);
    m_shadowImage.Load(services, "Shadow", MiniGameContent::kHeroShadowImage);
    m_selectorImage.Load(services, Pair::kSelector.name, Pair::kSelector.path);
    ReadControls(services.input);
    m_walk = kWalkBox;
}

void PairingGame::Unload(const EngineServices& services)
{
    for (PieceModel* model : {&m_base1, &m_base2, &m_front1, &m_front2})
        model->Release(services);
    m_caps.Release(services);
    m_doors.Release(services);
    for (PieceKeyFrameModel& piece : m_pieces) {
        if (KeyFrameModel* model = piece.Model())
            if (MeshData* mesh = model->GetMesh()) {
                // The own texture goes back while the mesh is still held and before the pictures
                // are released, so that no face goes on naming a texture about to go.
                const size_t face =
                    std::min(static_cast<size_t>(std::max(mesh->faceCount, 0)), mesh->faceRecords[0].size());
                for (size_t k = 0; k < face; ++k)
                    mesh->faceRecords[0][k].glName = m_pieceOwnTexture;
            }
        piece.Release(services);
    }
    for (PieceTexture& picture : m_pictures)
        picture.Release(services);
    m_shadowImage.Release(services);
    m_selectorImage.Release(services);
    for (PieceSound* sound : {&m_targetHit, &m_open, &m_close, &m_victory, &m_match, &m_doorsOpen, &m_doorsClose}) {
        sound->Stop(services.sounds);
        sound->Release(services);
    }
}

bool PairingGame::Collide(Vector3& hero, SoundManager&)
{
    // Kept before KeepHeroOnWalkway can change the position: the shadow is given both the old and
    // the new one, and UpdateFade later works from this one.
    m_lastHero = hero;
    bool raised = false;
    if (m_walk.Holds(m_position, hero)) {
        raised = KeepHeroOnWalkway(hero);
        // Touch starts the game from Idle only. Once it is Finished, standing in the start box
        // does nothing and another round takes the start message.
        if (m_start.Holds(m_position, hero) && m_phase == Phase::Idle)
            m_startRequest = true;
    }
    m_shadow.Follow(m_walk, m_position, m_lastHero, hero);
    return raised;
}

void PairingGame::PauseClocks(bool paused)
{
    // The un-match clock runs on: at difficulty 3 a pair may close right after a pause.
    PieceClocks::Pause({&m_inputClock, &m_winClock}, paused);
}

bool PairingGame::HandleClassMessage(const GameMessage& message)
{
    // Without the engine services at hand, the handler can only note the request; doors, sounds
    // and tiles wait for BeforeMove.
    if (message.id == Block().Id(kStartOffset)) {
        m_startRequest = true;
        return true;
    }
    if (message.id == Block().Id(kEndOffset)) {
        m_endRequest = true;
        return true;
    }
    return ForwardToManager(message);
}

void PairingGame::BeforeMove(const EngineServices& services)
{
    // Start is handled before end, so if both are pending the game begins and finishes within this
    // call and ends up Finished.
    if (m_startRequest) {
        BeginPuzzle(services);
        m_startRequest = false;
    }
    if (m_endRequest) {
        FinishPuzzle(services);
        m_endRequest = false;
    }
}

void PairingGame::AfterMoveStep()
{
    m_shadow.FollowMove(m_position);
}

void PairingGame::AnimatePiece(int tile, uint32_t start, uint32_t end, int32_t mode)
{
    // Tile numbers start at 1 and the array at 0. A piece without a model is skipped, so callers
    // need not check.
    if (KeyFrameModel* piece = m_pieces[static_cast<size_t>(tile - 1)].Model()) {
        piece->SetStartFrame(start);
        piece->SetEndFrame(end);
        piece->SetAnimMode(mode);
    }
}

void PairingGame::BeginPuzzle(const EngineServices& services)
{
    // A board played to its end is dealt afresh: on an all-matched board no comparison
    // could ever end the game again.
    if (m_board.MatchedCount() == PairingBoard::kTiles)
        m_board.Deal(m_level);
    m_finished = false;
    // Started at every level, though only level 3 reads it. The first 20 s therefore include the
    // time the tiles take to rise.
    m_unmatchClock.Start();
    if (KeyFrameModel* doors = m_doors.Model()) {
        doors->SetStartFrame(1);
        doors->SetEndFrame(kDoorsShut);
        doors->SetAnimMode(KeyFrameModel::kAnimOnce);
    }
    m_doorsClose.Play(services.sounds, kDoorsVolume);
    for (int tile = 1; tile <= PairingBoard::kTiles; ++tile)
        AnimatePiece(tile, FramesOf(tile).riseFrom, FramesOf(tile).riseTo, KeyFrameModel::kAnimOnce);
    m_phase = Phase::Starting;
}

void PairingGame::FinishPuzzle(const EngineServices& services)
{
    if (KeyFrameModel* doors = m_doors.Model()) {
        doors->SetStartFrame(kDoorsShut);
        doors->SetEndFrame(1);
        doors->SetAnimMode(KeyFrameModel::kAnimOnceDown);
    }
    m_doorsOpen.Play(services.sounds, kDoorsVolume);
    for (int tile = 1; tile <= PairingBoard::kTiles; ++tile)
        AnimatePiece(tile, FramesOf(tile).riseTo, FramesOf(tile).riseFrom, KeyFrameModel::kAnimOnceDown);
    // Takes the selector off the screen at once, while the tiles are still sinking.
    m_ready = false;
    m_phase = Phase::Finished;
    // Also when the end is asked for in the middle of play, the hero and the camera are
    // never left locked.
    if (m_holdsHero)
        GiveBack(services);
}

void PairingGame::TakeOver(const EngineServices& services)
{
    ShowInGameGui(services.movies, false);
    // Phase and hold are set before the camera is looked up: with no active camera the game still
    // runs, and m_holdsHero still makes FinishPuzzle give control back.
    m_phase = Phase::Playing;
    SetHeroControl(false);
    m_holdsHero = true;
    Camera* camera = services.cameras.GetActiveCamera();
    if (!camera)
        return;
    camera->SetFrozen(true);
    float dx = 0.0f, dz = 0.0f;
    if (TowardBoard(m_heading, dx, dz)) {
        const Vector3& p = m_position;
        const float y = p.y + kPairingCameraHeight;
        // At quarter 0 with the game at (10, 0, 20), the eye glides to (10, 2.5, 21) and the
        // target to (10, 2.5, 15), a level look at the board from just behind the position.
        camera->GlideEyeTo(p.x - dx * kCameraBack, y, p.z - dz * kCameraBack);
        camera->GlideTargetTo(p.x + dx * kCameraLook, y, p.z + dz * kCameraLook);
    }
    camera->SetGlideDuration(kCameraGlideMs);
}

void PairingGame::GiveBack(const EngineServices& services)
{
    // Reverses TakeOver's holds and leaves the phase to the caller. Clearing m_holdsHero keeps a
    // later FinishPuzzle from handing back control it no longer holds.
    ShowInGameGui(services.movies, true);
    FreezeCamera(services.cameras, false);
    SetHeroControl(true);
    m_holdsHero = false;
}

void PairingGame::PlayFrame(const EngineServices& services)
{
    // TakeOver sets Playing, so the next test already runs Play in this frame. If Play finds the
    // last match, the else leaves Won to a later frame.
    if (m_phase == Phase::Starting)
        TakeOver(services);
    if (m_phase == Phase::Playing)
        Play(services);
    else if (m_phase == Phase::Won && m_winClock.ElapsedMs() > kWinWaitMs) {
        FinishPuzzle(services);
        // Set on the won path only: an end asked for by message leaves it false, so the front
        // stays opaque and no completion is posted.
        m_finished = true;
        PostCompletion(services, kCompletionDelayMs);
    }
    UpdateFade(services);
}

void PairingGame::Play(const EngineServices& services)
{
    const KeyFrameModel* readyPiece = m_pieces[kReadyTile - 1].Model();
    // Latched, because tile 31 leaves frame 63 as soon as it is opened; from then on the flag
    // alone keeps the selector visible.
    if (readyPiece && readyPiece->GetCurrentFrame() == kReadyFrame)
        m_ready = true;
    SteerSelector(services.input);
    // The clock restarts even when OpenTile turns the tile down, so pressing jump on an open tile
    // costs the same 350 ms wait.
    if (services.input.IsKeyDown(InputDevice::kActionJump) && m_inputClock.ElapsedMs() > kOpenGateMs &&
        m_board.PickFree()) {
        OpenTile(m_board.SelectedTile(), services);
        m_inputClock.Restart();
    }
    CompareOpenTiles(services);
    // The phase is tested again because CompareOpenTiles may just have won the game; a pair closed
    // now would spoil the finished board.
    if (m_phase == Phase::Playing && m_level == 3)
        UnmatchOnTime(services);
}

void PairingGame::SteerSelector(const InputDevice& input)
{
    constexpr std::pair<Direction, PairingBoard::Step> kSteps[] = {
        {Direction::Right, PairingBoard::Step::Right},
        {Direction::Left, PairingBoard::Step::Left},
        {Direction::Forward, PairingBoard::Step::Up},
        {Direction::Backward, PairingBoard::Step::Down},
    };
    for (const auto& [direction, step] : kSteps) {
        // A step restarts the clock, so the remaining directions fail the time test and one press
        // moves one cell. With several directions held, the first in the table wins: Right before
        // Left, Left before Forward.
        if (!IsDirectionDown(direction, input) || m_inputClock.ElapsedMs() <= kMoveGateMs)
            continue;
        m_board.MoveSelector(step);
        m_inputClock.Restart();
    }
}

void PairingGame::CompareOpenTiles(const EngineServices& services)
{
    // The wait gives the second tile time to show its picture. It counts from the last input of
    // any kind, so a selector move made meanwhile puts the comparison off further.
    if (!m_board.BothPicked() || m_inputClock.ElapsedMs() <= kOpenGateMs)
        return;
    // Compare frees both picks for the next turn, so from here on the tile numbers come from the
    // result and not from the board.
    const std::optional<PairingBoard::Comparison> result = m_board.Compare();
    if (!result)
        return;
    switch (result->verdict) {
    case PairingBoard::Verdict::LastMatch:
        m_ready = false;
        m_phase = Phase::Won;
        m_winClock.Start();
        m_victory.Play(services.sounds, kSoundVolume);
        break;
    // Needs no animation: matched tiles simply stay at the end of their opening range.
    case PairingBoard::Verdict::Match:
        m_match.Play(services.sounds, kSoundVolume);
        break;
    case PairingBoard::Verdict::Mismatch:
        CloseTile(std::min(result->first, result->second), services);
        CloseTile(std::max(result->first, result->second), services);
        break;
    }
}

void PairingGame::UnmatchOnTime(const EngineServices& services)
{
    if (m_unmatchClock.ElapsedMs() <= kUnmatchMs)
        return;
    const std::optional<PairingBoard::Pair> pair = m_board.Unmatch();
    // With nothing matched the clock is not restarted and stays expired. If the first match comes
    // after 25 s, say, its pair is closed again in the same frame.
    if (!pair)
        return;
    m_unmatchClock.Restart();
    CloseTile(pair->lower, services);
    CloseTile(pair->higher, services);
}

void PairingGame::OpenTile(int tile, const EngineServices& services)
{
    // The board has the say: a tile already picked or matched gets neither animation nor sound.
    if (!m_board.Open(tile))
        return;
    AnimatePiece(tile, FramesOf(tile).openFrom, FramesOf(tile).openTo, KeyFrameModel::kAnimOnce);
    m_targetHit.Play(services.sounds, kSoundVolume);
    m_open.Play(services.sounds, kSoundVolume);
}

void PairingGame::CloseTile(int tile, const EngineServices& services)
{
    AnimatePiece(tile, FramesOf(tile).closeFrom, FramesOf(tile).closeTo, KeyFrameModel::kAnimOnce);
    m_close.Play(services.sounds, kSoundVolume);
}

void PairingGame::UpdateFade(const EngineServices& services)
{
    // The game's own height stands in for the hero's, so only x and z count. With the margin, the
    // unturned box reaches from -9.375 to 9.375 in x and from -21.875 to 9.375 in z.
    if (!m_finished || !m_walk.Holds(m_position, Vector3(m_lastHero.x, m_position.y, m_lastHero.z), kFadeMargin)) {
        m_fade = 1.0f;
        return;
    }
    float distance = 0.0f;
    float dx = 0.0f, dz = 0.0f;
    if (const Camera* camera = services.cameras.GetActiveCamera(); camera && TowardBoard(m_heading, dx, dz)) {
        const Vector3 eye = camera->GetEye();
        const float x = m_position.x + dx * kFadeAhead - eye.x;
        const float z = m_position.z + dz * kFadeAhead - eye.z;
        distance = std::sqrt(x * x + z * z);
    }
    // At a distance of 5 this gives (5 - 2) * 0.16 = 0.48. Without a camera or a quarter heading
    // the distance stays 0, the result is negative, and the clamp makes it 0.
    float fade = distance < kPairingFadeNear ? (distance - kFadeOffset) * kFadeRate : 1.0f;
    if (const LevelHero* hero = GetHero(); hero && hero->IsInCinematic())
        fade = 1.0f;
    m_fade = std::clamp(fade, 0.0f, 1.0f);
}

bool PairingGame::InView(const Frustum& frustum) const
{
    float dx = 0.0f, dz = 0.0f;
    // With no direction the sphere cannot be placed, so the game counts as visible instead of
    // vanishing.
    if (!TowardBoard(m_heading, dx, dz))
        return true;
    return frustum.IsSphereVisible(m_position.x + dx * kPairingBoardAhead, m_position.y,
                                   m_position.z + dz * kPairingBoardAhead, VisibilityRadius());
}

void PairingGame::DrawBases(const EngineServices& services) const
{
    m_base1.Draw(services);
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, kSecondBaseAt);
    m_base2.Draw(services);
    glPopMatrix();
}

void PairingGame::RenderPlain(const EngineServices& services)
{
    const Colour& c = GetColour();
    const float fps = services.frameRate.GetFPS();
    const ScopedPlacement placed(m_position, m_heading);
    glColor4f(c.r, c.g, c.b, c.a);
    DrawBases(services);
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, kPiecesAt);
    m_front1.Draw(services);
    // An exact comparison works because UpdateFade assigns or clamps to 1.0f. Below 1 the panel is
    // left to RenderBlended, so it is never drawn twice; at 0 neither pass draws it.
    if (m_fade == 1.0f)
        m_front2.Draw(services);
    glPopMatrix();
    m_caps.Draw(services);
    // This shift stays in force for the doors and all tiles that follow.
    glTranslatef(0.0f, 0.0f, kPiecesAt);
    const auto draw = [&services, fps, this](const PieceKeyFrameModel& model) {
        // Key frames advance as part of drawing, and Play reads the result when it waits for tile
        // 31 to rise.
        if (KeyFrameModel* m = model.Model())
            m->SetAnimSpeed(kPieceSpeed);
        model.AnimateAndDraw(services, fps, !IsPaused());
    };
    draw(m_doors);
    // A piece is drawn in its own texture and its tile's picture, starting with the one
    // the piece before ended with (MeshData::DrawRuns): the pieces of one picture drawn
    // one after the other change the bound texture once a piece instead of twice. Only
    // where the order cannot show, as with blending it would.
    std::array<int, PairingBoard::kTiles> tiles{};
    std::iota(tiles.begin(), tiles.end(), 1);
    if (MeshData::DrawOrderCannotShow())
        std::stable_sort(tiles.begin(), tiles.end(),
                         [this](int a, int b) { return m_board.Picture(a) < m_board.Picture(b); });
    for (const int tile : tiles) {
        glPushMatrix();
        // Only the height differs here, since the column's place is in the model: row 3 is drawn
        // 3.75 lower than row 0.
        glTranslatef(0.0f, -kPairingRowStep * static_cast<float>(PairingBoard::RowOf(tile)), 0.0f);
        draw(m_pieces[static_cast<size_t>(tile - 1)]);
        glPopMatrix();
    }
}

void PairingGame::DrawShadow(const EngineServices& services) const
{
    const Colour& c = GetColour();
    // The callback captures services by reference, so the mask may not outlive this call.
    const PuzzleShadow::Mask mask{m_position, m_heading, {c.r, c.g, c.b, c.a}, [&] {
        DrawBases(services);
    }};
    PuzzleShadow::Draw(mask, m_shadow.QuadOf(m_shadowImage.GlName()));
}

void PairingGame::RenderBlended(const EngineServices& services)
{
    // Comes before the placement because the mask brings its own position and heading.
    if (m_shadow.Shown())
        DrawShadow(services);
    const Colour& c = GetColour();
    const ScopedPlacement placed(m_position, m_heading);
    if (m_finished && m_fade > 0.0f && m_fade < 1.0f) {
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, kPiecesAt);
        glColor4f(c.r, c.g, c.b, m_fade);
        m_front2.Draw(services);
        glPopMatrix();
    }
    if (m_ready) {
        // Column 7, row 3 gives x0 = 3.75 and y1 = 1.25, so the square covers x 3.75 to 5 and y 0
        // to 1.25.
        const float x0 = kSelectorLeft + kCellSize * static_cast<float>(m_board.SelectorColumn());
        const float y1 = kSelectorTop - kCellSize * static_cast<float>(m_board.SelectorRow());
        // Without the depth test the selector shows even where a tile lies in front of it; it must
        // be on again for whatever is drawn next.
        glDisable(GL_DEPTH_TEST);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glBindTexture(GL_TEXTURE_2D, m_selectorImage.GlName());
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(x0, y1 - kCellSize, kSelectorZ);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(x0 + kCellSize, y1 - kCellSize, kSelectorZ);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(x0 + kCellSize, y1, kSelectorZ);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(x0, y1, kSelectorZ);
        glEnd();
        glEnable(GL_DEPTH_TEST);
    }
}

void PairingGame::DrawOnMap(Texman&, InputDevice&, CameraList&)
{
    DrawPathOnMap(2);
}
