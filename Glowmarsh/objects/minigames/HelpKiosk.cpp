/*
 * Lets a hero standing by the kiosk swap the HUD for a help movie and back. Collide measures the
 * hero's distance and sets m_near, PlayFrame turns a press of the use control into Open or Close,
 * and m_showing tells it which of the two is due. Both restart m_useTimer, which spaces the
 * presses. The help index must be set before Load and kept until Unload, since loading, showing
 * and unloading each look the movie up by it again.
 */
#include "Glowmarsh/objects/minigames/HelpKiosk.h"

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <string_view>

#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/core/GameMessage.h"
#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/core/LevelHero.h"
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"
#include "torvStatic/View/ViewAxes.h"

namespace {

namespace Kiosk = MiniGameContent::Kiosk;

// The kiosk's box about its position, in which it looks at the hero.
constexpr float kBoxHalf = 6.25f;
constexpr float kBoxBottom = -0.5f;
constexpr float kKioskBoxTop = 5.0f;
// Set at Load; RenderPlain puts kButtonDrawSpeed in its place before it draws the button.
constexpr float kButtonSpeed = 30.0f;
constexpr float kButtonDrawSpeed = 45.0f;
constexpr int32_t kKioskHoldMode = KeyFrameModel::kAnimOnce;
constexpr float kDotSize = 2.0f;
// The HUD it takes down while the help is up: the in-game GUI with the message bar,
// without the third and fourth power-up slots.
constexpr std::array<std::string_view, 8> kHud = {
    MovieNames::kHudMessage, MovieNames::kHudBottomBar, MovieNames::kHudHeart, MovieNames::kHudTime,
    MovieNames::kHudPowerUp1, MovieNames::kHudPowerUp2, MovieNames::kHudPoints, MovieNames::kHudRadar,
};

MiniGameTraits HelpKioskTraits()
{
    MiniGameTraits traits;
    traits.typeId = LevelTypeIds::kHelpKiosk;
    traits.onState = HelpKiosk::kOnState;
    traits.layout = PieceLayout::A;
    traits.stateCodes = StateCodes::OnOrOff;
    traits.pausesOnKey = false;
    // The kiosk reads only the Jump button of the player's settings: mapping the others
    // would fire Cam and the power-ups from their default buttons, not the player's.
    traits.mapsJoystick = false;
    traits.xNudgesMirrored = true;  // the kiosk's x nudges run the other way round
    traits.visibilityRadius = HelpKiosk::kVisibilityRadius;
    return traits;
}

// Record indices count from 1: index 1 gives the first entry and the list's size gives the last.
// 0, which a kiosk holds until SetHelpIndex is called, and anything past the end give null, which
// callers must skip.
const MiniGameContent::NamedFile* HelpMovie(int32_t index)
{
    if (index < 1 || index > static_cast<int32_t>(Kiosk::kHelpMovies.size()))
        return nullptr;
    return &Kiosk::kHelpMovies[static_cast<size_t>(index - 1)];
}

// Locks mouse look along with the camera, which MiniGame::FreezeCamera does not do. Open and Close
// must call it as a pair, or the player is left with a view that cannot move.
void FreezeView(CameraList& cameras, bool frozen)
{
    if (Camera* camera = cameras.GetActiveCamera()) {
        camera->SetFrozen(frozen);
        camera->SetMouseLookLocked(frozen);
    }
}

}  // namespace

HelpKiosk::HelpKiosk() : MiniGame(HelpKioskTraits()) {}

