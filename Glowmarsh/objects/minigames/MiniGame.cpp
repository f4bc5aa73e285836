/*
 * Runs the update that the mini-games share and gives them common steps for controls, screen,
 * camera, points and the map outline. The constructor turns a game's traits into the core's.
 * UpdatePiece then drives each update: it reads the joystick, runs the move and hands over to the
 * game's PlayFrame. The stick values it stores are what IsDirectionDown reads later in the same
 * update, so the bindings must have been read before the first one.
 */
#include "Glowmarsh/objects/minigames/MiniGame.h"

#include <GL/gl.h>

#include <algorithm>

#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/objects/piece/HeadingTurn.h"
#include "Glowmarsh/core/GameClassRegistry.h"
#include "Glowmarsh/objects/piece/MapOutline.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Movie/tfShape.h"
#include "torvStatic/Runtime/Stopwatch.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"

namespace {

constexpr float kHorizontalStep = 12.5f;
constexpr float kVerticalStep = 2.5f;
// The hat's angle for each direction of play, in whole degrees.
constexpr float kHatForward = 0.0f;
constexpr float kHatRight = 90.0f;
constexpr float kHatBackward = 180.0f;
constexpr float kHatLeft = 270.0f;
// The map outline in outline units: a tile is 25 across, the game's own tile reaches
// 12.5 ahead of its position and the others lie behind it. The end zigzags dip toward
// the inside.
constexpr float kTileLength = 25.0f;
constexpr float kNearEnd = 12.5f;
constexpr float kCapXs[5] = {-12.5f, -6.25f, 0.0f, 6.25f, 12.5f};
constexpr float kCapDips[5] = {0.0f, 1.0f, 0.0f, 1.0f, 0.0f};

// The off code is derived, not given: an on code of 2770 makes 2771 the off code, and that is also
// the start state, so a game begins switched off. The designated initialisers must follow the
// order in which CoreTraits declares its fields.
CoreTraits CoreOf(const MiniGameTraits& traits)
{
    const int32_t offState = traits.onState + 1;
    return {
        .block = GameClassRegistry::BlockOf(traits.typeId),
        .layout = traits.layout,
        .onState = traits.onState,
        .offState = offState,
        .startState = offState,
        .stateCodes = traits.stateCodes,
        .pausesOnKey = traits.pausesOnKey,
        .xNudgesMirrored = traits.xNudgesMirrored,
        .nudgesNeedFlag = traits.nudgesNeedOnFlag,
        .horizontalStep = kHorizontalStep,
        .verticalStep = kVerticalStep,
    };
}

}  // namespace

MiniGame::MiniGame(const MiniGameTraits& traits)
    : PieceCore(CoreOf(traits)), m_mapsJoystick(traits.mapsJoystick)
{
    // Assigned in the body because an inherited member cannot stand in this class's initialiser
    // list.
    m_visibilityRadius = traits.visibilityRadius;
}

// TurnParts gets the whole heading here but only the change in the quarter turns. Parts that add
// up their turns therefore need this once, before any quarter turn: a heading of 90 and then
// TurnForward come to 180.
void MiniGame::SetHeading(float degrees)
{
    PieceCore::SetHeading(degrees);
    TurnParts(degrees);
}

void MiniGame::TurnBackward()
{
    TurnQuarterBack();
    TurnParts(-90.0f);
}

void MiniGame::TurnForward()
{
    TurnQuarter();
    TurnParts(90.0f);
}

// The joystick comes first so that the hooks below see its presses in the same update. A finished
// game still gets BeforeMove and its eased move, but the return comes before the map key is
// touched. That key is cleared before PlayFrame.
void MiniGame::UpdatePiece(const EngineServices& services)
{
    if (m_mapsJoystick && m_bindings.controlType == ControlBindings::kJoystick)
        MapJoystickToActions(services.input);
    BeforeMove(services);
    if (StepMove(services))
        AfterMoveStep();
    if (IsFinished())
        return;
    if (HoldsScreen())
        services.input.SetKeyState(InputDevice::kActionMap, 0);
    PlayFrame(services);
}

// Sets actions for buttons that are down and clears none, so a key held for the same action still
// counts. The axes are refreshed only here; a class that does not map the joystick keeps them at
// 0.
void MiniGame::MapJoystickToActions(InputDevice& input)
{
    m_forwardBackward = ControlBindings::AxisValue(input, m_bindings.forwardBackwardAxis);
    m_leftRight = ControlBindings::AxisValue(input, m_bindings.leftRightAxis);
    const std::pair<uint8_t, int> buttons[] = {
        {m_bindings.jumpButton, InputDevice::kActionJump},
        {m_bindings.camButton, InputDevice::kActionCam},
        {m_bindings.pu1Button, InputDevice::kActionPowerUp1},
        {m_bindings.pu2Button, InputDevice::kActionPowerUp2},
    };
    for (const auto& [button, action] : buttons)
        if (input.IsJoystickButtonDown(button))
            input.SetKeyState(action, 1);
}

