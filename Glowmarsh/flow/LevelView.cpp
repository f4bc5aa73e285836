#include "Glowmarsh/flow/LevelView.h"

#include "Glowmarsh/core/GameObjectManager.h"
#include "torvStatic/View/CameraList.h"
#include "torvStatic/View/GlStateKeeper.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/View/MouseLookCamera.h"
#include "torvStatic/Textures/Texman.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int32_t kMouseLookKind = 3;
constexpr double kTintChangeMs = 5000.0;
constexpr float kFloorQuadSize = 50.0f;
constexpr float kFloorHalf = 375.0f;
constexpr float kFloorY = -30.0f;
constexpr float kFloorSnap = 125.0f;

}  // namespace

double LevelView::AspectOf(int width, int height)
{
    return height > 0 ? static_cast<double>(width) / height : 1.0;
}

void LevelView::AddSessionCamera(const EngineServices& services)
{
    auto camera = std::make_unique<MouseLookCamera>();
    camera->SetEyeXYZ(0.0f, 2.0f, 15.0f);
    camera->SetTargetXYZ(0.0f, 2.0f, 0.0f);
    camera->SetUpXYZ(0.0f, 1.0f, 0.0f);
    camera->SetMoveSpeed(kCameraSpeed);
    camera->SetKind(kMouseLookKind);
    camera->SetInertiaFactor(0.875f);
    camera->SetInertia(true);
    camera->SetFieldOfView(90.0f);
    m_cameraId = services.cameras.AddCamera(std::move(camera));
    services.cameras.SelectActive(m_cameraId);
    services.input.ClearKeys();
    services.input.WarpMouseHome();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}

void LevelView::RemoveSessionCamera(CameraList& cameras)
{
    cameras.RemoveCamera(m_cameraId);
    m_cameraId = 0;
}

void LevelView::SetUpFog(bool levelDistances)
{
    m_fog.SetColour(0.0f, 0.0f, 0.0f, 1.0f);
    m_fog.SetMode(Fog::kSquaredExponential);
    m_fog.SetHint(Fog::kNicest);
    if (levelDistances) {
        m_fog.SetDensity(0.0225f);
        m_fog.SetStart(65.0f);
        m_fog.SetEnd(70.0f);
    }
}

float LevelView::NewTint()
{
    return static_cast<float>(std::rand() % 63) / 255.0f + 0.75f;
}

void LevelView::LoadFloor(const EngineServices& services)
{
    m_floorTextureId = services.textures.CreateTexture("Lava", Texman::kBitmapTexture);
    services.textures.LoadTexture("Data\\Images\\Fog_01.png", 0);
    m_floorGlName = services.textures.UploadTexture(true);
    services.textures.FreeAllImages();
    for (float& value : m_floorFrom)
        value = NewTint();
    for (float& value : m_floorTo)
        value = NewTint();
    m_floorColourClock.Start();
}

void LevelView::ReleaseFloor(const EngineServices& services)
{
    services.textures.ReleaseTexture(m_floorTextureId);
    m_floorTextureId = 0;
    m_floorGlName = 0;
}

void LevelView::UpdateCamera(const EngineServices& services) const
{
    const double fps = services.frameRate.GetFPS();
    if (Camera* camera = services.cameras.GetActiveCamera())
        camera->Apply();
    services.cameras.UpdateActive(fps > 0.0 ? fps : 60.0, &services.input, false);
}

// Every 5 seconds the floor takes a new target tint, one channel lit per round
// (three rounds, the last one standing), and blends to it from the old one.
void LevelView::Tint()
{
    const double elapsed = m_floorColourClock.ElapsedMs();
    if (elapsed > kTintChangeMs) {
        m_floorFrom = m_floorTo;
        for (int round = 0; round < 3; ++round)
            for (int channel = 0; channel < 3; ++channel)
                m_floorTo[channel] = std::rand() % 3 == channel ? NewTint() : 0.0f;
        m_floorColour = m_floorFrom;
        glColor4f(m_floorColour[0], m_floorColour[1], m_floorColour[2], 1.0f);
        m_floorColourClock.Start();
        return;
    }
    const float f = static_cast<float>(elapsed * 0.0002);
    for (size_t channel = 0; channel < m_floorColour.size(); ++channel)
        m_floorColour[channel] = m_floorFrom[channel] + f * (m_floorTo[channel] - m_floorFrom[channel]);
    glColor4f(m_floorColour[0], m_floorColour[1], m_floorColour[2], 1.0f);
}

// The floor's projection, fog, texture and tint, left in place for the opaque pass as
// they always were; the floor itself is drawn by ObjectPasses, behind what is opaque.
void LevelView::FloorPass(const EngineServices& services, int width, int height)
{
    FloorProjection(width, height);
    m_fog.Disable();
    SetFloorFog();
    m_fog.Enable();
    glBindTexture(GL_TEXTURE_2D, m_floorGlName);
    glEnable(GL_TEXTURE_2D);
    Tint();

    m_floorOriginX = 0.0f;
    m_floorOriginZ = 0.0f;
    if (const Camera* camera = services.cameras.GetActiveCamera()) {
        m_floorOriginX = static_cast<float>(static_cast<int>(camera->GetEye().x * 0.008f)) * kFloorSnap;
        m_floorOriginZ = static_cast<float>(static_cast<int>(camera->GetEye().z * 0.008f)) * kFloorSnap;
    }
    const float fps = static_cast<float>(services.frameRate.GetFPS());
    m_floorU += 0.01f / fps;
    m_floorV += 0.02f / fps;
    if (m_floorU > 1.0f)
        m_floorU -= 1.0f;
    if (m_floorV > 1.0f)
        m_floorV -= 1.0f;
    m_floorWidth = width;
    m_floorHeight = height;
    m_floorPending = true;
}