void HelpKiosk::Load(const EngineServices& services)
{
    m_body.Load(services, Kiosk::kBody.path, Kiosk::kBody.name);
    m_button.Load(services, Kiosk::kButton.path, Kiosk::kButton.name);
    if (KeyFrameModel* button = m_button.Model()) {
        button->SetAnimSpeed(kButtonSpeed);
        // With start and end both at frame 1 the animation has no range to run through, so the
        // button rests there.
        button->SetStartFrame(1);
        button->SetEndFrame(1);
        button->SetAnimMode(kKioskHoldMode);
        button->Animate(services.frameRate.GetFPS());
    }
    if (const MiniGameContent::NamedFile* movie = HelpMovie(m_helpIndex))
        services.movies.LoadMovie(movie->name, movie->path, services.textures, services.sounds, services.input);
    // The texture takes its name before its path, the other way round from the two models above.
    m_mapDot.Load(services, Kiosk::kMapDot.name, Kiosk::kMapDot.path);
    // Until this is set Collide tests a box of zero size, which only a hero exactly at the kiosk's
    // position is in.
    m_boxSet = true;
    ReadUseControl(services.input);
}

void HelpKiosk::Unload(const EngineServices& services)
{
    PreUnload(services);
    m_body.Release(services);
    m_button.Release(services);
    if (const MiniGameContent::NamedFile* movie = HelpMovie(m_helpIndex))
        services.movies.UnloadMovie(movie->name, services.textures, services.sounds);
    m_mapDot.Release(services);
}

// Pushes the hero by changing the position passed in; the result is false on every path, pushed or
// not. m_near changes only inside the box, so the box must reach past kNearRadius: a hero walking
// away sideways crosses the band between 3 and 6.25, where near turns false and the billboard
// goes.
bool HelpKiosk::Collide(Vector3& hero, SoundManager&)
{
    const Vector3 from = hero - m_position;
    const float box = m_boxSet ? kBoxHalf : 0.0f;
    const bool inBox = std::fabs(from.x) <= box && std::fabs(from.z) <= box &&
                       from.y >= (m_boxSet ? kBoxBottom : 0.0f) && from.y <= (m_boxSet ? kKioskBoxTop : 0.0f);
    if (!inBox)
        return false;
    // The distance counts height too, so the push runs along the line from the kiosk's position to
    // the hero. An offset of (0.6, 0, 0.8) has d = 1 and is scaled by 1.5 to (0.9, 0, 1.2), which
    // lies on the push radius.
    const float d = std::sqrt(from.x * from.x + from.y * from.y + from.z * from.z);
    // A hero at the very centre has no direction to be pushed in; it stays.
    if (d <= kPushRadius && d > 0.0f)
        hero = m_position + from * (kPushRadius / d);
    m_near = d <= kNearRadius;
    ShowBillboard(m_near);
    return false;
}

// Collide calls this each time the hero is in the box; m_billboard holds the last state, so the
// hero is told only when it changes.
void HelpKiosk::ShowBillboard(bool shown)
{
    if (m_billboard == shown)
        return;
    if (LevelHero* hero = GetHero())
        hero->ShowBillboard(kHelpBillboard, shown);
    m_billboard = shown;
}

// The joystick button is read directly because the traits turn off the mapping that would set the
// Jump action from it.
bool HelpKiosk::UsePressed(const InputDevice& input) const
{
    if (Bindings().controlType == ControlBindings::kJoystick)
        return input.IsJoystickButtonDown(Bindings().jumpButton);
    return input.IsKeyDown(InputDevice::kActionJump);
}

// Clears both the button and the action, whatever the control type, so the press is not left for
// whatever reads Jump next.
void HelpKiosk::ConsumeUse(InputDevice& input) const
{
    input.ConsumeJoystickButton(Bindings().jumpButton);
    input.SetKeyState(InputDevice::kActionJump, 0);
}

void HelpKiosk::PlayFrame(const EngineServices& services)
{
    // The comparison is strict and the timer is shared by opening and closing: after an opening
    // press, one at 600 ms or at exactly 1000 ms is ignored and one at 1001 ms closes. A press
    // away from the kiosk with no help up does not restart the timer.
    if (m_useTimer.ElapsedMs() <= kUseRepeatMs || !UsePressed(services.input))
        return;
    if (!m_showing && m_near)
        Open(services);
    else if (m_showing)
        Close(services);
}

