#include "Glowmarsh/flow/LevelView.h"

#include "Glowmarsh/core/GameObjectManager.h"
#include "torvStatic/View/CameraList.h"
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
constexpr int32_t kTextureKind = 1002;
constexpr double kTintChangeMs = 5000.0;
constexpr int kFloorQuads = 15;
constexpr float kFloorQuadSize = 50.0f;
constexpr float kFloorHalf = 375.0f;
constexpr float kFloorY = -30.0f;
constexpr float kFloorSnap = 125.0f;

double AspectOf(int width, int height)
{
    return height > 0 ? static_cast<double>(width) / height : 1.0;
}

}  // namespace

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
    m_floorTextureId = services.textures.CreateTexture("Lava", kTextureKind);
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
        glColor4f(m_floorFrom[0], m_floorFrom[1], m_floorFrom[2], 1.0f);
        m_floorColourClock.Start();
        return;
    }
    const float f = static_cast<float>(elapsed * 0.0002);
    glColor4f(m_floorFrom[0] + f * (m_floorTo[0] - m_floorFrom[0]), m_floorFrom[1] + f * (m_floorTo[1] - m_floorFrom[1]),
              m_floorFrom[2] + f * (m_floorTo[2] - m_floorFrom[2]), 1.0f);
}

void LevelView::FloorPass(const EngineServices& services, int width, int height)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(65.0, AspectOf(width, height), 0.1, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    m_fog.Disable();
    m_fog.SetStart(1000.0f);
    m_fog.SetEnd(1750.0f);
    m_fog.SetDensity(0.0115f);
    m_fog.Enable();
    glBindTexture(GL_TEXTURE_2D, m_floorGlName);
    glEnable(GL_TEXTURE_2D);
    Tint();

    float ox = 0.0f, oz = 0.0f;
    if (const Camera* camera = services.cameras.GetActiveCamera()) {
        ox = static_cast<float>(static_cast<int>(camera->GetEye().x * 0.008f)) * kFloorSnap;
        oz = static_cast<float>(static_cast<int>(camera->GetEye().z * 0.008f)) * kFloorSnap;
    }
    const float fps = static_cast<float>(services.frameRate.GetFPS());
    m_floorU += 0.01f / fps;
    m_floorV += 0.02f / fps;
    if (m_floorU > 1.0f)
        m_floorU -= 1.0f;
    if (m_floorV > 1.0f)
        m_floorV -= 1.0f;

    glPushMatrix();
    glTranslatef(ox, 0.0f, oz);
    glBegin(GL_QUADS);
    auto corner = [this](int a, int b) {
        glTexCoord2f(0.4f * a + m_floorU, 0.4f * b + m_floorV);
        glVertex3f(kFloorQuadSize * a - kFloorHalf, kFloorY, kFloorHalf - kFloorQuadSize * b);
    };
    for (int i = 0; i < kFloorQuads; ++i)
        for (int j = 0; j < kFloorQuads; ++j) {
            corner(i, j);
            corner(i + 1, j);
            corner(i + 1, j + 1);
            corner(i, j + 1);
        }
    glEnd();
    glPopMatrix();
}

void LevelView::LevelProjection(int width, int height, bool levelFog)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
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

void LevelView::ObjectPasses(const EngineServices& services, GameObjectManager& manager) const
{
    glEnable(GL_TEXTURE_2D);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushMatrix();
    glDisable(GL_BLEND);
    manager.UpdateAll(services, Frustum(m_frustum));
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    manager.UpdateAll(services, Frustum(m_frustum));
    glPopAttrib();
    glPopAttrib();
    glPopMatrix();
}