void LevelView::FloorProjection(int width, int height) const
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    m_wideViewport.Narrow();
    gluPerspective(65.0, AspectOf(width, height), 0.1, 1000.0);
    glMatrixMode(GL_MODELVIEW);
}

void LevelView::SetFloorFog()
{
    m_fog.SetStart(1000.0f);
    m_fog.SetEnd(1750.0f);
    m_fog.SetDensity(0.0115f);
}

// The floor lies 30 units under the level and its own projection reaches far past the
// level's, so its depths are larger than any of the level's: drawn after the opaque
// pass, it fills only what nothing opaque covers. What it changes of OpenGL's state is
// given back, so the blended pass finds the opaque pass's state as before.
void LevelView::DrawFloor()
{
    if (!m_floorPending)
        return;
    m_floorPending = false;
    const float density = m_fog.GetDensity(), start = m_fog.GetStart(), end = m_fog.GetEnd();
    {
        using Value = GlStateKeeper::Value;
        // Kept by hand, not by a push: ObjectPasses has pushed the attribute stack already.
        const GlStateKeeper kept{{GL_BLEND, GL_ALPHA_TEST, GL_STENCIL_TEST, GL_DEPTH_TEST, GL_TEXTURE_2D, GL_FOG},
                                 {Value::kDepthFunc, Value::kDepthMask, Value::kColourMask, Value::kTexEnvMode,
                                  Value::kBoundTexture2D, Value::kCurrentColour, Value::kMatrixMode}};
        DrawFloorInOwnState();
    }
    // The fog object keeps what OpenGL has: the values of the pass, given back.
    m_fog.SetStart(start);
    m_fog.SetEnd(end);
    m_fog.SetDensity(density);
}

void LevelView::DrawFloorInOwnState()
{
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, m_floorGlName);
    glColor4f(m_floorColour[0], m_floorColour[1], m_floorColour[2], 1.0f);
    SetFloorFog();
    m_fog.Enable();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    FloorProjection(m_floorWidth, m_floorHeight);
    glPushMatrix();
    glTranslatef(m_floorOriginX, 0.0f, m_floorOriginZ);
    DrawFloorQuads();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// The floor's quads from arrays in one draw, each corner as it always was: its place
// fixed, its texture coordinates scrolled by the frame's offsets.
void LevelView::DrawFloorQuads()
{
    static const FloorCorners corners = MakeFloorCorners();
    for (size_t i = 0; i < kFloorCorners; ++i) {
        m_floorTexCoords[2 * i] = 0.4f * corners.steps[2 * i] + m_floorU;
        m_floorTexCoords[2 * i + 1] = 0.4f * corners.steps[2 * i + 1] + m_floorV;
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, corners.positions.data());
    glTexCoordPointer(2, GL_FLOAT, 0, m_floorTexCoords.data());
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(kFloorCorners));
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// Quad (i, j) of the grid has the corners (i, j), (i + 1, j), (i + 1, j + 1), (i, j + 1),
// in steps of one quad from the floor's far left corner.
LevelView::FloorCorners LevelView::MakeFloorCorners()
{
    FloorCorners corners;
    size_t corner = 0;
    auto add = [&corners, &corner](int a, int b) {
        corners.steps[2 * corner] = static_cast<float>(a);
        corners.steps[2 * corner + 1] = static_cast<float>(b);
        corners.positions[3 * corner] = kFloorQuadSize * a - kFloorHalf;
        corners.positions[3 * corner + 1] = kFloorY;
        corners.positions[3 * corner + 2] = kFloorHalf - kFloorQuadSize * b;
        ++corner;
    };
    for (int i = 0; i < kFloorQuads; ++i)
        for (int j = 0; j < kFloorQuads; ++j) {
            add(i, j);
            add(i + 1, j);
            add(i + 1, j + 1);
            add(i, j + 1);
        }
    return corners;
}

void LevelView::LevelProjection(int width, int height, bool levelFog)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    m_wideViewport.Narrow();
    gluPerspective(65.0, AspectOf(width, height), 1.5, 95.0);
    glMatrixMode(GL_MODELVIEW);
    if (!levelFog)
        return;
    m_fog.Disable();
    m_fog.SetDensity(0.0225f);
    m_fog.SetStart(65.0f);
    m_fog.SetEnd(70.0f);
    m_fog.Enable();
}

void LevelView::UpdateFrustum(const CameraList& cameras)
{
    if (const Camera* camera = cameras.GetActiveCamera()) {
        m_frustum.SetEye(camera->GetEye());
        m_frustum.SetTarget(camera->GetTarget());
        m_frustum.SetStep(camera->GetStep());
    }
    m_frustum.Update();
}

void LevelView::ObjectPasses(const EngineServices& services, GameObjectManager& manager)
{
    glEnable(GL_TEXTURE_2D);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushMatrix();
    // After the frustum was taken: it is the window's, not the wide viewport's.
    m_wideViewport.Open();
    glDisable(GL_BLEND);
    manager.UpdateAll(services, Frustum(m_frustum));
    DrawFloor();
    // The push above gives back whatever the blended pass changes too: a second push
    // here would cost Mesa a second node of its attribute stack (see GlStateKeeper).
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    manager.UpdateAll(services, Frustum(m_frustum));
    m_wideViewport.Close();
    glPopAttrib();
    glPopMatrix();
}
