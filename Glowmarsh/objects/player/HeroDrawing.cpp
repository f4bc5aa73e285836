// The hero's resources and drawing: its body, billboards and map icon, taken in Load and
// given back in Unload.
#include "Glowmarsh/objects/player/HeroParts.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "Platform/IniFile.h"
#include "Base/SettingsContract.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Models/ModelManager.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Textures/Texman.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/View/CameraList.h"
#include "torvStatic/View/Frustum.h"
#include "torvStatic/View/ViewAxes.h"

namespace {

struct BillboardFile {
    const char* name;
    const char* file;
};
// Ordered by billboard kind: kind 1 uses entry 0 and kind 7 entry 6. Render relies on this order
// and on the count of seven.
constexpr BillboardFile kBillboardFiles[7] = {
    {"LockedBillBoard", "Data\\Images\\Locked.png"},
    {"HelpBillBoard", "Data\\Images\\Help.png"},
    {"ButtonBillBoard", "Data\\Images\\ActivateButton.png"},
    {"NoButtonBillBoard", "Data\\Images\\DeactivateButton.png"},
    {"BombBillBoard", "Data\\Images\\Bomb.png"},
    {"NoBombBillBoard", "Data\\Images\\DeactivateBomb.png"},
    {"NoJumpBillBoard", "Data\\Images\\NoJump.png"},
};
constexpr BillboardFile kMapIconFile = {"MapIcon", "Data\\UI\\Map\\Images\\GreenDot.png"};

}  // namespace

// atoi gives 0 for a setting that does not start with a number.
void Hero::ReadScreenSize()
{
    m_screenWidth = std::atoi(IniFile::ReadString(kSettingsFile, settings::kWidth.section, settings::kWidth.name,
                                                  settings::kWidth.gameDefault, settings::kGameBuffer).c_str());
    m_screenHeight = std::atoi(IniFile::ReadString(kSettingsFile, settings::kHeight.section, settings::kHeight.name,
                                                   settings::kHeight.gameDefault, settings::kGameBuffer).c_str());
}

// Everything taken here has its counterpart in Unload. The body loads before the gestures, which
// are handed it.
void Hero::Load(const EngineServices& services)
{
    m_parts->body.Load(services.models, services.textures, SaneFps(services.frameRate.GetFPS()));
    m_parts->gestures.Load(services, m_parts->body);
    m_parts->sounds.Create(services.sounds);
    if (!m_creditsMode) {
        m_parts->hud.Load(services);
        m_parts->radar.FindElements(services.movies);
    }
    // Loading and uploading are given no texture id, so the three calls must stay together and in
    // this order for each image.
    const auto texture = [&services](const BillboardFile& file) {
        Billboard board;
        board.id = services.textures.CreateTexture(file.name, Texman::kBitmapTexture);
        services.textures.LoadTexture(file.file, 0);
        board.glName = services.textures.UploadTexture(false);
        return board;
    };
    for (size_t i = 0; i < m_billboards.size(); ++i)
        m_billboards[i] = texture(kBillboardFiles[i]);
    m_mapIcon = texture(kMapIconFile);
    // Kind 0 means no billboard is shown.
    m_billboardKind = 0;
    ReadScreenSize();
    m_parts->controls.ReadSettings(services.input);
}

void Hero::Unload(const EngineServices& services)
{
    m_parts->body.Unload(services.models, services.textures);
    m_parts->gestures.Unload(services);
    m_parts->sounds.Release(services.sounds);
    // Both the GL texture and the manager's id are given back, then the entry is cleared so that
    // no old name stays behind.
    for (Billboard* board : {&m_billboards[0], &m_billboards[1], &m_billboards[2], &m_billboards[3],
                             &m_billboards[4], &m_billboards[5], &m_billboards[6], &m_mapIcon}) {
        services.textures.DeleteGLTexture(board->glName);
        services.textures.ReleaseTexture(board->id);
        *board = Billboard{};
    }
    // The same test as in Load, so the credits hero does not unload a HUD it never loaded. The
    // mode must not change between the two calls.
    if (!m_creditsMode)
        m_parts->hud.Unload(services);
}

void Hero::DrawBody(const EngineServices& services, float fps)
{
    // The rig faces away from its model's front, and leans by its pitch and roll before it
    // turns by its heading, so the turns are written out after the move.
    const ScopedPlacement placed(m_parts->motion.world);
    // OpenGL applies the last call to the vertices first: heading, then roll, pitch and the half
    // turn. Reordering these lines changes the axes the hero leans about.
    glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
    glRotatef(-m_pitch, 1.0f, 0.0f, 0.0f);
    glRotatef(m_roll, 0.0f, 0.0f, 1.0f);
    glRotatef(m_parts->motion.heading, 0.0f, 1.0f, 0.0f);
    const Colour& c = GetColour();
    glColor4f(c.r, c.g, c.b, c.a);
    // The body is drawn only when no gesture was. Its clip advances inside its own Draw, so it
    // stands still while a gesture is shown.
    if (!m_parts->gestures.Draw(services.textures, fps, m_paused))
        m_parts->body.Draw(services.textures, fps, m_paused);
}