bool MiniGame::IsDirectionDown(Direction direction, const InputDevice& input) const
{
    if (m_bindings.controlType != ControlBindings::kJoystick) {
        switch (direction) {
        case Direction::Forward: return input.IsKeyDown(InputDevice::kActionForward);
        case Direction::Backward: return input.IsKeyDown(InputDevice::kActionBackward);
        case Direction::Left: return input.IsKeyDown(InputDevice::kActionTurnLeft);
        case Direction::Right: return input.IsKeyDown(InputDevice::kActionTurnRight);
        }
        return false;
    }
    // Whole degrees compare exactly as floats, and a diagonal hat such as 45 matches no direction.
    // On the stick, forward and left are the negative ends: -0.6 on the forward axis is Forward,
    // -0.5 is not yet.
    const float hat = input.GetJoystickPov();
    switch (direction) {
    case Direction::Forward: return m_forwardBackward < -kStickThreshold || hat == kHatForward;
    case Direction::Backward: return m_forwardBackward > kStickThreshold || hat == kHatBackward;
    case Direction::Left: return m_leftRight < -kStickThreshold || hat == kHatLeft;
    case Direction::Right: return m_leftRight > kStickThreshold || hat == kHatRight;
    }
    return false;
}

void MiniGame::ShowInGameGui(MovieStage& movies, bool shown)
{
    for (const std::string_view movie : LevelHero::kHudMovies) {
        if (shown)
            movies.ShowMovie(movie);
        else
            movies.HideMovie(movie);
    }
    // Showing the GUI again does not bring the cursor back; a game that wants it must show it
    // itself.
    if (!shown)
        movies.HideMovie(MovieNames::kCursor);
}

// The search goes on from marks left by earlier ones, so they are reset first to find the first
// element of that name. The movie is shown even when the element is not found.
void MiniGame::ReplayMovie(MovieStage& movies, std::string_view movie, std::string_view element)
{
    movies.ResetFindMarks();
    if (tfShape* shape = movies.FindNextElement(movie, element))
        shape->Restart();
    movies.ShowMovie(movie);
}

void MiniGame::FreezeCamera(CameraList& cameras, bool frozen)
{
    if (Camera* camera = cameras.GetActiveCamera())
        camera->SetFrozen(frozen);
}

void MiniGame::SetHeroControl(bool enabled) const
{
    if (LevelHero* hero = GetHero())
        hero->SetControlEnabled(enabled);
}

void MiniGame::AwardPoints(int32_t points, const EngineServices& services) const
{
    if (LevelHero* hero = GetHero())
        hero->AddPoints(points, services);
}

// Exactly 5000 points is enough and 4999 is not. The caller must act on the result, as nothing
// here ends the game.
bool MiniGame::TakeOptOut() const
{
    LevelHero* hero = GetHero();
    if (!hero || hero->GetPoints() < kOptOutPoints)
        return false;
    hero->AddOptOut();
    return true;
}

// The due time is absolute on the game clock: at 42000 ms a delay of 1000 gives 43000.
// PostCompletionNow passes 0 instead, a time the clock has already reached.
void MiniGame::PostCompletion(const EngineServices& services, float delayMs)
{
    m_completion.Fire(*this, static_cast<float>(services.gameClock.ElapsedMs()) + delayMs);
}

void MiniGame::PostCompletionNow()
{
    m_completion.Fire(*this, 0.0f);
}

bool MiniGame::KeepHeroOnWalkway(Vector3& hero) const
{
    const int quarter = HeadingTurn::Quarter(m_heading);
    // The hero's centre may stray 3.75 - 1.28925 = 2.46075 to either side, so with the game at x =
    // 100 it stays between 97.53925 and 102.46075.
    const float low = -kWalkwayHalfWidth + kHeroRadius, high = kWalkwayHalfWidth - kHeroRadius;
    // Even quarters have the side walls across x and odd ones across z. The other axis is left
    // free, so the hero can walk along the path and off its ends.
    if (quarter == 0 || quarter == 2)
        hero.x = std::clamp(hero.x, m_position.x + low, m_position.x + high);
    else if (quarter == 1 || quarter == 3)
        hero.z = std::clamp(hero.z, m_position.z + low, m_position.z + high);
    // Only the lift onto the floor is reported; a push off a side wall is not.
    if (hero.y < m_position.y) {
        hero.y = m_position.y;
        return true;
    }
    return false;
}

void MiniGame::DrawPathOnMap(int tiles) const
{
    const LevelHero* hero = GetHero();
    if (!hero)
        return;
    // For 3 tiles the far end is 12.5 - 75 = -62.5, and for 1 tile it is -12.5.
    const float farEnd = kNearEnd - kTileLength * static_cast<float>(tiles);
    const OutlineSegment sides[] = {{-12.5f, farEnd, -12.5f, kNearEnd}, {12.5f, farEnd, 12.5f, kNearEnd}};
    MapOutline::Begin(*this, hero->GetPosition());
    MapOutline::Lines(sides, MapScale());
    if (EndCaps()) {
        for (const float end : {farEnd, kNearEnd}) {
            // The far end is negative from one tile up, so its dips go toward plus and those of
            // the near end toward minus: with 3 tiles they reach -61.5 and 11.5.
            const float inward = end < 0.0f ? 1.0f : -1.0f;
            glBegin(GL_LINE_STRIP);
            for (int k = 0; k < 5; ++k)
                MapOutline::Vertex(kCapXs[k], end + inward * kCapDips[k], MapScale());
            glEnd();
        }
    }
    MapOutline::End();
}