void HelpKiosk::Open(const EngineServices& services)
{
    MovieStage& movies = services.movies;
    FreezeView(services.cameras, true);
    // The cursor goes down here and comes up again last, so that it is shown after the help movie
    // and not before it.
    movies.HideMovie(MovieNames::kCursor);
    for (const std::string_view movie : kHud)
        movies.HideMovie(movie);
    if (const MiniGameContent::NamedFile* movie = HelpMovie(m_helpIndex))
        movies.ShowMovie(movie->name);
    movies.ShowMovie(MovieNames::kCursor);
    m_showing = true;
    ConsumeUse(services.input);
    m_useTimer.Start();
}

// Only a press closes the help: walking away leaves it shown.
void HelpKiosk::Close(const EngineServices& services)
{
    MovieStage& movies = services.movies;
    // Hides the whole list rather than looking up the index, so closing does not depend on which
    // movie was opened.
    for (const MiniGameContent::NamedFile& movie : Kiosk::kHelpMovies)
        movies.HideMovie(movie.name);
    ConsumeUse(services.input);
    m_useTimer.Start();
    movies.HideMovie(MovieNames::kCursor);
    for (const std::string_view movie : kHud)
        movies.ShowMovie(movie);
    FreezeView(services.cameras, false);
    m_showing = false;
}

void HelpKiosk::Render(const EngineServices& services, const Frustum& frustum)
{
    // Without its model the kiosk draws nothing and keeps its parity, so its update
    // runs on every pass.
    if (m_body.Id() <= 0)
        return;
    MiniGame::Render(services, frustum);
}

void HelpKiosk::RenderPlain(const EngineServices& services)
{
    const ScopedPlacement placed(m_position, m_heading);
    const Colour& c = GetColour();
    glColor4f(c.r, c.g, c.b, c.a);
    m_body.Draw(services);
    // Set again at each draw, so the speed given at Load does not last past the first one.
    if (KeyFrameModel* button = m_button.Model())
        button->SetAnimSpeed(kButtonDrawSpeed);
    m_button.AnimateAndDraw(services, services.frameRate.GetFPS(), true);
}

void HelpKiosk::DrawOnMap(Texman&, InputDevice&, CameraList&)
{
    const LevelHero* hero = GetHero();
    GameObjectManager* manager = Manager();
    if (!hero || !manager || m_mapDot.GlName() == 0)
        return;
    const Vector3 h = hero->GetPosition();
    const GameObjectManager::MapView view = manager->Map();
    // A scale of 0 would divide by zero below, so it counts as 1.
    const float s = MapScale() != 0.0f ? MapScale() : 1.0f;
    glBindTexture(GL_TEXTURE_2D, m_mapDot.GlName());
    glEnable(GL_TEXTURE_2D);
    glPushMatrix();
    glTranslatef(h.x + view.offset.x, h.y + view.offset.y, h.z + view.offset.z);
    // The turn must come before the axes are read, so that they take the map's angle into account;
    // the later translation moves the dot without changing them.
    glRotatef(view.angle, 0.0f, 1.0f, 0.0f);
    // The camera's right and up vectors, for a dot that faces it.
    const ViewAxes axes = ViewAxes::FromModelview();
    const Vector3 right = axes.right * (kDotSize / s);
    const Vector3 up = axes.up * (kDotSize / s);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // Offsets from the hero shrink by the scale, but height is divided by only half of it and so
    // shows doubled: at scale 20, a kiosk 10 to the side and 10 up lands at 0.5 and 1.
    glTranslatef((m_position.x - h.x) / s, (m_position.y - h.y) / (0.5f * s), (m_position.z - h.z) / s);
    // Lower left, lower right, upper right, upper left: the same order as kUv, so the two must
    // change together.
    const Vector3 corners[4] = {(right + up) * -1.0f, right - up, right + up, up - right};
    constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(kUv[i][0], kUv[i][1]);
        glVertex3f(corners[i].x, corners[i].y, corners[i].z);
    }
    glEnd();
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
}