// Calls alternate between two passes: one draws an opaque body, the other a see-through body and
// then the billboard. The caller must therefore call this in pairs.
void Hero::Render(const EngineServices& services, const Frustum& frustum)
{
    const bool parity = m_renderParity;
    // Flipped before the visibility test, so a hidden hero does not fall out of step with the
    // passes.
    m_renderParity = !m_renderParity;
    if (!m_visible || !frustum.IsSphereVisible(m_position.x, m_position.y, m_position.z, VisibilityRadius()))
        return;
    const float fps = SaneFps(services.frameRate.GetFPS());
    // Anything short of exactly 1 counts as see-through, such as the dark tint of the death scene
    // with its alpha of 0.15.
    const bool opaque = GetColour().a == 1.0f;
    if (parity) {
        if (opaque)
            DrawBody(services, fps);
        return;
    }
    if (!opaque)
        DrawBody(services, fps);
    if (m_billboardKind < 1 || m_billboardKind > 7)
        return;
    const ViewAxes axes = ViewAxes::FromModelview();
    // Rises by 0.5 a second whatever the frame rate, and only while a billboard is drawn. Wrapping
    // from 2.25 to -0.75 makes a cycle of six seconds.
    m_billboardPulse += 0.5f / fps;
    if (m_billboardPulse >= 2.25f)
        m_billboardPulse -= 3.0f;
    // Runs from about -0.94 to 1.31, and OpenGL clamps it to 0..1 when blending colours. The
    // billboard is unseen for 2.5 seconds, fades in over about 2.7, stays full for about 0.8 and
    // then vanishes.
    const float alpha = (m_billboardPulse - 0.5f) * 0.75f;
    const float s = m_billboardKind == 1 ? 0.25f : 0.2f;
    // Indexed by the kind itself, unlike the textures, so row 0 is only a filler.
    static constexpr float kColours[8][3] = {{0, 0, 0},       {1, 0, 0},    {0, 0.75f, 0.75f}, {0, 0.75f, 0},
                                             {1, 0, 0},       {0, 0.75f, 0}, {0, 0.75f, 0},     {1, 0, 0}};
    // The corners are built from the view's axes, so the quad faces the viewer. The shift moves it
    // slightly along x and z.
    const auto quad = [&](float shift) {
        const std::array<Vector3, 4> corners = axes.Corners(s);
        static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        glBegin(GL_QUADS);
        for (int i = 0; i < 4; ++i) {
            glTexCoord2f(kUv[i][0], kUv[i][1]);
            glVertex3f(corners[i].x + shift, corners[i].y, corners[i].z + shift);
        }
        glEnd();
    };
    glBindTexture(GL_TEXTURE_2D, m_billboards[static_cast<size_t>(m_billboardKind - 1)].glName);
    const Vector3& at = m_parts->motion.world;
    const ScopedPlacement placed(Vector3(at.x, at.y + 2.65f, at.z));
    // Without the depth test the billboard shows through whatever stands before it, and the second
    // quad is sure to cover the first. It is turned on again afterwards for later drawing.
    glDisable(GL_DEPTH_TEST);
    glColor4f(1.0f, 1.0f, 1.0f, alpha);
    // A white copy goes down first, slightly shifted, so it shows as a thin edge beside the
    // coloured one drawn over it.
    quad(0.01f);
    const float* colour = kColours[m_billboardKind];
    glColor4f(colour[0], colour[1], colour[2], alpha);
    quad(0.0f);
    glEnable(GL_DEPTH_TEST);
}

void Hero::DrawOnMap(Texman& /*textures*/, InputDevice& /*input*/, CameraList& /*cameras*/)
{
    const GameObjectManager* manager = Manager();
    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D, m_mapIcon.glName);
    glEnable(GL_TEXTURE_2D);
    glTranslatef(m_position.x, m_position.y, m_position.z);
    // Without a manager the icon is drawn at the hero's plain position, with no map offset or
    // turn.
    if (manager) {
        const GameObjectManager::MapView& map = manager->Map();
        glTranslatef(map.offset.x, map.offset.y, map.offset.z);
        glRotatef(map.angle, 0.0f, 1.0f, 0.0f);
    }
    // The size goes down as the map scale goes up: scale 4 gives 0.5. A scale of 0 gives an empty
    // quad instead of a division by zero.
    const float b = MapScale() != 0.0f ? 2.0f / MapScale() : 0.0f;
    // Read after the map's turn is on the matrix, so that the icon still faces the viewer on a
    // turned map.
    const std::array<Vector3, 4> corners = ViewAxes::FromModelview().Corners(b);
    static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(kUv[i][0], kUv[i][1]);
        glVertex3f(corners[i].x, corners[i].y, corners[i].z);
    }
    glEnd();
    glDisable(GL_TEXTURE_2D);
    // Pairs with the push at the top; an early return added between them would leave the map's
    // move on the matrix stack.
    glPopMatrix();
}
